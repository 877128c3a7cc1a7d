#include "record/Demographic.h"
#include "tests/support/Raised.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void SetPatient(TDemographic& h, TSex sex, int age, float height, TPredictedRace race = orWhite)
{
    h.SetSex(sex);
    h.SetAge(age);
    h.SetHeight(height);
    h.SetRace(race);
}

// Expected values worked out by hand from the reference equations.
TEST(PredictedValues, ManOfFortyAtOneEighty)
{
    TDemographicContainer c;
    TDemographic& h = c.Editable();
    SetPatient(h, tsMale, 40, 1.80f);
    h.CalculatePredicteds();
    // (6.14 * 1.80 - 0.043 * 40 + 0.15) * 60
    EXPECT_FLOAT_EQ(h.getPredicteds(ortPEF), 568.92f);
    // 5.76 * 1.80 - 0.026 * 40 - 4.34
    EXPECT_FLOAT_EQ(h.getPredicteds(ortFVC), 4.988f);
    // 4.30 * 1.80 - 0.029 * 40 - 2.49
    EXPECT_FLOAT_EQ(h.getPredicteds(ortFEV1), 4.09f);
    // Knudson, adult man: 0.063 * 180 - 0.031 * 40 - 5.245
    EXPECT_NEAR(h.getPredicteds(ortFEV3), 4.855, 1e-4);
    // (0.0684 * 180 - 0.0366 * 40 - 5.5409) * 60
    EXPECT_NEAR(h.getPredicteds(ortFEF50), 318.426, 1e-2);
    // (0.0310 * 180 - 0.0230 * 40 - 2.4827) * 60
    EXPECT_NEAR(h.getPredicteds(ortFEF75), 130.638, 1e-2);
    // (0.0579 * 180 - 0.0363 * 40 - 4.5175) * 60
    EXPECT_NEAR(h.getPredicteds(ortFEF2575), 267.15, 1e-2);
    EXPECT_NEAR(h.calculatePredictedFEV1Knudson1983(), 0.0665 * 180 - 0.0292 * 40 - 6.5147, 1e-4);

    // The race factor applies to the volumes, not to the flows.
    h.SetRace(orAsian);
    h.CalculatePredicteds();
    EXPECT_FLOAT_EQ(h.getPredicteds(ortPEF), 568.92f);
    EXPECT_NEAR(h.getPredicteds(ortFVC), 4.988 * 0.9, 1e-5);
    EXPECT_NEAR(h.getPredicteds(ortFEV1), 4.09 * 0.9, 1e-5);
    EXPECT_NEAR(h.getPredicteds(ortFEV3), 4.855 * 0.9, 1e-4);
    EXPECT_NEAR(h.getPredicteds(ortFEF50), 318.426, 1e-2);
    h.SetRace(orUnknown);
    EXPECT_FLOAT_EQ(h.calculatePredictedFVCARTPBTS1994(), 4.988f);
}

TEST(PredictedValues, KnudsonAgeBandsAndRanges)
{
    struct Case
    {
        TSex sex;
        int age;
        float height;
        double fev3;
        double fef50;
        double fef75;
        double fef2575;
    };
    const Case cases[] = {
        // Young man: 0.052 H + 0.066 A - 5.531; (0.0543 H + 0.1150 A - 6.3851) * 60; ...
        {tsMale, 20, 1.80f, 5.149, 341.334, 167.394, 300.06},
        // Young woman, with the square of the age in FEF75.
        {tsFemale, 19, 1.65f, 3.662, 273.534, 147.288, 253.518},
        // Adult woman.
        {tsFemale, 20, 1.65f, 3.682, 261.774, 130.848, 235.578},
        // Elderly woman: FEV3 as the adult band, FEF75 and FEF25-75 from the age alone.
        {tsFemale, 70, 1.65f, 2.532, 174.132, 41.124, 123.936},
        // Out of range: too old, too young, too short; just inside for a tall woman.
        {tsFemale, 89, 1.65f, 0, 0, 0, 0},
        {tsMale, 86, 1.80f, 0, 0, 0, 0},
        {tsMale, 17, 1.80f, 0, 0, 0, 0},
        {tsMale, 30, 1.4732f, 0, 0, 0, 0},
        {tsFemale, 30, 1.8288f, 4.0778, 0, 0, 0},
    };
    for (const Case& c : cases) {
        TDemographicContainer container;
        TDemographic& h = container.Editable();
        SetPatient(h, c.sex, c.age, c.height);
        h.CalculatePredicteds();
        SCOPED_TRACE(
            testing::Message() << "sex " << int(c.sex) << " age " << c.age << " height " << c.height);
        EXPECT_NEAR(h.getPredicteds(ortFEV3), c.fev3, 1e-3);
        if (c.fef50 != 0 || c.fev3 == 0) {
            EXPECT_NEAR(h.getPredicteds(ortFEF50), c.fef50, 2e-2);
            EXPECT_NEAR(h.getPredicteds(ortFEF75), c.fef75, 2e-2);
            EXPECT_NEAR(h.getPredicteds(ortFEF2575), c.fef2575, 2e-2);
        }
        // The ARTP/BTS values have no range.
        EXPECT_GT(h.getPredicteds(ortPEF), 0);
        EXPECT_NE(h.getPredicteds(ortFVC), 0);
    }
}

