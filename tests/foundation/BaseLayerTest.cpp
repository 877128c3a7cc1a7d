/*
 * Checks the base layer on which other code relies: class names found at run time, exceptions that
 * carry their text, integer arithmetic that raises on overflow, and rounding of extended values.
 * The tests share no state and can run in any order.
 */
#include "foundation/core/CheckedInt.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/RealNumbers.h"
#include "foundation/core/TObject.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

class TSomeList : public TObject
{ };

TEST(TObjectTest, ClassNameIsTheBareClassName)
{
    TSomeList list;
    // Asking through the base reference shows that the name comes from the object's real type, not
    // from the declared one.
    const TObject& asBase = list;
    EXPECT_EQ(asBase.ClassName(), "TSomeList");
    EXPECT_EQ(EVaskListException("x").ClassName(), "EVaskListException");
}

TEST(ExceptionTest, CarriesItsMessageAsTextAndUtf8)
{
    const Exception e(QStringLiteral("Zürich failed"));
    EXPECT_EQ(e.Message(), QStringLiteral("Zürich failed"));
    EXPECT_STREQ(e.what(), "Zürich failed");
    EXPECT_EQ(EIntOverflow().Message(), "Integer overflow");
    EXPECT_EQ(ERangeError().Message(), "Range check error");
}

TEST(CheckedIntTest, OverflowRaisesInsteadOfWrapping)
{
    EXPECT_THROW(CheckedAdd(INT_MAX, 1), EIntOverflow);
    EXPECT_THROW(CheckedSub(INT_MIN, 1), EIntOverflow);
    // The product is 2 to the power 32, which would wrap to exactly 0 in 32 bits and so look like
    // a valid result.
    EXPECT_THROW(CheckedMul(65536, 65536), EIntOverflow);
    // INT_MIN has no positive counterpart in 32 bits.
    EXPECT_THROW(CheckedNeg(INT_MIN), EIntOverflow);
    EXPECT_THROW(CheckedInt32(int64_t{INT_MAX} + 1), EIntOverflow);
    EXPECT_EQ(CheckedAdd(INT_MAX - 1, 1), INT_MAX);
    // 46340 is the largest integer whose square fits in an int, so this product must pass.
    EXPECT_EQ(CheckedMul(-46340, 46340), -2147395600);
    EXPECT_THROW(CheckIndex(3, 3), ERangeError);
    EXPECT_THROW(CheckIndex(-1, 3), ERangeError);
    EXPECT_NO_THROW(CheckIndex(2, 3));
}

TEST(RoundTest, HalvesGoToTheEvenNeighbour)
{
    const struct
    {
        Extended value;
        int64_t rounded;
        int64_t truncated;
    } cases[] = {{2.5, 2, 2}, {3.5, 4, 3}, {-2.5, -2, -2}, {-3.5, -4, -3}, {0.5, 0, 0}, {1.5, 2, 1},
        {2.4999, 2, 2}, {-0.7, -1, 0}, {1e15 + 0.5, 1000000000000000, 1000000000000000},
        // Values no double holds: just above a half, and beyond 2^52 and 2^53.
        {0.5L + 0x1p-60L, 1, 0}, {-(0.5L + 0x1p-60L), -1, 0},
        {4503599627370497.5L, 4503599627370498, 4503599627370497},
        {9007199254740993.0L, 9007199254740993, 9007199254740993}};
    for (const auto& c : cases) {
        // The cast to double serves the failure message alone; the long double itself is what gets
        // rounded.
        EXPECT_EQ(Round(c.value), c.rounded) << static_cast<double>(c.value);
        EXPECT_EQ(Trunc(c.value), c.truncated) << static_cast<double>(c.value);
    }
    EXPECT_THROW(Round(NAN), EInvalidOp);
    // Above the largest 64-bit integer, about 9.22e18, so no result could hold it.
    EXPECT_THROW(Round(1e19L), EInvalidOp);
    EXPECT_EQ(Frac(-1.25L), -0.25L);
}
