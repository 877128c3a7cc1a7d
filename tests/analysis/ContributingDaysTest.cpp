#include "analysis/ContributingDays.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int32_t> Days(const TIntegerListReadOnly& list)
{
    std::vector<int32_t> days;
    for (int i = 0; i < list.Count(); ++i)
        days.push_back(list.getInteger(i));
    return days;
}

} // namespace

// Each day once, ascending, whether the days come in order (as from the pass over the days), repeated or
// out of order.
TEST(ContributingDays, EachDayOnceInAscendingOrder)
{
    const struct
    {
        std::vector<int32_t> added;
        std::vector<int32_t> counted;
    } cases[] = {
        {{0, 0, 1, 1, 1, 4}, {0, 1, 4}},
        {{7, 3, 9, 3, 7, 8, 0}, {0, 3, 7, 8, 9}},
        {{5, 5, 5}, {5}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        const auto list = NewContributingDayList();
        for (int32_t day : c.added)
            AddContributingDay(list->Editable(), day);
        EXPECT_EQ(Days(list->Locked()), c.counted) << testing::PrintToString(c.added);
    }
}
