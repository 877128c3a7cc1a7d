/*
 * Checks the two-hour bins of the clock and the areas worked out from them. Readings go into a
 * curve with Update; after Finalise, bins with too few readings have means interpolated around the
 * clock, and neighbouring means are added into slot areas. A work curve compared with a finalised
 * rest curve gives area differences, in clock order or, for nights, across midnight. Slot i is
 * mean i plus mean i + 1, the area of two hours, and the area per hour is the total over twice the
 * slots counted. The last test turns whole curves by six bins.
 */
#include "analysis/AveragePefByHour.h"
#include "foundation/core/Exceptions.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// Dates in 2021 have day numbers above 32768, where the fraction of a
// date-time misses an exact clock time by a few picoseconds.
TDateTime At(int day, int hour, int minute)
{
    return EncodeDate(2021, 3, day) + EncodeTime(hour, minute, 0, 0);
}

// The middle of bin k: 01:30 + 2k hours.
TDateTime InBin(int k, int day = 1)
{
    // k runs from 0 to 11, giving 01:30 to 23:30, an hour away from both edges of the bin.
    return At(day, 1 + 2 * k, 30);
}

// Three readings mean - 5, mean, mean + 5 from days 0, 1 and 2.
template <class Curve> void FillAdequate(const Curve& curve, int bin, float mean)
{
    // Three readings are enough for a bin to be adequate, while two are not, as bin 4 in
    // InterpolatesAroundTheCircle shows. The values lie evenly about the mean, so the bin averages
    // exactly that.
    curve.Update(0, InBin(bin, 1), mean - 5);
    curve.Update(1, InBin(bin, 2), mean);
    curve.Update(2, InBin(bin, 3), mean + 5);
}

// The map goes from bin to mean. The curve is finalised here, so a test with further readings adds
// them before the call.
template <class Curve> void FillCurve(const Curve& curve, const std::map<int, float>& means)
{
    for (const auto& [bin, mean] : means)
        FillAdequate(curve, bin, mean);
    curve.Finalise();
}

} // namespace

TEST(HourlyCurve, BinIndexBoundaries)
{
    // A bin takes in its end but not its start: bin 0 runs from after 00:30 up to 02:30, so 02:30
    // is still 0 and 02:31 is 1. Bin 11 goes over midnight, from after 22:30 to 00:30, which is
    // why 23:00 and 00:00 share it.
    const struct
    {
        int hour, minute, bin;
    } cases[] = {
        {0, 0, 11},
        {0, 29, 11},
        {0, 30, 11},
        {0, 31, 0},
        {2, 30, 0},
        {2, 31, 1},
        {6, 30, 2},
        {6, 31, 3},
        {12, 0, 5},
        {22, 29, 10},
        {22, 30, 10},
        {22, 31, 11},
        {23, 0, 11},
    };
    // With a date added, an edge such as 06:30 can arrive slightly off its exact fraction and must
    // still count as being on the edge.
    for (const auto& c : cases)
        EXPECT_EQ(HourBinIndex(At(14, c.hour, c.minute)), c.bin) << c.hour << ":" << c.minute;
    // Times are fractions of a day: 1/48 is 00:30, and bin 3 starts 0.25, six hours, later at
    // 06:30.
    EXPECT_DOUBLE_EQ(BinStartTime(0), 1.0 / 48);
    EXPECT_DOUBLE_EQ(BinStartTime(3), 1.0 / 48 + 0.25);
}

TEST(HourlyCurve, SingleAdequateBinGivesNoArea)
{
    TAveragePefByHourContainer c(0);
    FillCurve(*c.Editable(), {{4, 400}});
    const auto& curve = *c.Locked();
    EXPECT_EQ(curve.StartIndex(), 4);
    EXPECT_EQ(curve.EndIndex(), 4);
    EXPECT_EQ(curve.AreaAdequatePoints(), 1);
    // An area needs two neighbouring bins within the range. With start and end both 4 there is no
    // slot, and the area per hour is 0 although no slot is there to divide by.
    EXPECT_EQ(curve.TotalArea(), 0);
    EXPECT_EQ(curve.TotalAreaPoints(), 0);
    EXPECT_EQ(curve.TotalAreaPerHour(), 0);
    for (int i = 0; i < HourAreaSlots; ++i)
        EXPECT_EQ(curve.getArea(i), 0) << i;
    EXPECT_DOUBLE_EQ(curve.getPEF(4).Mean(), 400);
}

