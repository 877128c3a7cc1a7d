#include "analysis/ShiftFromTimes.h"
#include "foundation/core/Exceptions.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Dates in 2021 have day numbers above 32768, where the fraction of a
// date-time misses an exact clock time by a few picoseconds.
TDateTime March(int day, int hour, int minute)
{
    return EncodeDate(2021, 3, day) + EncodeTime(hour, minute, 0, 0);
}

struct ShiftCase
{
    std::optional<TDateTime> start;
    std::optional<TDateTime> end;
    std::optional<TDateTime> discontinuity;
    TarvoShiftType expected;
};

} // namespace

TEST(ShiftFromTimes, BoundaryTable)
{
    const ShiftCase cases[] = {
        // Start only.
        {March(1, 1, 59), {}, {}, osNight},
        {March(1, 2, 0), {}, {}, osDay},
        {March(1, 11, 0), {}, {}, osDay},
        {March(1, 11, 1), {}, {}, osAfternoon},
        {March(1, 18, 0), {}, {}, osAfternoon},
        {March(1, 18, 1), {}, {}, osNight},
        // End only.
        {{}, March(1, 11, 59), {}, osNight},
        {{}, March(1, 12, 0), {}, osDay},
        {{}, March(1, 19, 0), {}, osDay},
        {{}, March(1, 19, 1), {}, osAfternoon},
        {{}, March(1, 23, 0), {}, osAfternoon},
        {{}, March(1, 23, 1), {}, osNight},
        // Both ends of an afternoon start.
        {March(1, 15, 0), March(2, 2, 59), {}, osAfternoon},
        {March(1, 15, 0), March(2, 3, 0), {}, osNight},
        {March(1, 15, 0), March(1, 23, 0), {}, osAfternoon},
        // Both ends: the start decides a day or night shift.
        {March(1, 11, 0), March(2, 4, 0), {}, osDay},
        {March(1, 18, 1), March(1, 23, 0), {}, osNight},
        // A discontinuity blanks the day; no work event is rest.
        {March(1, 8, 0), March(1, 16, 0), March(1, 20, 0), osBlank},
        {{}, {}, March(1, 20, 0), osBlank},
        {{}, {}, {}, osRest},
    };
    for (const ShiftCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.start.value_or(-1) << " end " << c.end.value_or(-1));
        EXPECT_EQ(ShiftFromTimes(c.start, c.end, c.discontinuity), c.expected);
    }
}

TEST(ShiftFromTimes, DatePartBeyond32BitsIsARangeError)
{
    EXPECT_THROW(GetShiftFromStartTime(3e9), ERangeError);
    EXPECT_THROW(GetShiftFromEndTime(-3e9), ERangeError);
    EXPECT_THROW(GetShiftFromWorkTimes(March(1, 15, 0), 3e9), ERangeError);
}

TEST(ShiftFromTimes, WorkingShifts)
{
    EXPECT_EQ(IsShiftWorking(osBlank), tsNotSure);
    EXPECT_EQ(IsShiftWorking(osRest), tsNo);
    for (TarvoShiftType s : {osDay, osAfternoon, osNight, osGenericWork})
        EXPECT_EQ(IsShiftWorking(s), tsYes);
}
