#pragma once

#include "foundation/core/ScopedHook.h"

#include <QString>

#include <functional>

// The program's modal message box with a help link under the message, as the
// popup user-message sink reaches it: caption, message, link address, and
// whether a Cancel button is offered. Returns the modal result, 1 for OK and
// 2 for Cancel.
using MessageAndUrlBox =
    std::function<int(const QString& caption, const QString& message, const QString& url, bool showcancel)>;

// Shows the box through the handler in force.
int ShowMessageAndUrlBox(const QString& caption, const QString& message, const QString& url, bool showcancel);

// Puts a handler in place of the box (an empty one restores the standard box,
// ShowMessageAndUrl) and returns the one it replaces. Tests answer here so
// nothing modal opens.
MessageAndUrlBox SetMessageAndUrlBox(MessageAndUrlBox box);

// Puts a handler in place for the life of the guard.
using TScopedMessageAndUrlBox = TScopedHook<MessageAndUrlBox, SetMessageAndUrlBox>;
