#pragma once

#include <functional>

// The server exchange's connection checker, which the message box opens for
// the message that the record server cannot be reached. The server code
// registers how to show it; until then the box offers no checker button.
using TConnectionChecker = std::function<void()>;

// Registers the checker (an empty one removes it); returns the previous one.
TConnectionChecker RegisterConnectionChecker(TConnectionChecker checker);
bool ConnectionCheckerRegistered();
// Shows the checker modally, when one is registered.
void ShowConnectionChecker();
