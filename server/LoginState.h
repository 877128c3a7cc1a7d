#pragma once

#include "server/ServerTypes.h"

#include <optional>

// The answer of the last successful log-on to the record server; set means
// logged on. A lost session on the server leaves it set: the user counts as
// logged on until the next log-on is read. Main thread only.
std::optional<ttarvologininfo>& CurrentLoginInfo();

inline bool LoggedOn()
{
    return CurrentLoginInfo().has_value();
}
