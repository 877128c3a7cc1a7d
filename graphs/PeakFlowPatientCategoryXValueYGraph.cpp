/*
 * Feeds a category graph from a borrowed record and analysis, and derives its scale and value axis
 * columns from them. setVariables stores the pointers unchecked, while the reference accessors
 * throw on a null one, so measuring without a record or an analysis stops with a message.
 */
#include "graphs/PeakFlowPatientCategoryXValueYGraph.h"

#include "analysis/CalculateTarvo2bScore.h"
#include "foundation/core/Exceptions.h"
#include "record/ReadingTypes.h"
#include "record/SpirometryRecord.h"

void TPeakFlowPatientCategoryXValueYGraph::setVariables(
    const TSpirometryRecordReadOnly* p, const TCalculateTarvo2bScore* d, const QImage* w)
{
    FPatient = p;
    FData = d;
    FWatermark = w;
}

const TSpirometryRecordReadOnly& TPeakFlowPatientCategoryXValueYGraph::PatientRecord() const
{
    if (!FPatient)
        throw Exception(QStringLiteral("The graph has no record."));
    return *FPatient;
}

const TCalculateTarvo2bScore& TPeakFlowPatientCategoryXValueYGraph::Analysis() const
{
    if (!FData)
        throw Exception(QStringLiteral("The graph has no analysis."));
    return *FData;
}

void TPeakFlowPatientCategoryXValueYGraph::Measure()
{
    TTarvoCategoryXValueYGraph::Measure();
    // Any answer other than tsYes counts as full scale.
    FScale = PatientRecord().Demographic().HalfScale() == tsYes ? 0.5f : 1.0f;
    FStepY = static_cast<float>(ReadingTypeMajorUnit(Analysis().PseudoDays().ReadingType()));
    SetStepYHeight();
    const int32_t half = FVFontWidth / 2;
    SetYAxisColumns(half, half, QStringLiteral("0.00"));
    AddYAxisColumns(FVFontWidth, 1);
    FYScaleWidth = LastYAxisPosition();
}
