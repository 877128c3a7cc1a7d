#include "windows/entry/DataSheet.h"

#include "foundation/core/PlatformText.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/NumericEdit.h"
#include "record/Interpretation.h"
#include "record/ReadingTypes.h"
#include "record/SpirometryRecord.h"

#include <QCheckBox>
#include <QRadioButton>

#include <utility>
#include <vector>

using namespace DataSheetGrid;

void TfMDE::CellEntered(int cell)
{
    if (FEditing != tsYes)
        return;
    if (!FKeyboardSelecting)
        FHasSelection = false;
    FEditCell = cell;
    ShowCellDetails(cell);
    // A cell left with text the sheet did not accept stays changed.
    FEditModified = Trim(edtsReading[cell]->text()) != FShownText[cell];
}

void TfMDE::CellTextChanged(int cell)
{
    if (FFilling || cell != FEditCell)
        return;
    FEditModified = Trim(edtsReading[cell]->text()) != FShownText[cell];
    if (cell == FToldRefusedCell)
        FToldRefusedCell = -1;
}

void TfMDE::CheckDisplayListIsTimeline() const
{
    // Only the calendar-day interpretation shows the timeline index for index.
    Q_ASSERT(FSolarInterpretation && DisplayListIsTimeline(*FRecordList, RecordL().Timeline()));
}

void TfMDE::CommitCell()
{
    if (FEditing != tsYes || !SerialSpirometryRecord() || FEditCell < 0 || !FEditModified)
        return;
    const int cell = FEditCell;
    TNumericEdit& edit = *edtsReading[cell];
    const std::vector<int> readings = FDisplay.Grid[cell].Readings;
    const KDFReadingType type = Interpretation().ReadingType();
    const QString typed = Trim(edit.text());
    const TCommit commit = DecideCommit(typed, edit.NumberValue(), int(readings.size()),
        ReadingTypeX10Entry(type), {cbTimes10->isChecked(), rb60->isChecked(), rb90->isChecked()});
    if (commit.Kind == ckTooLarge) {
        // The user hears of a refused entry once: the commits that follow
        // until the text changes (the cell losing the focus to the message,
        // the next key) refuse it without a word.
        if (std::exchange(FToldRefusedCell, cell) != cell)
            ShowMessageBox(TooLargeMessage(), MB_OK);
        return;
    }
    FEditModified = false;
    if (commit.Kind == ckNothing || commit.Kind == ckNegative || commit.Kind == ckNotANumber) {
        // Nothing of the text was recorded: the cell shows what the record
        // holds, before the message takes the focus from it.
        if (typed != FShownText[cell])
            edit.setText(FShownText[cell]);
        if (commit.Kind != ckNothing)
            ShowMessageBox(commit.Kind == ckNegative ? NegativeMessage() : NotANumberMessage(typed), MB_OK);
        return;
    }
    CheckDisplayListIsTimeline();
    ApplyCommit(RecordE(), commit, readings, type, CellDateTime(FFirstDayDate, cell % Days, cell / Days));
}

void TfMDE::EventKey(int cell)
{
    const std::vector<int> events = FDisplay.Grid[cell].Events;
    CheckDisplayListIsTimeline();
    ApplyEventKey(RecordE(), *FRecordList, events, CellDateTime(FFirstDayDate, cell % Days, cell / Days));
}

void TfMDE::MarkMoved(TObject* object, TDateTime dt)
{
    auto* item = dynamic_cast<TSpirometryContainer*>(object);
    if (!item || FEditing != tsYes)
        return;
    const TMarkMove move = MoveMarkedItem(RecordE(), *item, dt);
    if (move != mmMoved)
        ShowMessageBox(move == mmBefore1900 ? Before1900Message() : MarkerOrderMessage(), MB_OK);
}
