/*
 * Switches the sheet between editing and read-only. Entering is refused with a message for a
 * read-only record, for no record and outside the calendar-day interpretation; otherwise the sheet
 * is redrawn, the cells are opened and the first one becomes the cell in hand. Leaving commits the
 * cell in hand before it closes the cells.
 */
#include "windows/entry/DataSheet.h"

#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/NumericEdit.h"
#include "record/SpirometryRecord.h"
#include "windows/entry/DateTimeIndicator.h"

#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

using namespace DataSheetGrid;

void TfMDE::setReadOnly(bool value)
{
    if (value)
        LeaveEditing();
    else
        EnterEditing();
}

void TfMDE::EnterEditing()
{
    if (FEditing == tsYes)
        return;
    if (SerialSpirometryRecord() && RecordL().IsReadOnly()) {
        ShowMessageBox(ReadOnlyRecordMessage(), MB_OK);
        return;
    }
    if (!SerialSpirometryRecord() || !FSolarInterpretation) {
        ShowMessageBox(EditingRefusedMessage(), MB_OK);
        return;
    }
    FEditing = tsYes;
    lblEditing->setText(QStringLiteral("Editing"));
    sbWEUP->setEnabled(true);
    sbWEDOWN->setEnabled(true);
    UpdateDisplay();
    ApplyEditingToControls();
    edtsReading[CellIndex(0, 0)]->setFocus();
    // Called directly as well, because setFocus sends no focus event to a cell that already has
    // the focus, and the event filter ignores one while the sheet is hidden.
    CellEntered(CellIndex(0, 0));
}

void TfMDE::LeaveEditing()
{
    if (FEditing == tsNo)
        return;
    // Must come before FEditing changes: CommitCell returns at once outside tsYes, and the typed
    // text would go unrecorded.
    if (FEditing == tsYes && SerialSpirometryRecord())
        CommitCell();
    FEditing = tsNo;
    FEditCell = -1;
    lblEditing->setText(QStringLiteral("Read Only"));
    for (QToolButton* button : {sbWEUP, sbWEDOWN, sbrtup, sbrtdown, sbetup, sbetdown})
        button->setEnabled(false);
    lblReadingTime->clear();
    lblEventTime->clear();
    (rb60->isChecked() ? rb60 : rb90)->setFocus();
    ApplyEditingToControls();
    if (SerialSpirometryRecord())
        UpdateDisplay();
}

void TfMDE::ApplyEditingToControls()
{
    const bool editing = FEditing == tsYes;
    for (TNumericEdit* cell : edtsReading) {
        cell->setReadOnly(!editing);
        cell->SetAllowFocus(editing);
    }
    for (int d = 0; d < Days; ++d)
        for (TDateTimeIndicator* indicator : {disReading[d], disEvent[d]})
            indicator->SetMarksDraggable(editing);
}
