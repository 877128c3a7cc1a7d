/*
 * Checks polygon area, the enumeration of combinations, rounding to integers and multiples, and
 * two functions over lists of values. The expected values are small enough to verify by hand, and
 * most tests add the limits: empty input, overflow, a zero divisor. The tests share no state.
 */
#include "foundation/core/NumericRoutines.h"

#include "foundation/core/Exceptions.h"

#include <gtest/gtest.h>

#include <QString>

#include <limits>
#include <vector>

TEST(NumericRoutines, PolygonAreaIsSignedByWinding)
{
    // The first point is repeated at the end to close the outline. With the y axis pointing up
    // this one runs anticlockwise and gives +1; the reversed order gives -1.
    const std::vector<QPoint> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    const std::vector<QPoint> reversed{{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}};
    // Triangle (1000,0) (0,3) (2000,5) (1000,0): 0.5 * ((3000 - 0) + (0 - 6000) + (0 - 5000)) = -4000
    const std::vector<QPoint> triangle{{1000, 0}, {0, 3}, {2000, 5}, {1000, 0}};
    EXPECT_EQ(PolygonArea(square), 1.0);
    EXPECT_EQ(PolygonArea(reversed), -1.0);
    EXPECT_EQ(PolygonArea(triangle), -4000.0);
}

TEST(NumericRoutines, PolygonAreaRefusesDegenerateAndOverflowingPolygons)
{
    // Closing the outline uses up one of the three points, which leaves two distinct corners and
    // no area to measure.
    const std::vector<QPoint> three{{0, 0}, {1, 0}, {0, 0}};
    try {
        PolygonArea(three);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("PolygonArea:  Polygon is degenerate"));
    }
    // The cross product 50000 * 50000 is 2,500,000,000, above the 32-bit limit of 2,147,483,647,
    // so the call must raise instead of wrapping round.
    const std::vector<QPoint> huge{{0, 0}, {50000, 0}, {50000, 50000}, {0, 50000}, {0, 0}};
    EXPECT_THROW(PolygonArea(huge), EIntOverflow);
}

TEST(NumericRoutines, CombinationsRunInLexicographicOrder)
{
    const std::vector<int> items{0, 1, 2, 3};
    // The size of this vector is the size of the combinations asked for; its contents need no
    // preparation.
    std::vector<int> combination(2);
    std::vector<std::vector<int>> seen;
    EnumerateCombinations<int>(items, combination, [&](const std::vector<int>& c) { seen.push_back(c); });
    EXPECT_EQ(seen, (std::vector<std::vector<int>>{{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}}));

    // Choosing nothing from four items has one solution, the empty combination, so the callback
    // runs once.
    std::vector<int> none;
    int calls = 0;
    EnumerateCombinations<int>(items, none, [&](const std::vector<int>& c) {
        EXPECT_TRUE(c.empty());
        ++calls;
    });
    EXPECT_EQ(calls, 1);

    // Five items cannot be chosen from four: there is no call and no exception, so the count stays
    // at 1.
    std::vector<int> tooMany(5);
    EnumerateCombinations<int>(items, tooMany, [&](const std::vector<int>&) { ++calls; });
    EXPECT_EQ(calls, 1);

    std::vector<int> all(4);
    EnumerateCombinations<int>(items, all, [&](const std::vector<int>& c) {
        EXPECT_EQ(c, items);
        ++calls;
    });
    EXPECT_EQ(calls, 2);
}

TEST(NumericRoutines, RoundingHelpers)
{
    const struct
    {
        Extended x;
        int32_t up;
    } roundUp[] = {{2.0L, 2}, {2.1L, 3}, {-2.5L, -2}, {-0.2L, 0}, {0.0L, 0}, {2147483647.0L, 2147483647}};
    for (const auto& c : roundUp)
        EXPECT_EQ(RoundUp(c.x), c.up) << static_cast<double>(c.x);
    EXPECT_THROW(RoundUp(2147483648.0L), ERangeError);
    // The whole part 2147483647 still fits 32 bits but the next integer up does not, which raises
    // a different exception from a value that is out of range to begin with.
    EXPECT_THROW(RoundUp(2147483647.5L), EIntOverflow);

    const struct
    {
        Extended value;
        Extended multiple;
        Extended up;
        Extended down;
    } multiples[] = {
        {7, 5, 10, 5},
        {-7, 5, -5, -10},
        {10, 5, 10, 10},
        {0, 5, 0, 0},
        {0.3L, 0.25L, 0.5L, 0.25L},
        {7, -5, 5, 10},
    };
    // Up means towards positive infinity, so -7 goes up to -5 and down to -10. A negative multiple
    // swaps the directions: 7 / -5 is -1.4, which rounds up to -1 and gives 5, and down to -2 and
    // gives 10.
    for (const auto& c : multiples) {
        EXPECT_EQ(RoundUpToMultiple(c.value, c.multiple), c.up) << static_cast<double>(c.value);
        EXPECT_EQ(RoundDownToMultiple(c.value, c.multiple), c.down) << static_cast<double>(c.value);
    }
    EXPECT_THROW(RoundUpToMultiple(7, 0), EZeroDivide);
}

TEST(NumericRoutines, SumAndIndexOfMaxValue)
{
    const std::vector<Extended> values{3, 7, 7, 1};
    EXPECT_EQ(SumValues(values), 18);
    EXPECT_EQ(SumValues({}), 0);
    // The maximum 7 stands at 1 and 2; the first position wins.
    EXPECT_EQ(IndexOfMaxValue(values), 1);
    EXPECT_EQ(IndexOfMaxValue(std::vector<Extended>{-4}), 0);
    // With nothing but negative values, a search that began from a maximum of zero would find no
    // element.
    EXPECT_EQ(IndexOfMaxValue(std::vector<Extended>{-4, -2, -3}), 1);
    EXPECT_THROW(IndexOfMaxValue({}), ERangeError);
}