TEST(PredictedValues, MissingDataRaisesAndChangesNothing)
{
    const QString message =
        QStringLiteral("Exception: The Age, Sex and Height are required to calculate predicted values.");
    struct Case
    {
        TSex sex;
        int age;
        float height;
    };
    const Case cases[] = {
        {tsMale, 0, 1.80f}, {tsMale, 40, 0}, {tsUnknown, 40, 1.80f}, {tsVarious, 40, 1.80f}};
    for (const Case& c : cases) {
        TDemographicContainer container;
        TDemographic& h = container.Editable();
        h.setPredicteds(ortPEF, 400);
        h.setPredicteds(ortFEV6, 3.5f);
        SetPatient(h, c.sex, c.age, c.height);
        EXPECT_FALSE(h.checkPredictedData());
        EXPECT_EQ(ErrorOf([&] { h.CalculatePredicteds(); }), message);
        EXPECT_EQ(ErrorOf([&] { (void)h.calculatePredictedFEF75Knudson1983(); }), message);
        EXPECT_EQ(h.getPredicteds(ortPEF), 400);
        EXPECT_EQ(h.getPredicteds(ortFEV6), 3.5f);
    }
}

// A man's PEF is (6.14 H + 0.15 - 0.043 A) * 60, about 368.4 H l/min: a
// Single holds it up to a height of about 3.4028E38 / 368.4 = 9.24E35 m.
// Above that no predicted value is calculated, so none becomes an infinity
// that no record file can hold.
TEST(PredictedValues, AHeightGivingInfiniteValuesRaisesAndChangesNothing)
{
    EXPECT_TRUE(PredictableHeight(0));
    EXPECT_TRUE(PredictableHeight(1.8f));
    EXPECT_TRUE(PredictableHeight(9e35f));
    for (const float height : {1e36f, -1e36f, INFINITY, NAN})
        EXPECT_FALSE(PredictableHeight(height)) << height;

    TDemographicContainer container;
    TDemographic& h = container.Editable();
    h.setPredicteds(ortPEF, 400);
    SetPatient(h, tsMale, 40, 1e36f);
    EXPECT_FALSE(h.checkPredictedData());
    EXPECT_EQ(ErrorOf([&] { h.CalculatePredicteds(); }),
        "Exception: The Height is too large to calculate predicted values.");
    EXPECT_EQ(h.getPredicteds(ortPEF), 400);

    SetPatient(h, tsMale, 40, 9e35f);
    EXPECT_TRUE(h.checkPredictedData());
    h.CalculatePredicteds();
    EXPECT_NEAR(h.getPredicteds(ortPEF), 368.4 * 9e35, 1e33);
}

TEST(PredictedValues, UncomputedTypesAreLeftAlone)
{
    TDemographicContainer container;
    TDemographic& h = container.Editable();
    h.setPredicteds(ortFEV6, 3.5f);
    h.setPredicteds(ortFEF25, 7);
    h.setPredicteds(ortPIF, 300);
    h.setPredicteds(ortFEF50, 999);
    SetPatient(h, tsMale, 86, 1.80f);
    h.CalculatePredicteds();
    EXPECT_EQ(h.getPredicteds(ortFEV6), 3.5f);
    EXPECT_EQ(h.getPredicteds(ortFEF25), 7);
    EXPECT_EQ(h.getPredicteds(ortPIF), 300);
    EXPECT_EQ(h.getPredicteds(ortFEF50), 0) << "a value outside the range replaces the old one";
}

} // namespace