TEST(HourlyCurve, FullCoverageWrapsToTwelve)
{
    // Means 100 + 10k: slot i = m(i) + m(i + 1 mod 12), all twelve summed
    // is twice the sum of the means, 2 * (1200 + 660) = 3720.
    TAveragePefByHourContainer c(0);
    std::map<int, float> means;
    for (int k = 0; k < 12; ++k)
        means[k] = 100 + 10 * k;
    FillCurve(*c.Editable(), means);
    const auto& curve = *c.Locked();
    EXPECT_EQ(curve.StartIndex(), 0);
    // 12 stands for bin 0 reached again, so slot 11, 210 + 100 = 310, counts too. Slot 12 can be
    // read but holds 0.
    EXPECT_EQ(curve.EndIndex(), 12);
    EXPECT_EQ(curve.AreaAdequatePoints(), 12);
    EXPECT_EQ(curve.TotalAreaPoints(), 12);
    EXPECT_FLOAT_EQ(curve.getArea(0), 210);
    EXPECT_FLOAT_EQ(curve.getArea(11), 310);
    EXPECT_EQ(curve.getArea(12), 0);
    EXPECT_FLOAT_EQ(curve.TotalArea(), 3720);
    // The total over 12 slots of two hours each: 3720 / 24 = 155.
    EXPECT_FLOAT_EQ(curve.TotalAreaPerHour(), 155);
}

TEST(HourlyCurve, InterpolatesAroundTheCircle)
{
    // Adequate bins 3 (300) and 6 (390); bin 4 holds two readings that do
    // not count. Forwards 4, 5: 330, 360. Around the wrap from 6 to 3 (15):
    // 390 - 10 per bin, so 7: 380 ... 11: 340, 0: 330, 1: 320, 2: 310.
    TAveragePefByHourContainer c(0);
    const auto& e = *c.Editable();
    // Were these two readings counted, bin 4 would stand at 1000 instead of the interpolated 330.
    e.Update(5, InBin(4), 1000);
    e.Update(6, InBin(4), 1000);
    FillCurve(e, {{3, 300}, {6, 390}});
    const auto& curve = *c.Locked();
    const float expectedV[12] = {330, 320, 310, 300, 330, 360, 390, 380, 370, 360, 350, 340};
    for (int i = 0; i < 12; ++i) {
        EXPECT_FLOAT_EQ(curve.InterpolatedMean(i), expectedV[i]) << i;
        EXPECT_FLOAT_EQ(curve.getArea(i), expectedV[i] + expectedV[(i + 1) % 12]) << i;
    }
    EXPECT_EQ(curve.StartIndex(), 3);
    EXPECT_EQ(curve.EndIndex(), 6);
    EXPECT_EQ(curve.AreaAdequatePoints(), 2);
    // All twelve slots have an area, but the total takes in only those between the first and last
    // adequate bin: 3, 4 and 5.
    EXPECT_FLOAT_EQ(curve.TotalArea(), 630 + 690 + 750);
    EXPECT_EQ(curve.TotalAreaPoints(), 3);
    EXPECT_FLOAT_EQ(curve.TotalAreaPerHour(), 2070.0f / 6);
}

