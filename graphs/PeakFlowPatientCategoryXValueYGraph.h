#pragma once

#include "graphs/TarvoCategoryXValueYGraph.h"

class TCalculateTarvo2bScore;
class TSpirometryRecordReadOnly;

// The base of the peak-flow analysis graphs: a category graph fed by a
// record and its analysis, scaled by the record's half-scale setting and
// stepped by the major unit of the analysed reading type.
class TPeakFlowPatientCategoryXValueYGraph : public TTarvoCategoryXValueYGraph
{
public:
    // The record, its analysis and the watermark tile (none allowed); none
    // is owned. Must be called before GraphSize.
    void setVariables(const TSpirometryRecordReadOnly* p, const TCalculateTarvo2bScore* d, const QImage* w);

    const TSpirometryRecordReadOnly* Patient() const { return FPatient; }
    const TCalculateTarvo2bScore* Data() const { return FData; }

protected:
    // The standard measures; FScale 0.5 for a half-scale record (else 1);
    // FStepY the major unit of the analysed reading type; FStepYHeight from
    // both; the Y scale columns (half the rotated width twice, the width of
    // "0.00", then one rotated line) and FYScaleWidth across them.
    void Measure() override;

    const TSpirometryRecordReadOnly& PatientRecord() const;
    const TCalculateTarvo2bScore& Analysis() const;

    const TSpirometryRecordReadOnly* FPatient = nullptr;
    const TCalculateTarvo2bScore* FData = nullptr;
};
