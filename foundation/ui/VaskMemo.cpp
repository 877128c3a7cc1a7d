/*
 * Switches a text editor between normal use and a state where mouse presses, releases and double
 * clicks are swallowed before the Qt base class sees them.
 */
#include "foundation/ui/VaskMemo.h"

#include <QMouseEvent>

TVaskMemo::TVaskMemo(QWidget* parent)
    : QPlainTextEdit(parent)
{ }

void TVaskMemo::SetAllowFocus(bool value)
{
    // A repeated call with false must stop here, or the arrow cursor would be saved over the
    // cursor to be restored.
    if (value == FAllowFocus)
        return;
    FAllowFocus = value;
    if (value) {
        setFocusPolicy(Qt::StrongFocus);
        viewport()->setCursor(FOldCursor);
    } else {
        setFocusPolicy(Qt::NoFocus);
        FOldCursor = viewport()->cursor();
        viewport()->setCursor(Qt::ArrowCursor);
    }
}

void TVaskMemo::mousePressEvent(QMouseEvent* event)
{
    if (FAllowFocus)
        QPlainTextEdit::mousePressEvent(event);
    else
        event->accept();
}

void TVaskMemo::mouseReleaseEvent(QMouseEvent* event)
{
    if (FAllowFocus)
        QPlainTextEdit::mouseReleaseEvent(event);
    else
        event->accept();
}

void TVaskMemo::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (FAllowFocus)
        QPlainTextEdit::mouseDoubleClickEvent(event);
    else
        event->accept();
}