TEST(HourlyCurve, ContributingDaysAndCustoms)
{
    TAveragePefByHourContainer c(2);
    const auto& e = *c.Editable();
    // Three readings of one day, and below one of another: the bin is adequate with four readings,
    // but day 7 is listed once.
    for (int i = 0; i < 3; ++i)
        e.Update(7, At(2, 9, 10 * i), 400);
    e.Update(9, At(3, 9, 0), 430);
    e.Finalise();
    EXPECT_EQ(c.Locked()->StartIndex(), 4);
    // Added after a Finalise; the second Finalise below takes these in. The curve was made for two
    // custom values, so index 2 is refused.
    e.UpdateCustom(1, 7, At(2, 9, 0), 2.5f);
    e.UpdateCustom(1, 7, At(2, 9, 5), 3.5f);
    EXPECT_THROW(e.UpdateCustom(2, 7, At(2, 9, 0), 1), Exception);
    e.Finalise();
    const auto& curve = *c.Locked();
    ASSERT_EQ(curve.getContributingDays(4).Count(), 2);
    EXPECT_EQ(curve.getContributingDays(4).getInteger(0), 7);
    EXPECT_EQ(curve.getContributingDays(4).getInteger(1), 9);
    EXPECT_EQ(curve.getPEF(4).Count(), 4);
    ASSERT_EQ(curve.getCustoms(4).Count(), 2);
    EXPECT_EQ(curve.getCustoms(4).getByIndex(0)->Count(), 0);
    EXPECT_DOUBLE_EQ(curve.getCustoms(4).getByIndex(1)->Mean(), 3);
    // There are twelve bins but thirteen area slots, so 12 is out of range here while getArea(12)
    // is not.
    EXPECT_THROW(curve.getPEF(12), Exception);
    EXPECT_THROW(curve.getArea(13), Exception);
    EXPECT_THROW(curve.getArea(-1), Exception);

    // A second calculation starts from nothing.
    e.Initialise(1);
    // curve refers to the same object as e and so shows the cleared state: one custom value now,
    // and a start index of -1 with no adequate bin.
    EXPECT_EQ(curve.getPEF(4).Count(), 0);
    EXPECT_EQ(curve.getContributingDays(4).Count(), 0);
    EXPECT_EQ(curve.getCustoms(4).Count(), 1);
    EXPECT_EQ(curve.StartIndex(), -1);
}

TEST(HourlyCurve, AreaDifferencesOverTheOverlap)
{
    // Rest adequate in 2..11 at 400 (every value 400, every slot 800). Work
    // adequate in 6..9 at 340, 350, 360, 370: slots 6, 7, 8 are 690, 710,
    // 730, so the differences are 110, 90, 70, total 270 over 3 slots.
    TAveragePefByHourContainer rest(0);
    std::map<int, float> restMeans;
    for (int k = 2; k < 12; ++k)
        restMeans[k] = 400;
    FillCurve(*rest.Editable(), restMeans);
    TAverageWorkPefByHourContainer work(0);
    FillCurve(*work.Editable(), {{6, 340}, {7, 350}, {8, 360}, {9, 370}});

    TAreaDifferences difs;
    // Called on the work curve with rest as the argument; the result is rest minus work, so a
    // positive area means that the work readings are lower.
    work.Editable()->calcAreaDifferences(*rest.Locked(), difs);
    ASSERT_EQ(difs.Count(), 12);
    for (int i = 0; i < 12; ++i) {
        const bool filled = i >= 6 && i <= 8;
        EXPECT_EQ(difs.getAnyArea(i), filled) << i;
        if (!filled) {
            EXPECT_EQ(difs.getArea(i), 0) << i;
        }
    }
    EXPECT_FLOAT_EQ(difs.getArea(6), 110);
    EXPECT_FLOAT_EQ(difs.getArea(7), 90);
    EXPECT_FLOAT_EQ(difs.getArea(8), 70);
    EXPECT_FLOAT_EQ(difs.TotalArea(), 270);
    EXPECT_EQ(difs.TotalAreaPoints(), 3);
    EXPECT_FLOAT_EQ(difs.TotalAreaPerHour(), 45);
    EXPECT_TRUE(difs.ABCPositive());
    EXPECT_THROW(difs.getArea(12), Exception);

    // Calculated again, the entries are replaced, not appended.
    work.Editable()->calcAreaDifferences(*rest.Locked(), difs);
    EXPECT_EQ(difs.Count(), 12);

    TAreaDifferences copy;
    copy.Assign(difs);
    EXPECT_EQ(copy.Count(), 12);
    EXPECT_FLOAT_EQ(copy.TotalArea(), 270);
    EXPECT_TRUE(copy.getAnyArea(7));
}

