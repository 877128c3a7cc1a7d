#pragma once

#include "foundation/core/ScopedHook.h"

#include <QColor>
#include <QString>

#include <functional>

// The platform's small standard dialogs, each reached through a replaceable
// handler so that tests answer them without a window: the standard one is the
// Qt dialog, a test puts in a handler for its scope.

// An input box with one line of text: `value` is shown and, on OK, replaced by
// what was typed. Answers true for OK, false for Cancel (value unchanged).
bool InputQuery(const QString& caption, const QString& prompt, QString& value);

using TInputQueryHandler = std::function<bool(const QString& caption, const QString& prompt, QString& value)>;
// Replaces the handler (an empty one restores the standard box); returns the previous one.
TInputQueryHandler SetInputQueryHandler(TInputQueryHandler handler);
using TScopedInputQueryHandler = TScopedHook<TInputQueryHandler, SetInputQueryHandler>;

// The same input box for a secret: what is typed is masked, and the box
// starts empty. Answers true for OK with value the text typed, false for
// Cancel (value unchanged). It has its own handler, so a test answering it
// never sees an ordinary question.
bool PasswordQuery(const QString& caption, const QString& prompt, QString& value);

// Replaces the handler (an empty one restores the standard box); returns the previous one.
TInputQueryHandler SetPasswordQueryHandler(TInputQueryHandler handler);
using TScopedPasswordQueryHandler = TScopedHook<TInputQueryHandler, SetPasswordQueryHandler>;

// The colour dialog, preset to `colour`; on OK `colour` becomes the choice.
// Answers true for OK, false for Cancel (colour unchanged).
bool ChooseColour(QColor& colour);

using TChooseColourHandler = std::function<bool(QColor& colour)>;
// Replaces the handler (an empty one restores the standard dialog); returns the previous one.
TChooseColourHandler SetChooseColourHandler(TChooseColourHandler handler);
using TScopedChooseColourHandler = TScopedHook<TChooseColourHandler, SetChooseColourHandler>;

// The standard open-file dialog: the name of an existing file the user
// chose, or an empty text for Cancel. An empty filter offers every file.
QString ChooseFileToOpen(const QString& caption, const QString& filter);

using TChooseFileToOpenHandler = std::function<QString(const QString& caption, const QString& filter)>;
// Replaces the handler (an empty one restores the standard dialog); returns the previous one.
TChooseFileToOpenHandler SetChooseFileToOpenHandler(TChooseFileToOpenHandler handler);
using TScopedChooseFileToOpenHandler = TScopedHook<TChooseFileToOpenHandler, SetChooseFileToOpenHandler>;
