#include "windows/entry/DataSheet.h"

#include "foundation/ui/ILImage.h"
#include "foundation/ui/NumericEdit.h"
#include "foundation/ui/RunGuarded.h"

#include <QApplication>
#include <QScopedValueRollback>

#include <algorithm>

using namespace DataSheetGrid;

int TfMDE::CellOfControl(const QObject* control) const
{
    const QVariant tag = control ? control->property("Tag") : QVariant();
    if (tag.isValid())
        return CellIndex(tag.toInt() / 100, tag.toInt() % 100);
    const auto picture = std::find(ilisEvent.begin(), ilisEvent.end(), control);
    return picture == ilisEvent.end() ? -1 : int(picture - ilisEvent.begin());
}

int TfMDE::FocusedCell() const
{
    const QWidget* focus = QApplication::focusWidget();
    if (focus && isAncestorOf(focus) && focus->property("Tag").isValid())
        return CellOfControl(focus);
    // While the main window is disabled for work (a save), the focus is
    // nowhere: the active sheet's cell in hand stays current.
    if (!focus && !isEnabled() && IsActiveChild())
        return FEditCell;
    // While the user works the sheet's other controls or a menu (the sheet's
    // drop-downs and the main window's, windows of their own that may take
    // the activation and with it the focus), the cell in hand stays current.
    const QWidget* holder = focus;
    if (!holder) {
        const QWidget* active = QApplication::activeWindow();
        if (active && active->windowType() == Qt::Popup)
            holder = active;
    }
    const bool menu = holder && holder->window()->windowType() == Qt::Popup;
    for (const QWidget* owner = holder; owner; owner = owner->parentWidget())
        if (isAncestorOf(owner) || (menu && owner == window()))
            return FEditCell;
    return -1;
}

TDateTime TfMDE::FocusedCellDateTime() const
{
    const int cell = FocusedCell();
    return cell < 0 ? 0 : CellDateTime(FFirstDayDate, cell % DataSheetGrid::Days, cell / DataSheetGrid::Days);
}

void TfMDE::ReturnToCell()
{
    if (FEditing != tsYes || FEditCell < 0 || !isEnabled())
        return;
    const QWidget* focus = QApplication::focusWidget();
    // A command that moved to another cell, or left the focus in another
    // window (a dialog of its own), is not undone.
    if ((focus && focus != this && !isAncestorOf(focus)) || CellOfControl(focus) >= 0)
        return;
    FocusCellInHand();
}

void TfMDE::FocusCellInHand()
{
    const QScopedValueRollback returning(FReturningToCell, true);
    edtsReading[FEditCell]->setFocus();
}

void TfMDE::focusInEvent(QFocusEvent* event)
{
    TfCurrentSerialSpirometryRecordKeepsInterpretationMDI::focusInEvent(event);
    RunGuarded([this] { ReturnToCell(); });
}

void TfMDE::showEvent(QShowEvent* event)
{
    TfCurrentSerialSpirometryRecordKeepsInterpretationMDI::showEvent(event);
    RunGuarded([this] {
        // Whatever of the sheet has the keyboard now got it while the sheet
        // was hidden (its window maximised or restored hides it meanwhile,
        // and the keyboard moves on to the next control): the user types on
        // in the cell in hand.
        const QWidget* focus = QApplication::focusWidget();
        if (FEditing == tsYes && FEditCell >= 0 && isEnabled() && focus && isAncestorOf(focus)
            && focus != edtsReading[FEditCell])
            FocusCellInHand();
    });
}
