/*
 * Checks how often each digit occurs in the ones and tens places of readings. DigitCountValue
 * first turns a reading into a number whose last two digits matter, UpdateOnes and UpdateTens then
 * count one digit each, and Finalise turns the counts into shares of the total.
 */
#include "analysis/NumberFrequencies.h"
#include "foundation/core/Exceptions.h"

#include <gtest/gtest.h>

TEST(DigitPreference, OnesAndTensDigits)
{
    // Volumes are scaled by 100 so that their decimals become the digits: 3.25 counts as 325,
    // giving ones 5 and tens 2. A missing tens digit counts as 0, and the sign is ignored.
    const struct
    {
        KDFReadingType type;
        float value;
        int ones, tens;
    } cases[] = {
        {ortPEF, 455, 5, 5},
        {ortPEF, 7, 7, 0},
        {ortPEF, 50, 0, 5},
        {ortPEF, 1234, 4, 3},
        {ortPEF, 455.9f, 5, 5}, // flows keep the whole part
        {ortPIF, 7.9f, 7, 0},
        {ortFEV1, 3.25f, 5, 2},
        // 2.87f is 2.8699998856: times 100 it must count as 287, not 286.
        {ortFEV1, 2.87f, 7, 8},
        {ortFVC, 0.57f, 7, 5},
        {ortPEF, -455, 5, 5},
    };
    for (const auto& c : cases) {
        TNumberFrequencies f;
        f.Ones().Initialise();
        f.Tens().Initialise();
        const float v = DigitCountValue(c.type, c.value);
        f.Ones().UpdateOnes(v);
        f.Tens().UpdateTens(v);
        // Slot 10 can be read as well but must stay empty.
        for (int d = 0; d <= 10; ++d) {
            EXPECT_EQ(f.Ones().getFrequency(d), d == c.ones ? 1 : 0) << c.value << " digit " << d;
            EXPECT_EQ(f.Tens().getFrequency(d), d == c.tens ? 1 : 0) << c.value << " digit " << d;
        }
    }
}

TEST(DigitPreference, SharesAfterFinalise)
{
    TNumberFrequency ones;
    ones.Initialise();
    // Finalising with nothing counted must give zeros rather than the result of dividing by 0.
    ones.Finalise();
    EXPECT_EQ(ones.Count(), 0);
    for (int d = 0; d < 10; ++d)
        EXPECT_EQ(ones.getFrequency(d), 0);

    for (float v : {455.0f, 455.0f, 7.0f, 120.0f})
        ones.UpdateOnes(v);
    EXPECT_EQ(ones.Count(), 4);
    EXPECT_EQ(ones.getFrequency(5), 2);
    // Before this call getFrequency returns counts, afterwards shares: digit 5 goes from 2 to 2 /
    // 4 = 0.5.
    ones.Finalise();
    EXPECT_FLOAT_EQ(ones.getFrequency(5), 0.5f);
    EXPECT_FLOAT_EQ(ones.getFrequency(7), 0.25f);
    EXPECT_FLOAT_EQ(ones.getFrequency(0), 0.25f);
    EXPECT_EQ(ones.getFrequency(10), 0);
    EXPECT_THROW(ones.getFrequency(11), ERangeError);
    EXPECT_THROW(ones.getFrequency(-1), ERangeError);
}

TEST(DigitPreference, ValuesBeyond32BitsRaise)
{
    TNumberFrequency f;
    f.Initialise();
    // The largest float below 2^31 is still counted.
    f.UpdateOnes(2147483520.0f);
    EXPECT_EQ(f.getFrequency(0), 1);
    // 2147483648 is 2^31, the very next float after the one counted above. Large negative values
    // raise too.
    for (float v : {2147483648.0f, 3e9f, -3e9f}) {
        try {
            f.UpdateTens(v);
            ADD_FAILURE() << v;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Cannot calculate for readings greater than 2147483647"));
        }
    }
    // The range check comes before the counting, so the rejected values leave the total at 1.
    EXPECT_EQ(f.Count(), 1);
}
