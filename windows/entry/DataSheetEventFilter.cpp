#include "windows/entry/DataSheet.h"

#include "foundation/ui/NumericEdit.h"
#include "foundation/ui/RunGuarded.h"
#include "foundation/ui/VaskPanel.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

using namespace DataSheetGrid;

void TfMDE::GridMouseDown(QWidget* source, QPoint at, Qt::KeyboardModifiers modifiers)
{
    emit GridPressed(source->mapTo(pnlMain, at), modifiers);
}

bool TfMDE::eventFilter(QObject* watched, QEvent* event)
{
    bool handled = false;
    RunGuarded([&] {
        const int cell = CellOfControl(watched);
        switch (event->type()) {
        case QEvent::FocusIn: {
            // The focus coming back to the cell in hand from a menu or another
            // window enters no cell: the selection a menu command acts on stays.
            // Nor does the focus moved on while the sheet is hidden: the cell
            // in hand gets it back when the sheet shows again.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            const bool back = cell == FEditCell
                && (FReturningToCell || reason == Qt::PopupFocusReason
                    || reason == Qt::ActiveWindowFocusReason);
            if (cell >= 0 && qobject_cast<TNumericEdit*>(watched) && !back && isVisible())
                CellEntered(cell);
            break;
        }
        case QEvent::FocusOut:
            if (cell >= 0 && cell == FEditCell)
                CommitCell();
            break;
        case QEvent::KeyPress:
            if (cell >= 0 && qobject_cast<TNumericEdit*>(watched))
                handled = CellKey(cell, static_cast<QKeyEvent*>(event));
            break;
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton || qobject_cast<TNumericEdit*>(watched))
                break;
            if (watched == pnlMain || cell >= 0)
                GridMouseDown(
                    static_cast<QWidget*>(watched), mouse->position().toPoint(), mouse->modifiers());
            if (cell >= 0 && FEditing == tsYes)
                edtsReading[cell]->setFocus();
            else if (cell >= 0)
                ShowCellDetails(cell);
            break;
        }
        default:
            break;
        }
    });
    return handled || TfCurrentSerialSpirometryRecordKeepsInterpretationMDI::eventFilter(watched, event);
}
