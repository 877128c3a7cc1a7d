/*
 * Checks which day positions are removed when stretches of matching days are capped or trimmed.
 * Patterns of 'x' and '.' become vectors of flags, and the functions answer with zero-based
 * positions in ascending order. A run ends at any other day, while a total carries on across the
 * gaps.
 */
#include "analysis/PeriodCurbChoices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// 'x' a day of the kind looked at, '.' any other day.
std::vector<bool> Days(const std::string& pattern)
{
    std::vector<bool> days;
    for (char c : pattern)
        days.push_back(c == 'x');
    return days;
}

using Positions = std::vector<int>;

} // namespace

TEST(PeriodCurbs, RunAndTotalLimits)
{
    struct Case
    {
        const char* name;
        Positions (*curb)(const std::vector<bool>&, int);
        std::string days;
        int limit;
        Positions removed;
    };
    // In the case with a total of 4, days 0, 1, 2 and 4 use up the limit, so 5, 7 and 8 are
    // removed.
    const Case cases[] = {
        {"runs of 5 and 2 keep 3 and 2", DaysBeyondRunLimit, "xxxxx.xx", 3, {3, 4}},
        {"from the end the run of 5 keeps its last 3", DaysBeyondRunLimitFromEnd, "xxxxx.xx", 3, {0, 1}},
        {"limit 0 removes every matching day", DaysBeyondRunLimit, "x.xx.", 0, {0, 2, 3}},
        {"limit 0 from the end", DaysBeyondRunLimitFromEnd, "x.xx.", 0, {0, 2, 3}},
        {"another day ends the run", DaysBeyondRunLimit, "xx.xx", 2, {}},
        {"the total never restarts", DaysBeyondTotalLimit, "xxx.xx.xx", 4, {5, 7, 8}},
        {"total limit 0", DaysBeyondTotalLimit, ".x.x", 0, {1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.curb(Days(c.days), c.limit), c.removed);
    }
}

TEST(PeriodCurbs, FifteenWorkingDaysCurbedAtTen)
{
    // Three weeks of five working days and two rest days.
    const std::string weeks = "xxxxx..xxxxx..xxxxx..";
    EXPECT_EQ(DaysBeyondTotalLimit(Days(weeks), 10), (Positions{14, 15, 16, 17, 18}));
}

TEST(PeriodCurbs, LeftTrimOfLongOffs)
{
    // A run of 7 loses its first 2; a run of 6 nothing.
    EXPECT_EQ(DaysTrimmedFromLongOffs(Days("xxxxxxx.xxxxxx"), 7, 2), (Positions{0, 1}));
    // The run of 3 just reaches the minimum length but is shorter than the trim of 5, so it goes
    // whole; the run of 8 loses positions 5 to 9.
    EXPECT_EQ(DaysTrimmedFromLongOffs(Days(".xxx.xxxxxxxx"), 3, 5), (Positions{1, 2, 3, 5, 6, 7, 8, 9}));
    EXPECT_TRUE(DaysTrimmedFromLongOffs(Days("xxxxxxxx"), 7, 0).empty());
}
