#pragma once

#include "record/EnumSet.h"

#include <cstdint>

// Which day-cutting steps made a list of analysed days: pdtDay the
// wake-to-wake day interpreter, pdt252 the "252" rebuilding. An empty set
// means calendar days.
enum TPseudoDayType : uint8_t { pdtDay, pdt252 };

template <> inline constexpr int EnumCount<TPseudoDayType> = 2;

using TPseudoDayTypes = TEnumSet<TPseudoDayType>;
