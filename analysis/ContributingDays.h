#pragma once

#include "foundation/core/VaskTypedLists.h"

#include <cstdint>
#include <memory>

// The days that gave readings to one bin or step of an hourly curve: each
// analysed-day index once, in ascending order. The pass over the days gives
// them in ascending order, so a day is either the last one counted or a new
// last one, and counting it costs neither a search nor an allocation.

// An empty list of contributing days.
std::unique_ptr<TIntegerListContainer> NewContributingDayList();

// Counts day in a list made by NewContributingDayList and filled only through
// this function; a day already counted is left alone.
void AddContributingDay(TIntegerList& days, int32_t day);
