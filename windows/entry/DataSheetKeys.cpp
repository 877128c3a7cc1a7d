/*
 * Handles the keys pressed in a cell. Edit commands are tried first, then the keys that commit the
 * cell and act on its markers, then those that move the focus. A true answer keeps the key from
 * the cell's own text editing. Moves go through MoveFocusTo, which commits before it scrolls,
 * while the cell still stands for the date it was typed under.
 */
#include "windows/entry/DataSheet.h"

#include "foundation/ui/NumericEdit.h"

#include <QKeyEvent>

using namespace DataSheetGrid;

bool TfMDE::CellKey(int cell, QKeyEvent* event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (EditKey(event))
        return true;
    emit CellKeyPressed(key, modifiers);
    const bool ctrl = modifiers & Qt::ControlModifier;
    if (key == Qt::Key_Return || key == Qt::Key_Enter
        || (key == Qt::Key_Plus && (modifiers & Qt::KeypadModifier))) {
        if (FEditing == tsYes) {
            CommitCell();
            EventKey(cell);
        }
        return true;
    }
    // Cells are numbered along a row of days first: cell Days + 1 is day 1, row 1.
    const TCell from{cell % Days, cell / Days};
    if (ctrl && key >= Qt::Key_0 && key <= Qt::Key_9) {
        // Ctrl+1 to Ctrl+9 pass 1 to 9, and Ctrl+0 passes 10.
        const int hour = key == Qt::Key_0 ? 10 : key - Qt::Key_0;
        MoveFocusTo(Navigate(from, nkHour, hour));
        return true;
    }
    if (ctrl)
        return false;
    switch (key) {
    case Qt::Key_Up:
        MoveFocusTo(Navigate(from, nkUp));
        return true;
    case Qt::Key_Down:
        MoveFocusTo(Navigate(from, nkDown));
        return true;
    case Qt::Key_PageUp:
        MoveFocusTo(Navigate(from, nkPageUp));
        return true;
    case Qt::Key_PageDown:
        MoveFocusTo(Navigate(from, nkPageDown));
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        // Without Shift the arrow is left to the text cursor inside the cell.
        if (!(modifiers & Qt::ShiftModifier))
            return false;
        MoveFocusTo(Navigate(from, key == Qt::Key_Left ? nkDayLeft : nkDayRight));
        return true;
    default:
        return false;
    }
}

void TfMDE::MoveFocusTo(const TNavigation& move)
{
    // A negative or non-numeric entry clears FEditModified and puts the shown text back, so the
    // focus still moves on; one that is too large leaves the flag set.
    CommitCell();
    // A refused value keeps the user in its cell.
    if (FEditModified)
        return;
    if (move.Scroll < 0)
        DayBack();
    else if (move.Scroll > 0)
        DayForward();
    // As in a grid, typing into a cell reached by the keyboard replaces its value.
    TNumericEdit* target = edtsReading[CellIndex(move.Target.Day, move.Target.Row)];
    target->setFocus();
    target->selectAll();
}
