/*
 * Sends four standard dialogs through replaceable handlers. Each public function copies the
 * handler from its slot and calls the copy; each setter swaps the slot's content and returns the
 * old one. The slots start with the Qt dialogs, and the setters put these back when given an empty
 * handler, so a slot is never empty and can be called without a test.
 */
#include "foundation/ui/StandardDialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>

#include <utility>

namespace {

bool StandardInputQuery(const QString& caption, const QString& prompt, QString& value)
{
    bool ok = false;
    // The active window becomes the parent, so the dialog opens over the window the user is
    // working in.
    const QString typed =
        QInputDialog::getText(QApplication::activeWindow(), caption, prompt, QLineEdit::Normal, value, &ok);
    // The flag is needed because an empty text can mean either OK on an empty line or Cancel; only
    // OK may overwrite value.
    if (ok)
        value = typed;
    return ok;
}

bool StandardPasswordQuery(const QString& caption, const QString& prompt, QString& value)
{
    bool ok = false;
    // An empty text is passed instead of value, so whatever the caller holds there is not put into
    // the box.
    const QString typed = QInputDialog::getText(
        QApplication::activeWindow(), caption, prompt, QLineEdit::Password, QString(), &ok);
    if (ok)
        value = typed;
    return ok;
}

bool StandardChooseColour(QColor& colour)
{
    const QColor chosen = QColorDialog::getColor(colour, QApplication::activeWindow());
    // Qt reports Cancel as an invalid colour, which must not reach the caller's variable.
    if (!chosen.isValid())
        return false;
    colour = chosen;
    return true;
}

QString StandardChooseFileToOpen(const QString& caption, const QString& filter)
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, QString(), filter);
}

// The slot is a function-local static, so it already holds the standard box when first used, even
// from another static's initialiser.
TInputQueryHandler& InputQueryHandler()
{
    static TInputQueryHandler handler = StandardInputQuery;
    return handler;
}

TInputQueryHandler& PasswordQueryHandler()
{
    static TInputQueryHandler handler = StandardPasswordQuery;
    return handler;
}

TChooseColourHandler& ChooseColourHandler()
{
    static TChooseColourHandler handler = StandardChooseColour;
    return handler;
}

TChooseFileToOpenHandler& ChooseFileToOpenHandler()
{
    static TChooseFileToOpenHandler handler = StandardChooseFileToOpen;
    return handler;
}

} // namespace

bool InputQuery(const QString& caption, const QString& prompt, QString& value)
{
    // A copy, so a handler may replace itself while it runs.
    const TInputQueryHandler handler = InputQueryHandler();
    return handler(caption, prompt, value);
}

TInputQueryHandler SetInputQueryHandler(TInputQueryHandler handler)
{
    // Calling an empty std::function throws std::bad_function_call, so the standard box takes its
    // place before the swap.
    if (!handler)
        handler = StandardInputQuery;
    return std::exchange(InputQueryHandler(), std::move(handler));
}

bool PasswordQuery(const QString& caption, const QString& prompt, QString& value)
{
    // Copied for the same reason as in InputQuery: replacing the slot's content must not destroy
    // the callable that is running.
    const TInputQueryHandler handler = PasswordQueryHandler();
    return handler(caption, prompt, value);
}

TInputQueryHandler SetPasswordQueryHandler(TInputQueryHandler handler)
{
    if (!handler)
        handler = StandardPasswordQuery;
    return std::exchange(PasswordQueryHandler(), std::move(handler));
}

bool ChooseColour(QColor& colour)
{
    const TChooseColourHandler handler = ChooseColourHandler();
    return handler(colour);
}

TChooseColourHandler SetChooseColourHandler(TChooseColourHandler handler)
{
    if (!handler)
        handler = StandardChooseColour;
    return std::exchange(ChooseColourHandler(), std::move(handler));
}

QString ChooseFileToOpen(const QString& caption, const QString& filter)
{
    const TChooseFileToOpenHandler handler = ChooseFileToOpenHandler();
    return handler(caption, filter);
}

TChooseFileToOpenHandler SetChooseFileToOpenHandler(TChooseFileToOpenHandler handler)
{
    if (!handler)
        handler = StandardChooseFileToOpen;
    return std::exchange(ChooseFileToOpenHandler(), std::move(handler));
}
