#pragma once

#include "foundation/core/ScopedHook.h"

#include <QString>

#include <functional>

// How the record model tells the user something, or asks a question, in the
// middle of an edit ("... is already entered.", the confirmation before a
// work exposure is deleted). The model is headless, so it never shows a box
// itself: it hands the text to a replaceable handler. The application puts in
// one that shows its modal message box; tests put in one that records the
// text and answers for the user, so that nothing blocks.

enum class TModelMessageButtons { OK, OKCancel };
enum class TModelMessageAnswer { OK, Cancel };

using TModelMessageHandler =
    std::function<TModelMessageAnswer(const QString& text, TModelMessageButtons buttons)>;

// Shows the text through the current handler and returns its answer. Without
// a handler the text goes to the log and the answer is Cancel when Cancel is
// offered (nothing is changed on the user's behalf), otherwise OK.
TModelMessageAnswer ShowModelMessage(
    const QString& text, TModelMessageButtons buttons = TModelMessageButtons::OK);

// Replaces the handler (an empty one restores the default); returns the previous one.
TModelMessageHandler SetModelMessageHandler(TModelMessageHandler handler);

// Puts a handler in place for the life of the scope.
using TScopedModelMessageHandler = TScopedHook<TModelMessageHandler, SetModelMessageHandler>;
