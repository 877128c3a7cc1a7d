/*
 * Filters the whole application's events and claims a key press for a command before the focused
 * widget can take it as its own input.
 */
#include "app/CommandKeysFirst.h"

#include "app/MainCommands.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

TCommandKeysFirst::TCommandKeysFirst(QWidget& window, const TMainCommands& commands)
    : FWindow(window)
    , FCommands(commands)
{
    qApp->installEventFilter(this);
}

bool TCommandKeysFirst::eventFilter(QObject* watched, QEvent* event)
{
    // Qt sends this event ahead of the key press; a widget that accepts it gets the key as
    // ordinary input and no short-cut fires.
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !FWindow.isAncestorOf(widget))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    for (const QKeySequence::StandardKey editKey :
        {QKeySequence::Cut, QKeySequence::Copy, QKeySequence::Paste, QKeySequence::Delete})
        if (key->matches(editKey))
            return false;
    const QKeySequence pressed(key->keyCombination());
    for (const auto& command : FCommands.All())
        if (command->Enabled() && !command->ShortCut().isEmpty() && command->ShortCut() == pressed) {
            // Not taken by the edit box: the short-cut goes to the command.
            key->ignore();
            // Returning true keeps the event from the widget, which could otherwise accept it
            // again.
            return true;
        }
    return false;
}
