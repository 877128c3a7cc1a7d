#pragma once

#include "foundation/core/DateTime.h"

#include <cstdint>

// The twelve two-hour clock bins of the hourly curves. Bin k takes the
// readings after 00:30 + 2k hours up to 02:30 + 2k hours; bin 11 also takes
// 00:00 up to 00:30. Clock times are compared on whole milliseconds, so an
// exact 00:30 falls in bin 11 and an exact 06:30 in bin 2.

constexpr int HourBinCount = 12;

// Readings a bin needs to count in a curve's range and areas.
constexpr int32_t AdequateBinReadings = 3;
// Readings a bin needs to take part in a comparison or an analysis of
// variance. Kept apart from AdequateBinReadings although both are 3.
constexpr int32_t ComparableBinReadings = 3;

// The bin (0 .. 11) of the clock time of a date-time.
int HourBinIndex(TDateTime cDate);

// The bin of the clock time of a date-time for the rest-day analysis of
// variance: as HourBinIndex, whatever the date, except that an exact 00:30
// lies in no bin (-1): bin 0 starts after it and bin 11 ends before it.
int RestAnovaBinIndex(TDateTime cDate);

// The clock time at which bin k starts: 1/48 + k/12 of a day.
double BinStartTime(int k);

// The hour span of bin k, 0.5 + 2k to 2.5 + 2k, ends included, holds hour.
bool HourInBinSpan(int k, int32_t hour);