TEST(HourlyCurve, NightAreaDifferencesAreNotCutAtMidnight)
{
    TAveragePefByHourContainer rest(0);
    std::map<int, float> restMeans, nightMeans;
    for (int k = 0; k < 12; ++k) {
        restMeans[k] = 400;
        nightMeans[k] = 100 + 10 * k;
    }
    FillCurve(*rest.Editable(), restMeans);

    // Full coverage: 12 points, 12 * 800 - 3720 = 5880.
    TAverageWorkPefByHourContainer full(0);
    FillCurve(*full.Editable(), nightMeans);
    TAreaDifferences difs;
    full.Editable()->calcNSAreaDifferences(*rest.Locked(), difs);
    EXPECT_EQ(difs.TotalAreaPoints(), 12);
    EXPECT_FLOAT_EQ(difs.TotalArea(), 5880);
    EXPECT_FLOAT_EQ(difs.TotalAreaPerHour(), 245);

    // A night adequate in 22:30 .. 06:30 (bins 10, 11, 0, 1): positions 10
    // to 13, so entries 10, 11 and 0; the clock-order version would run from
    // bin 0 to bin 11 instead.
    TAverageWorkPefByHourContainer night(0);
    FillCurve(*night.Editable(), {{10, 300}, {11, 300}, {0, 300}, {1, 300}});
    // Each filled entry is 800 - 600 = 200, hence the total of 600. difs still holds the
    // full-coverage result here, which the call has to replace.
    night.Editable()->calcNSAreaDifferences(*rest.Locked(), difs);
    ASSERT_EQ(difs.Count(), 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(difs.getAnyArea(i), i == 10 || i == 11 || i == 0) << i;
    EXPECT_EQ(difs.TotalAreaPoints(), 3);
    EXPECT_FLOAT_EQ(difs.TotalArea(), 600);
    night.Editable()->calcAreaDifferences(*rest.Locked(), difs);
    // In clock order the same night spans all twelve slots, though bins 2 to 9 hold no readings.
    EXPECT_EQ(difs.TotalAreaPoints(), 12);
}

TEST(HourlyCurve, ABCPositiveFromFifteen)
{
    // Both adequate in bins 0 and 1 only: one slot, per hour = slot 0 / 2.
    TAveragePefByHourContainer rest(0);
    FillCurve(*rest.Editable(), {{0, 100}, {1, 100}});
    const struct
    {
        float workMean;
        float perHour;
        bool positive;
    } cases[] = {{85, 15, true}, {85.5f, 14.5f, false}, {100, 0, false}};
    // For 85 the slot is 200 - 170 = 30, or 15 per hour, which is already positive; 85.5 gives 29
    // and 14.5, just under the limit.
    for (const auto& c : cases) {
        TAverageWorkPefByHourContainer work(0);
        FillCurve(*work.Editable(), {{0, c.workMean}, {1, c.workMean}});
        TAreaDifferences difs;
        work.Editable()->calcAreaDifferences(*rest.Locked(), difs);
        EXPECT_EQ(difs.TotalAreaPoints(), 1);
        EXPECT_FLOAT_EQ(difs.TotalAreaPerHour(), c.perHour) << c.workMean;
        EXPECT_EQ(difs.ABCPositive(), c.positive) << c.workMean;
    }
}

TEST(HourlyCurve, DisjointRangesFillNothing)
{
    TAveragePefByHourContainer rest(0);
    FillCurve(*rest.Editable(), {{0, 400}, {1, 400}});
    TAverageWorkPefByHourContainer work(0);
    FillCurve(*work.Editable(), {{5, 300}, {6, 300}});
    TAreaDifferences difs;
    work.Editable()->calcAreaDifferences(*rest.Locked(), difs);
    // The result has its twelve entries even when none of them is filled.
    EXPECT_EQ(difs.Count(), 12);
    EXPECT_EQ(difs.TotalAreaPoints(), 0);
    EXPECT_EQ(difs.TotalArea(), 0);
    EXPECT_EQ(difs.TotalAreaPerHour(), 0);
    for (int i = 0; i < 12; ++i)
        EXPECT_FALSE(difs.getAnyArea(i));
}

TEST(HourlyCurve, RotatedCopyTurnsTheBinsBySix)
{
    // Bin k of the source: k + 1 readings of 100 + 10k from day 20 + k, one
    // custom value k, and on the work curve a first-test flag of tsYes for
    // k = 0 and 7, tsNo for the other even bins, and a second-test flag of
    // tsYes for k = 1 only.
    TAverageWorkPefByHourContainer source(1);
    const auto& e = *source.Editable();
    // The readings of bin k fall on k + 1 dates but carry one day number, so a single contributing
    // day is listed.
    for (int k = 0; k < 12; ++k) {
        for (int r = 0; r <= k; ++r)
            e.Update(20 + k, InBin(k, 1 + r), 100.0f + 10 * k);
        e.UpdateCustom(0, 20 + k, InBin(k), static_cast<float>(k));
    }
    e.Finalise();
    for (int k = 0; k < 12; ++k) {
        e.setSignificantDrop(k, k == 0 || k == 7 ? tsYes : (k % 2 == 0 ? tsNo : tsNotSure));
        e.setSignificantDropTimepointv2(k, k == 1 ? tsYes : tsNotSure);
        e.setRequiredDropsTimespointv2(k, 25);
    }
    e.setDrop(33);
    TAreaDifferences areas;
    areas.Reset(12);
    areas.Fill(3, 40);
    areas.Fill(8, 50);
    // The area per hour divides by twice this count: (40 + 50) / (2 * 2) = 22.5.
    areas.SetPoints(2);

    TAveragePefByHourContainer rest(1);
    rest.Editable()->CopyRotated(*source.Locked(), 6);
    TAverageWorkPefByHourContainer work(1);
    work.Editable()->CopyRotated(*source.Locked(), 6);
    TAreaDifferences turned;
    turned.AssignRotated(areas, 6);

    // Copy bin i holds source bin (i + 6) mod 12.
    const int from[12] = {6, 7, 8, 9, 10, 11, 0, 1, 2, 3, 4, 5};
    const auto& src = *source.Locked();
    for (int i = 0; i < 12; ++i) {
        const int k = from[i];
        SCOPED_TRACE(i);
        for (const TAveragePefByHourReadOnly* copy :
            {static_cast<const TAveragePefByHourReadOnly*>(rest.Locked()),
                static_cast<const TAveragePefByHourReadOnly*>(work.Locked())}) {
            EXPECT_EQ(copy->getPEF(i).Count(), k + 1);
            EXPECT_DOUBLE_EQ(copy->getPEF(i).Mean(), 100 + 10 * k);
            ASSERT_EQ(copy->getContributingDays(i).Count(), 1);
            EXPECT_EQ(copy->getContributingDays(i).getInteger(0), 20 + k);
            ASSERT_EQ(copy->getCustoms(i).Count(), 1);
            EXPECT_DOUBLE_EQ(copy->getCustoms(i).getByIndex(0)->Mean(), k);
            EXPECT_EQ(copy->getArea(i), src.getArea(k));
        }
        EXPECT_EQ(
            work.Locked()->getSignificantDrop(i), k == 0 || k == 7 ? tsYes : (k % 2 == 0 ? tsNo : tsNotSure));
        EXPECT_EQ(work.Locked()->getSignificantDropTimepointv2(i), k == 1 ? tsYes : tsNotSure);
        // Required drops are not among the turned fields.
        EXPECT_EQ(work.Locked()->getRequiredDropsTimepointv2(i), -1);
        // Source slots 3 and 8 arrive at 9 and 2.
        EXPECT_EQ(turned.getAnyArea(i), k == 3 || k == 8);
        EXPECT_EQ(turned.getArea(i), k == 3 ? 40 : (k == 8 ? 50 : 0));
    }
    // The bin areas differ from bin to bin, so the check above tells a turn.
    EXPECT_NE(src.getArea(2), src.getArea(8));

    // Totals and the drop are copied as they are.
    for (const TAveragePefByHourReadOnly* copy :
        {static_cast<const TAveragePefByHourReadOnly*>(rest.Locked()),
            static_cast<const TAveragePefByHourReadOnly*>(work.Locked())}) {
        EXPECT_EQ(copy->TotalArea(), src.TotalArea());
        EXPECT_EQ(copy->TotalAreaPerHour(), src.TotalAreaPerHour());
        EXPECT_EQ(copy->TotalAreaPoints(), src.TotalAreaPoints());
        // Bins with at least three readings are k = 2 to 11, ten in all, wherever the turn puts
        // them.
        EXPECT_EQ(copy->AreaAdequatePoints(), 10);
    }
    EXPECT_DOUBLE_EQ(work.Locked()->Drop(), 33);
    EXPECT_FLOAT_EQ(turned.TotalArea(), 90);
    EXPECT_FLOAT_EQ(turned.TotalAreaPerHour(), 22.5f);
    EXPECT_EQ(turned.TotalAreaPoints(), 2);
}
