#pragma once

#include <functional>

// Runs a command of a menu, button or window: an error escaping it is shown in the application's
// message box as "Unexpected Error: " and its message, so that no exception crosses the event
// loop. Errors the command answers in its own words are caught inside it.
void RunGuarded(const std::function<void()>& command);
