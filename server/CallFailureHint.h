#pragma once

#include "foundation/core/ScopedHook.h"

#include <QString>

#include <functional>

// Where a failed server call leaves its failure caption once its messages
// are gone, so that a hint such as "Record saved successfully" or "Login
// Successful" never outlives a later failure: the program puts in the main
// window's hint panel; without one the caption goes nowhere. The call engine
// reports every call that did not succeed, refused ones included.
using TCallFailureHintHandler = std::function<void(const QString& caption)>;

void ShowCallFailureHint(const QString& caption);

// Replaces the handler (an empty one shows nothing); answers the one replaced.
TCallFailureHintHandler SetCallFailureHintHandler(TCallFailureHintHandler handler);
using TScopedCallFailureHintHandler = TScopedHook<TCallFailureHintHandler, SetCallFailureHintHandler>;
