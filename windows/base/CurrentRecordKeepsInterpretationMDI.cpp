/*
 * Gives a record window its own analysis settings, separate from those saved in the record.
 * RecordAssigned loads them from the record, setInterpretation replaces them and triggers the
 * recalculation, and Recalculate brings them into line with what the analysis really used. The
 * settings passed to setInterpretation may therefore differ from those kept afterwards.
 */
#include "windows/base/CurrentRecordKeepsInterpretationMDI.h"

#include "analysis/CalculateTarvo2bScore.h"
#include "record/Interpretation.h"
#include "record/SpirometryRecord.h"

TfCurrentSerialSpirometryRecordKeepsInterpretationMDI::TfCurrentSerialSpirometryRecordKeepsInterpretationMDI(
    QWidget* parent)
    : TfCurrentSerialSpirometryRecordMDI(parent)
    , FInterpretation(std::make_unique<TInterpretationContainer>())
{ }

// Defined here because the header only forward-declares TInterpretationContainer, and unique_ptr
// needs the complete type to delete it.
TfCurrentSerialSpirometryRecordKeepsInterpretationMDI::
    ~TfCurrentSerialSpirometryRecordKeepsInterpretationMDI() = default;

void TfCurrentSerialSpirometryRecordKeepsInterpretationMDI::RecordAssigned()
{
    TfCurrentSerialSpirometryRecordMDI::RecordAssigned();
    // Settings kept for a previously bound record are overwritten here.
    FInterpretation->Editable().Copy(RecordL().Demographic().Interpretation());
}

void TfCurrentSerialSpirometryRecordKeepsInterpretationMDI::Recalculate()
{
    TfCurrentSerialSpirometryRecordMDI::Recalculate();
    if (!SerialSpirometryRecord())
        return;
    const TInterpretationReadOnly& inForce = Data().Interpreter().InterpretationReadOnly();
    // Editable access is taken only when the settings differ, so an analysis that applied them as
    // given leaves the copy alone.
    if (!inForce.EqualTo(FInterpretation->Locked()))
        FInterpretation->Editable().Copy(inForce);
}

const TInterpretationReadOnly&
TfCurrentSerialSpirometryRecordKeepsInterpretationMDI::GetInterpretation() const
{
    return FInterpretation->Locked();
}

TInterpretation& TfCurrentSerialSpirometryRecordKeepsInterpretationMDI::KeptInterpretation() const
{
    return FInterpretation->Editable();
}

void TfCurrentSerialSpirometryRecordKeepsInterpretationMDI::InterpretationChanged(TInterpretation&)
{ }

void TfCurrentSerialSpirometryRecordKeepsInterpretationMDI::copyInterpretation(
    TInterpretation& Interpretation) const
{
    if (!Closing())
        Interpretation.Copy(FInterpretation->Locked());
}

void TfCurrentSerialSpirometryRecordKeepsInterpretationMDI::setInterpretation(
    const TInterpretationReadOnly& Interpretation)
{
    if (Closing())
        return;
    FInterpretation->Editable().Copy(Interpretation);
    // The hook runs after the copy and before the recalculation, so an override can still adjust
    // the settings that the analysis will use.
    InterpretationChanged(FInterpretation->Editable());
    if (SerialSpirometryRecord())
        ProcessRecordChange();
}

bool TfCurrentSerialSpirometryRecordKeepsInterpretationMDI::KeepsInterpretation() const
{
    return true;
}

bool TfCurrentSerialSpirometryRecordKeepsInterpretationMDI::AllowUserChangeOfInterpretation() const
{
    return true;
}
