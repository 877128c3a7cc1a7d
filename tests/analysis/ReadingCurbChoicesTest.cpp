#include "analysis/ReadingCurbChoices.h"
#include "foundation/core/Exceptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Positions = std::vector<int>;

TDateTime At(int hour, int minute = 0)
{
    return EncodeDate(2021, 3, 1) + EncodeTime(hour, minute, 0, 0);
}

std::vector<TDateTime> Times(std::initializer_list<std::pair<int, int>> clock)
{
    std::vector<TDateTime> times;
    for (auto [h, m] : clock)
        times.push_back(At(h, m));
    return times;
}

// The generator of the platform, written out again so that the test does
// not lean on the code it checks.
struct IndependentLcg
{
    uint32_t seed;
    int Next(int n)
    {
        seed = static_cast<uint32_t>(static_cast<uint64_t>(seed) * 134775813u + 1u);
        return static_cast<int>((static_cast<uint64_t>(seed) * static_cast<uint64_t>(n)) >> 32);
    }
};

} // namespace

TEST(EvenlySpreadReadings, MiddleReadingCases)
{
    struct Case
    {
        std::vector<TDateTime> times;
        int k;
        Positions expected;
    };
    const Case cases[] = {
        // Midpoint 14:00: 13:00 is nearer than 22:00.
        {Times({{6, 0}, {8, 0}, {13, 0}, {22, 0}}), 3, {0, 2, 3}},
        // 10:00 and 18:00 are equally far from 14:00: the earlier is kept.
        {Times({{6, 0}, {10, 0}, {18, 0}, {22, 0}}), 3, {0, 1, 3}},
        // 15:00 is strictly nearer than 12:00.
        {Times({{6, 0}, {12, 0}, {15, 0}, {22, 0}}), 3, {0, 2, 3}},
        // A reading exactly at the midpoint is never the middle one.
        {Times({{6, 0}, {9, 0}, {14, 0}, {16, 0}, {22, 0}}), 3, {0, 3, 4}},
        {Times({{6, 0}, {10, 0}, {18, 0}, {22, 0}}), 1, {0}},
        {Times({{6, 0}, {10, 0}, {18, 0}, {22, 0}}), 2, {0, 3}},
        // Not more readings than allowed: all stay.
        {Times({{6, 0}, {10, 0}, {18, 0}}), 3, {0, 1, 2}},
        {{}, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "n " << c.times.size() << " k " << c.k);
        EXPECT_EQ(ChooseEvenlySpreadReadings(c.times, c.k), c.expected);
    }
}

TEST(EvenlySpreadReadings, LargestPolygonWinsAndTheLaterCombinationOnATie)
{
    // Expected positions from even_spread_curb_expectations.py.
    EXPECT_EQ(ChooseEvenlySpreadReadings(Times({{6, 0}, {10, 0}, {14, 0}, {18, 0}, {22, 0}}), 4),
        (Positions{0, 1, 3, 4}));
    // Two readings at 10:00: the combinations (1, 3) and (2, 3) tie.
    EXPECT_EQ(ChooseEvenlySpreadReadings(Times({{6, 0}, {10, 0}, {10, 0}, {18, 0}, {22, 0}}), 4),
        (Positions{0, 2, 3, 4}));
    EXPECT_EQ(
        ChooseEvenlySpreadReadings(Times({{7, 0}, {8, 0}, {9, 0}, {11, 30}, {13, 0}, {16, 0}, {17, 0}}), 5),
        (Positions{0, 2, 3, 4, 6}));
}

TEST(EvenlySpreadReadings, FailuresOfTheStep)
{
    // First and last reading at one time cannot be put on the circle.
    EXPECT_THROW(ChooseEvenlySpreadReadings(Times({{6, 0}, {6, 0}, {6, 0}, {6, 0}, {6, 0}}), 4), EZeroDivide);
    // With fewer readings than four kept no circle is needed.
    EXPECT_EQ(ChooseEvenlySpreadReadings(Times({{6, 0}, {6, 0}, {6, 0}}), 2), (Positions{0, 2}));
    EXPECT_THROW(ChooseEvenlySpreadReadings(Times({{6, 0}, {8, 0}}), 0), Exception);
}

TEST(RandomCurb, DeletionsFollowThePassesAndTheGenerator)
{
    const uint32_t firstDay = 44256;
    TPseudoRandom generator;
    generator.SetSeed(firstDay);
    const auto deletions = RandomCurbDeletions({5, 2, 4}, 2, generator);

    // Passes t = 5 (nothing), 4 (day 0), 3 (days 0 and 2), 2 (days 0 and 2).
    IndependentLcg lcg{firstDay};
    const int d1 = lcg.Next(5);
    const int d2 = lcg.Next(4);
    const int d3 = lcg.Next(4);
    const int d4 = lcg.Next(3);
    const int d5 = lcg.Next(3);
    const std::vector<TRandomCurbDeletion> expected{{0, d1}, {0, d2}, {2, d3}, {0, d4}, {2, d5}};
    EXPECT_EQ(deletions, expected);

    generator.SetSeed(firstDay);
    EXPECT_EQ(RandomCurbDeletions({5, 2, 4}, 2, generator), expected);
    EXPECT_TRUE(RandomCurbDeletions({1, 2}, 3, generator).empty());
}
