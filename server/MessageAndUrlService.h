#pragma once

#include "foundation/core/ScopedHook.h"

#include <QString>

#include <functional>

// How the server code shows a message with a help link (the message-and-link
// box). The server code is headless: the application puts in a handler that
// shows the box; without one the message goes to the log. Tests put in one
// that records the message.
using TMessageAndUrlHandler =
    std::function<void(const QString& caption, const QString& text, const QString& url)>;

void ShowServerMessageAndUrl(const QString& caption, const QString& text, const QString& url);

// Replaces the handler (an empty one restores the default); answers the previous one.
TMessageAndUrlHandler SetServerMessageAndUrlHandler(TMessageAndUrlHandler handler);

// Puts a handler in place for the life of the scope.
using TScopedServerMessageAndUrlHandler = TScopedHook<TMessageAndUrlHandler, SetServerMessageAndUrlHandler>;

// The same box with OK and Cancel, for a question: true for OK. Without a
// handler the question goes to the log and the answer is Cancel, so nothing
// is done on the user's behalf.
using TMessageAndUrlQuestionHandler =
    std::function<bool(const QString& caption, const QString& text, const QString& url)>;

bool AskServerMessageAndUrl(const QString& caption, const QString& text, const QString& url);

TMessageAndUrlQuestionHandler SetServerMessageAndUrlQuestionHandler(TMessageAndUrlQuestionHandler handler);

using TScopedServerMessageAndUrlQuestionHandler =
    TScopedHook<TMessageAndUrlQuestionHandler, SetServerMessageAndUrlQuestionHandler>;
