/*
 * Picks the cell colours for a redraw. Colours asks Available afresh and stores the outcome in the
 * sheet's FShowOverlayQuillance, so that flag describes the latest call. No result is kept between
 * calls: while the overlay is in force, each one runs the whole analysis again.
 */
#include "windows/entry/DataSheetOverlay.h"

#include "analysis/CalculateTarvo2bScore.h"
#include "analysis/Interpreter.h"
#include "analysis/PseudoDay.h"
#include "foundation/ui/UserMessageShowInPopup.h"
#include "record/Demographic.h"
#include "record/Interpretation.h"
#include "record/SpirometryRecord.h"
#include "windows/entry/DataSheet.h"

TDataSheetOverlay::TDataSheetOverlay(TfMDE& sheet)
    : FSheet(sheet)
{ }

bool TDataSheetOverlay::Available() const
{
    // These tests come first because the lines below use the record and the display list.
    if (!FSheet.SerialSpirometryRecord() || !FSheet.DisplayList() || FSheet.Editing() == tsYes)
        return false;
    const TSpirometryRecordReadOnly& record = FSheet.RecordL();
    return FSheet.Interpretation().EqualTo(record.Demographic().SolarInterpretation())
        && FSheet.DisplayList()->ValidEventOrder();
}

std::array<QColor, DataSheetGrid::Cells> TDataSheetOverlay::Colours() const
{
    FSheet.FShowOverlayQuillance = FSheet.FOverlayQuillance && Available();
    if (!FSheet.FShowOverlayQuillance)
        return FSheet.WorkExposureColours();
    const TSpirometryRecordReadOnly& record = FSheet.RecordL();
    TCalculateTarvo2bScore analysis;
    TInterpretationContainer wakeToWake;
    // The day setting is switched on a copy, so the record's own calendar-day interpretation stays
    // as it is.
    wakeToWake.Editable().Copy(record.Demographic().SolarInterpretation());
    wakeToWake.Editable().SetDay(true);
    // The interpreter needs the wake-to-wake copy before Calculate runs, as the pseudo-days read
    // below come from that calculation.
    analysis.Interpreter().setInterpretation(wakeToWake.Locked(), record);
    TProcessMessageInPopup messages;
    analysis.Calculate(record, &messages);
    std::vector<std::pair<TDateTime, TDateTime>> days;
    const TPseudoDayListReadOnly& analysed = analysis.PseudoDays();
    for (int i = 0; i < analysed.Count(); ++i)
        days.emplace_back(
            analysed.getPseudoDayReadOnly(i).StartDT(), analysed.getPseudoDayReadOnly(i).EndDT());
    return DataSheetGrid::DayInterpretationColours(days, FSheet.FirstDayDate());
}
