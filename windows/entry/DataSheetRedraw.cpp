/*
 * Draws the window of days that starts at FFirstDayDate. Scrolling changes that date and calls
 * UpdateDisplay, which clamps it, fills FDisplay from the record list by date or by order, and
 * then copies FDisplay to the labels, cells, pictures and marks. The fill has to come first,
 * because ApplyDisplay and ApplyMarks take their texts, styles and mark positions from FDisplay.
 * Colours are worked out separately, from the overlay if there is one and otherwise from the work
 * exposures and the selection.
 */
#include "windows/entry/DataSheet.h"

#include "foundation/core/UpdateBracket.h"
#include "foundation/ui/ILImage.h"
#include "foundation/ui/NumericEdit.h"
#include "record/Demographic.h"
#include "record/Interpretation.h"
#include "record/ReadingTypes.h"
#include "record/SpirometryRecord.h"
#include "windows/entry/DataSheetCommands.h"
#include "windows/entry/DataSheetOverlay.h"
#include "windows/entry/DataSheetWorkExposure.h"
#include "windows/entry/DateTimeIndicator.h"

#include <QLabel>

#include <cmath>
#include <utility>

using namespace DataSheetGrid;

void TfMDE::ScrollTo(TDateTime When)
{
    // The cell is committed while the sheet still stands on the day it was typed under. The time
    // of day is then cut off, so 45000.75 becomes 45000.
    CommitCell();
    FFirstDayDate = std::trunc(When);
    // A finished selection ends with a scroll, but one still being made stays, since the scroll
    // step of a drag comes through here too.
    if (!FMouseSelecting && !FKeyboardSelecting)
        FHasSelection = false;
    UpdateDisplay();
}

void TfMDE::DayBack()
{
    ScrollTo(FFirstDayDate - 1);
}

void TfMDE::DayForward()
{
    ScrollTo(FFirstDayDate + 1);
}

void TfMDE::ClampFirstDay()
{
    const bool empty = !FRecordList || FRecordList->Count() == 0;
    // An empty list is not asked for its start or end; zeros stand in, together with the empty
    // flag.
    FFirstDayDate = DataSheetGrid::ClampFirstDay(FFirstDayDate, FEditing == tsYes, empty,
        empty ? 0 : ColumnDay(FRecordList->StartDateTime()),
        empty ? 0 : ColumnDay(FRecordList->EndDateTime()));
}

void TfMDE::UpdateDisplay()
{
    if (!SerialSpirometryRecord() || !FRecordList)
        return;
    ClampFirstDay();
    // The offset of the first column from the list's first day: day numbers 103 and 100 give 3.
    // For an empty list it is the day number itself.
    FFirstDay = int(DayNumber(FFirstDayDate))
        - (FRecordList->Count() == 0 ? 0 : int(DayNumber(FRecordList->StartDate())));
    TFillSource source;
    source.List = FRecordList;
    source.Days = PseudoDays;
    source.Outlying = PseudoDays ? &Data().ExtremeValues() : nullptr;
    source.ReadingType = Interpretation().ReadingType();
    source.FirstDayDate = FFirstDayDate;
    source.FirstDay = FFirstDay;
    if (FDisplayMode == mdedByDateTimeSolar)
        FillByDate(source, FDisplay);
    else
        FillByOrder(source, FDisplay);
    ApplyDisplay();
    ApplyMarks();
    ColourCells();
    const int focused = FocusedCell();
    ShowCellDetails(focused >= 0 ? focused : CellIndex(0, 0));
    FEditModified = false;
    FCommands->UpdateActions();
    FWorkExposure->Update();
}

void TfMDE::ApplyDisplay()
{
    // The earlier value is put back at the end, so a nested call does not clear the flag for its
    // caller.
    const bool wasFilling = std::exchange(FFilling, true);
    lblsDate[0]->setText(FDisplay.Corner);
    for (int d = 0; d < Days; ++d) {
        lblsDate[d + 1]->setText(FDisplay.Headers[d]);
        lblsDate[d + 1]->setToolTip(FDisplay.HeaderHints[d]);
    }
    lblYear->setText(FDisplay.Year);
    for (int r = 0; r < Hours; ++r) {
        lblsTime[r]->setText(FDisplay.RowLabels[r]);
        lblsTimeR[r]->setText(FDisplay.RowLabels[r]);
    }
    const KDFReadingType type = Interpretation().ReadingType();
    const TNEEntryType mode = ReadingTypeEntryType(type) == retInteger ? neetInteger : neetFloat;
    for (int i = 0; i < Cells; ++i) {
        const TCellDisplay& shown = FDisplay.Grid[i];
        TNumericEdit* cell = edtsReading[i];
        QFont font = cell->font();
        font.setBold(shown.Style & csBold);
        font.setItalic(shown.Style & csItalic);
        font.setStrikeOut(shown.Style & csStrikeOut);
        cell->setFont(font);
        // An equal text is not set again, since that would reset the cell's cursor and undo
        // history.
        if (cell->text() != shown.Text)
            cell->setText(shown.Text);
        FShownText[i] = shown.Text;
        cell->setToolTip(shown.Hint);
        cell->SetMode(mode);
        ilisEvent[i]->SetILIndex(shown.Picture);
        ilisEvent[i]->setToolTip(shown.PictureHint);
    }
    FFilling = wasFilling;
}

void TfMDE::ApplyMarks()
{
    const bool editing = FEditing == tsYes;
    // The marks' indexes are looked up in the timeline below, so the displayed list has to be the
    // timeline.
    if (editing)
        CheckDisplayListIsTimeline();
    for (int d = 0; d < Days; ++d)
        for (TDateTimeIndicator* indicator : {disReading[d], disEvent[d]}) {
            TVaskDTMarkList& marks = indicator->IndicatedDateTimes().Editable();
            TUpdateBracket<TVaskList> bracket(marks);
            // The old marks go before the bounds change, so the setters do not place them on the
            // new scale.
            marks.Clear();
            indicator->SetStartDT(FDisplay.MarkStart[d]);
            indicator->SetEndDT(FDisplay.MarkEnd[d]);
            for (const TMark& mark :
                indicator == disReading[d] ? FDisplay.ReadingMarks[d] : FDisplay.EventMarks[d])
                marks.Add(editing ? &RecordE().Timeline().getSpirometry(mark.Index) : nullptr, mark.DT);
        }
}

std::array<QColor, Cells> TfMDE::WorkExposureColours() const
{
    const TWorkExposureListReadOnly& exposures = RecordL().Demographic().Interpretation().WorkExposures();
    // This mode dereferences PseudoDays, counts days from FFirstDay and shows no selection.
    if (FDisplayMode == mdedByOrderInterpreted)
        return CellColoursByOrder(*PseudoDays, exposures, FFirstDay);
    return CellColours(*FRecordList, exposures, FFirstDayDate,
        {FHasSelection || FMouseSelecting || FKeyboardSelecting, FSelStartDT, FSelEndDT});
}

void TfMDE::ColourCells()
{
    const std::array<QColor, Cells> colours = FOverlay ? FOverlay->Colours() : WorkExposureColours();
    for (int i = 0; i < Cells; ++i) {
        QPalette palette = edtsReading[i]->palette();
        if (palette.color(QPalette::Base) != colours[i]) {
            palette.setColor(QPalette::Base, colours[i]);
            edtsReading[i]->setPalette(palette);
        }
    }
}
