/*
 * Builds patient records from short timeline lines, combines them and splits the result again,
 * checking timelines, headers, custom values, opinions and analyses on the way. The fixture keeps
 * the source records and one combiner: Record() adds a source and Combine() hands the sources over
 * in the order they were made. Splitting works on a combined record, so the split tests combine
 * first and then either let the combiner find the discontinuities or give it dates. Tests that
 * need several combiners, or switches set before combining, make their own.
 */
#include "analysis/CombineAndSplitRecords.h"
#include "record/SpirometryEvents.h"
#include "record/SpirometryReading.h"
#include "tests/support/AnalysisRecord.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using TimelineFixture::At;
using TimelineFixture::Describe;

namespace {

// Records of one patient, each filled from timeline lines (see TAnalysisRecord).
class CombineAndSplit : public ::testing::Test
{
protected:
    // Name and ID are the same in every record, so merging finds them equal unless a test changes
    // one afterwards. The returned reference stays good while more records are added: a growing
    // vector moves its pointers, not the records they own.
    TAnalysisRecord& Record(const QStringList& lines, TarvoMeterType meter = omMiniWrightLinear)
    {
        records.push_back(std::make_unique<TAnalysisRecord>());
        TAnalysisRecord& r = *records.back();
        r.Fill(lines);
        r.Demographic().SetMeterType(meter);
        r.Demographic().SetFirstName(QStringLiteral("Anna"));
        r.Demographic().SetFamilyName(QStringLiteral("Berg"));
        r.Demographic().SetID(QStringLiteral("H123"));
        return r;
    }

    // Hands over everything in records, so a second call in one test would add the same patients
    // again. Changes to a source must be made before it. A refusal passes through to the test.
    TCombineAndSplitRecords& Combine()
    {
        for (auto& r : records)
            combiner.addRecordToCombine(r->patient);
        combiner.Combine();
        return combiner;
    }

    QStringList CombinedItems() const { return Describe(combiner.Combined().Timeline()); }

    std::vector<std::unique_ptr<TAnalysisRecord>> records;
    // Declared after records and so destroyed before them: the patients handed to it outlive it.
    TCombineAndSplitRecords combiner{nullptr};
};

// The lines give the day of March 2024 and the time, so the reading here is 400 at 08:00 on 1
// March. RefusalsAndTheirFlags counts on there being three events.
const QStringList Day1 = {"w 1 07:00", "r 1 08:00 400", "b 1 22:00"};
// Starts 26 hours after Day1 ends.
const QStringList Day3 = {"w 3 00:00", "r 3 00:30 420", "b 3 10:00"};

// Two equal meters count as the same only when they are known: a pair of omUnknown cannot be coped
// with. omMiniWrightNonLinear goes with either kind, giving msAllLinear beside omEasyOne and
// msAllNonLinear beside omOtherNonLinear, while omEasyOne with omOtherNonLinear has no common
// ground.
TEST(CombinedMeterStatusTest, Table)
{
    struct Case
    {
        std::vector<TarvoMeterType> meters;
        TCSRMeterStatus status;
    };
    const Case cases[] = {
        {{omEasyOne, omEasyOne}, msAllSame},
        {{omUnknown, omUnknown}, msCantCope},
        {{omEasyOne, omUnknown}, msCantCope},
        {{omMiniWrightLinear, omEasyOne}, msAllLinear},
        {{omMiniWrightNonLinear, omEasyOne}, msAllLinear},
        {{omEasyOne, omMiniWrightNonLinear}, msAllLinear},
        {{omOtherNonLinear, omVarious}, msAllNonLinear},
        {{omMiniWrightNonLinear, omOtherNonLinear}, msAllNonLinear},
        {{omEasyOne, omOtherNonLinear}, msCantCope},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CombinedMeterStatus(c.meters), c.status) << int(c.meters[0]) << " " << int(c.meters[1]);
}

// Even a single record goes through the whole combination: the events stay as they were, but the
// result has no filename, so it cannot be taken for the source, and is marked as modified.
TEST_F(CombineAndSplit, OneRecordIsACopyWithRecommendedSettingsAndRecolouredExposures)
{
    TAnalysisRecord& r = Record(Day1);
    r.Demographic().AddWorkExposure(QStringLiteral("Bakery"), true, 0x123456);
    r.patient.Editable().SetFilename(QStringLiteral("/tmp/a.kxf"));
    Combine();
    const TSpirometryRecordReadOnly& c = combiner.Combined();
    EXPECT_EQ(CombinedItems(), Describe(r.Patient().Timeline()));
    EXPECT_TRUE(c.Filename().isEmpty());
    EXPECT_TRUE(c.Modified());
    EXPECT_TRUE(c.CheckOverwrite());
    EXPECT_EQ(c.Demographic().MeterType(), omMiniWrightLinear);
    const TWorkExposureListReadOnly& exposures = c.Demographic().StoredInterpretation().WorkExposures();
    // One exposure was added but two are expected, as the list already holds one at index 0.
    // Colours follow the position in the list: the 0x123456 given to Bakery is replaced by
    // 0xFF8000 at index 1.
    ASSERT_EQ(exposures.Count(), 2);
    EXPECT_EQ(exposures.getWorkExposureReadOnly(0).Colour(), 0x8080FF);
    EXPECT_EQ(exposures.getWorkExposureReadOnly(1).Colour(), 0xFF8000);
}

// The later record is handed over first, so this also shows that combining sorts by time. Day1
// ends at 22:00 on the 1st and Day3 starts at 00:00 on the 3rd: the inserted wake up comes 8 hours
// after that end, the discontinuity an hour later, and the go to bed 8 hours before the next
// start.
TEST_F(CombineAndSplit, GapOfMoreThanADayGetsWakeUpDiscontinuityAndGoToBedInOrder)
{
    Record(Day3);
    Record(Day1);
    Combine();
    EXPECT_EQ(CombinedItems(),
        QStringList({"w 1 07:00", "r 1 08:00", "b 1 22:00", "w 2 06:00", "d 2 07:00", "b 2 16:00",
            "w 3 00:00", "r 3 00:30", "b 3 10:00"}));
    EXPECT_TRUE(combiner.Combined().Timeline().ValidEventOrder());
    EXPECT_FALSE(combiner.RecordsOverlap());
}

// From 22:00 on the 1st to 22:00 on the 2nd is exactly 24 hours. That is not yet more than a day,
// so nothing is inserted.
TEST_F(CombineAndSplit, RecordsOneDayApartGetNoGapEvents)
{
    Record(Day1);
    Record({"w 2 22:00", "r 2 22:30 420", "b 2 23:00"});
    Combine();
    EXPECT_EQ(CombinedItems(),
        QStringList({"w 1 07:00", "r 1 08:00", "b 1 22:00", "w 2 22:00", "r 2 22:30", "b 2 23:00"}));
}

TEST_F(CombineAndSplit, RefusalsAndTheirFlags)
{
    struct Case
    {
        const char* name;
        QStringList second;
        TarvoMeterType secondMeter;
        bool TCombineAndSplitRecords::*ignore;
        const char* message;
    };
    // Each case breaks one rule and keeps the other two. In the overlap case the second record
    // starts at 23:00, an hour after Day1 ends, and is still refused: the two share 1 March,
    // though no moment of it.
    const Case cases[] = {
        {"meters", Day3, omOtherNonLinear, &TCombineAndSplitRecords::IgnoreMeterLinearity,
            "Cannot combine linear and non linear readings"},
        {"order", {"b 3 07:00", "w 3 08:00"}, omMiniWrightLinear, &TCombineAndSplitRecords::IgnoreEventOrder,
            "Event markers (Wake Up, Start Work etc) are not in the correct order."},
        {"overlap", {"w 1 23:00", "b 1 23:30"}, omMiniWrightLinear,
            &TCombineAndSplitRecords::IgnoreOverlapping,
            "Dates of files to combine are not allowed to overlap."},
    };
    for (const Case& c : cases) {
        for (bool ignore : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (ignore ? " ignored" : ""));
            // The combiner of the previous pass has gone out of scope by now, so the patients it
            // was given can be destroyed.
            records.clear();
            TCombineAndSplitRecords fresh(nullptr);
            // Only the switch of this case is set; the other two keep their defaults.
            fresh.*(c.ignore) = ignore;
            Record(Day1);
            Record(c.second, c.secondMeter);
            for (auto& r : records)
                fresh.addRecordToCombine(r->patient);
            if (ignore) {
                EXPECT_NO_THROW(fresh.Combine());
                // At least the three events of Day1 and those of the second record. The count is a
                // lower bound because a gap of more than a day adds events of its own, as in the
                // order case, where the second record starts on the 3rd.
                EXPECT_GE(fresh.Combined().Timeline().Count(), 3 + c.second.size());
            } else {
                try {
                    fresh.Combine();
                    ADD_FAILURE() << "no refusal";
                } catch (const ECombineAndSplitException& e) {
                    EXPECT_EQ(e.Message(), QString::fromLatin1(c.message));
                }
            }
            // The switch under test tells which case this is. The flags below report what was
            // found in the records, so they must be the same whether the finding was refused or
            // ignored.
            const bool meters = c.ignore == &TCombineAndSplitRecords::IgnoreMeterLinearity;
            const bool order = c.ignore == &TCombineAndSplitRecords::IgnoreEventOrder;
            const bool overlap = c.ignore == &TCombineAndSplitRecords::IgnoreOverlapping;
            EXPECT_EQ(fresh.ValidMeterLinearity(), !meters);
            EXPECT_EQ(fresh.ValidEventOrder(), !order);
            EXPECT_EQ(fresh.RecordsOverlap(), overlap);
            if (meters && ignore) {
                EXPECT_EQ(fresh.Combined().Demographic().MeterType(), omVarious);
            }
        }
    }
    // With nothing added there is nothing to switch off: combining is refused outright.
    TCombineAndSplitRecords empty(nullptr);
    try {
        empty.Combine();
        ADD_FAILURE() << "no refusal";
    } catch (const ECombineAndSplitException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("No records to combine / split."));
    }
}

// Fields on which the records agree are kept, and those on which they differ get a value that
// belongs to neither. That value depends on the field: "Various" for the exposure, empty for
// workplace and first name, 0 for the predicted value.
TEST_F(CombineAndSplit, HeadersMergeFieldByField)
{
    TAnalysisRecord& a = Record(Day1, omMiniWrightLinear);
    TAnalysisRecord& b = Record(Day3, omEasyOne);
    a.Demographic().SetExposure(QStringLiteral("Flour"));
    b.Demographic().SetExposure(QStringLiteral("Dust"));
    a.Demographic().SetWorkplace(QStringLiteral("Mill"));
    b.Demographic().SetWorkplace(QStringLiteral("Bakery"));
    b.Demographic().SetFirstName(QStringLiteral("Anne"));
    a.Demographic().SetDOB(20000);
    b.Demographic().SetDOB(20001);
    a.Demographic().setPredicteds(ortPEF, 500);
    b.Demographic().setPredicteds(ortPEF, 510);
    a.Demographic().AddTreatment(QStringLiteral("Salbutamol"));
    b.Demographic().AddTreatment(QStringLiteral("Salbutamol"));
    b.Demographic().AddTreatment(QStringLiteral("Steroid"));
    // The opinion is dated the 4th, but the text expected below starts with 03/03/2024 twice: the
    // prefix is the span of the record it came from, not the day it was given.
    b.patient.Editable().AddOpinion(QStringLiteral("dr"), QStringLiteral("Work related"), esYes, At(4, 9, 0));
    Combine();
    const TDemographicReadOnly& h = combiner.Combined().Demographic();
    EXPECT_EQ(combiner.MeterStatus(), msAllLinear);
    EXPECT_EQ(h.Exposure(), QStringLiteral("Various"));
    EXPECT_TRUE(h.Workplace().isEmpty());
    EXPECT_TRUE(h.FirstName().isEmpty());
    EXPECT_EQ(h.FamilyName(), QStringLiteral("Berg"));
    EXPECT_EQ(h.ID(), QStringLiteral("H123"));
    EXPECT_EQ(h.DOB(), 401769);
    EXPECT_EQ(h.getPredicteds(ortPEF), 0);
    EXPECT_EQ(h.MeterType(), omVarious);
    EXPECT_TRUE(h.MeterName().isEmpty());
    // Salbutamol is in both records and is listed once; with Steroid that makes two.
    EXPECT_EQ(h.Treatments().Count(), 2);
    const TTarvoOpinionListReadOnly& opinions = combiner.Combined().Opinions();
    ASSERT_EQ(opinions.Count(), 1);
    EXPECT_EQ(
        opinions.getOpinionReadOnly(0).Opinion(), QStringLiteral("03/03/2024 - 03/03/2024 - Work related"));
    EXPECT_EQ(opinions.getOpinionReadOnly(0).ExpertScore(), esYes);
}

// A start of work names its exposure by index, the last number of the "s" line. Index 1 does not
// exist until AddWorkExposure is called, so that must happen before combining.
TEST_F(CombineAndSplit, StartsOfWorkFollowTheirExposureIntoTheCombinedList)
{
    Record(Day1);
    TAnalysisRecord& b = Record({"w 3 06:00", "s 3 07:00 1", "e 3 15:00", "b 3 22:00"});
    b.Demographic().AddWorkExposure(QStringLiteral("Bakery"), true, 0);
    Combine();
    const TWorkExposureListReadOnly& exposures =
        combiner.Combined().Demographic().StoredInterpretation().WorkExposures();
    ASSERT_EQ(exposures.Count(), 2);
    EXPECT_EQ(exposures.getWorkExposureReadOnly(1).Description(), QStringLiteral("Bakery"));
    EXPECT_EQ(exposures.getWorkExposureReadOnly(1).Colour(), 0xFF8000);
    const TSpirometryListReadOnly& timeline = combiner.Combined().Timeline();
    for (int i = 0; i < timeline.Count(); ++i) {
        if (timeline.getSpirometryReadOnly(i).ItemType() == oeStartWork) {
            EXPECT_EQ(timeline.getStartWorkReadOnly(i).ExposureIndex(), 1);
        }
    }
}

// The custom values of an analysed day: per timeline, the mean of its values
// (-1 when it has none).
std::vector<double> CustomMeans(const TCalculateTarvo2bScore& analysis, int day)
{
    // There is one entry for each custom timeline of the record, also on days without values. The
    // count is looked at first so that no mean is asked of an empty set, and -1 lies below the
    // scales used here, which start at 0.
    const TExtendedMaxMinMeanTotalSDListReadOnly& customs = analysis.AverageDay().getByIndex(day).Customs();
    std::vector<double> means;
    for (int i = 0; i < customs.Count(); ++i)
        means.push_back(customs.getByIndex(i)->Count() > 0 ? double(customs.getByIndex(i)->Mean()) : -1);
    return means;
}

// The first record has no custom timelines, yet its day gets an entry, without values, for the one
// the second record brings. The "c" lines give no timeline number and belong to timeline 0.
TEST_F(CombineAndSplit, CustomTimelinesOfALaterRecordAreAddedToAnEarlierWithout)
{
    Record(Day1);
    TAnalysisRecord& b = Record({"w 3 00:00", "r 3 00:30 420", "c 3 01:00 4", "c 3 02:00 6", "b 3 10:00"});
    b.Demographic().CustomTimelines().Add(
        std::make_unique<TCustomTimelineContainer>(QStringLiteral("Cough"), 0, 10, 0x0000FF));
    Combine();
    const TCustomTimelineListReadOnly& timelines = combiner.Combined().Demographic().CustomTimelines();
    ASSERT_EQ(timelines.Count(), 1);
    EXPECT_TRUE(timelines.getCustomTimelineReadOnly(0).EqualTo(
        b.Patient().Demographic().CustomTimelines().getCustomTimelineReadOnly(0)));
    const TCalculateTarvo2bScore* analysis = combiner.CombinedData();
    ASSERT_NE(analysis, nullptr);
    EXPECT_TRUE(analysis->DataValid());
    // The day between the records counts too, so Day3 is at index 2. Its mean is (4 + 6) / 2 = 5.
    ASSERT_EQ(analysis->DayCount(), 3);
    EXPECT_EQ(CustomMeans(*analysis, 0), std::vector<double>({-1}));
    EXPECT_EQ(CustomMeans(*analysis, 2), std::vector<double>({5}));
}

// The second record numbers Cough 0 and Wheeze 1, the combined one Wheeze 0 and Cough 1. Its
// values must be renumbered on the way: the 4 of timeline 0 moves to 1 and the 7 of timeline 1
// moves to 0, hence {7, 4}. Copying the indices as they are would give {4, 7}.
TEST_F(CombineAndSplit, CustomValuesFollowTheirTimelineByDescriptionIntoCombinedAndParts)
{
    TAnalysisRecord& a = Record({"w 1 07:00", "r 1 08:00 400", "c 1 09:00 3", "b 1 22:00"});
    a.Demographic().CustomTimelines().Add(
        std::make_unique<TCustomTimelineContainer>(QStringLiteral("Wheeze"), 0, 100, 0x00FF00));
    // Cough comes first here; this record's Wheeze has another colour and
    // scale but is the same timeline, as the record files link values by name.
    TAnalysisRecord& b =
        Record({"w 3 00:00", "r 3 00:30 420", "c 3 01:00 4 0", "c 3 02:00 7 1", "b 3 10:00"});
    b.Demographic().CustomTimelines().Add(
        std::make_unique<TCustomTimelineContainer>(QStringLiteral("Cough"), 0, 10, 0x0000FF));
    b.Demographic().CustomTimelines().Add(
        std::make_unique<TCustomTimelineContainer>(QStringLiteral("Wheeze"), 0, 10, 0xFF0000));
    Combine();
    const TCustomTimelineListReadOnly& timelines = combiner.Combined().Demographic().CustomTimelines();
    ASSERT_EQ(timelines.Count(), 2);
    EXPECT_EQ(timelines.getCustomTimelineReadOnly(0).Description(), QStringLiteral("Wheeze"));
    // Where both records have the timeline, the colour of the first one stays.
    EXPECT_EQ(timelines.getCustomTimelineReadOnly(0).Colour(), 0x00FF00);
    EXPECT_EQ(timelines.getCustomTimelineReadOnly(1).Description(), QStringLiteral("Cough"));
    const TCalculateTarvo2bScore* analysis = combiner.CombinedData();
    ASSERT_NE(analysis, nullptr);
    ASSERT_TRUE(analysis->DataValid());
    EXPECT_EQ(CustomMeans(*analysis, 0), std::vector<double>({3, -1}));
    EXPECT_EQ(CustomMeans(*analysis, 2), std::vector<double>({7, 4}));

    combiner.splitAtDiscontinuities();
    combiner.Split();
    ASSERT_EQ(combiner.SplutData().Count(), 2);
    const TCalculateTarvo2bScore& second = combiner.SplutData().getByIndex(1);
    ASSERT_TRUE(second.DataValid());
    // The part keeps the order of the combined list, not that of the record it came from.
    EXPECT_EQ(CustomMeans(second, 0), std::vector<double>({7, 4}));
}

// The value points to timeline 0 of a record that has none. Combining raises an error that names
// the value instead of dropping it or tying it to another record's timeline.
TEST_F(CombineAndSplit, ACustomValueOfATimelineItsRecordLacksIsRefused)
{
    Record(Day1);
    Record({"w 3 00:00", "c 3 01:00 4", "b 3 10:00"});
    try {
        Combine();
        ADD_FAILURE() << "no refusal";
    } catch (const ERangeError& e) {
        EXPECT_EQ(e.Message(),
            QStringLiteral(
                "Custom timeline 0 of a custom value at 03/03/2024 01:00:00 is not in the record"));
    }
}

TEST_F(CombineAndSplit, NonLinearMiniWrightIsLinearisedWhicheverComesFirst)
{
    // 0.000859 x 400^2 + 0.400892 x 400 + 31.2 = 328.9968
    for (bool nonLinearFirst : {true, false}) {
        SCOPED_TRACE(nonLinearFirst);
        records.clear();
        TCombineAndSplitRecords fresh(nullptr);
        Record(Day1, nonLinearFirst ? omMiniWrightNonLinear : omEasyOne);
        Record({"w 3 00:00", "r 3 00:30 400 0", "b 3 10:00"},
            nonLinearFirst ? omEasyOne : omMiniWrightNonLinear);
        for (auto& r : records)
            fresh.addRecordToCombine(r->patient);
        fresh.Combine();
        const TSpirometryListReadOnly& timeline = fresh.Combined().Timeline();
        // In time order, so index 0 is the reading of Day1 and index 1 that of the 3rd, whichever
        // meter each was given.
        std::vector<float> pefs;
        for (int i = 0; i < timeline.Count(); ++i) {
            if (timeline.getSpirometryReadOnly(i).ItemType() == oeReading)
                pefs.push_back(timeline.getReadingReadOnly(i).getValue(ortPEF));
        }
        ASSERT_EQ(pefs.size(), 2u);
        // Only the reading from the non linear meter is converted; the other must still be exactly
        // 400.
        EXPECT_NEAR(pefs[nonLinearFirst ? 0 : 1], 328.9968f, 1e-3);
        EXPECT_FLOAT_EQ(pefs[nonLinearFirst ? 1 : 0], 400);
        EXPECT_EQ(fresh.Combined().Demographic().MeterType(), omVarious);
    }
}

// All four records have the same name, so the ID decides. "  H123 " finds H123 and h123, as spaces
// around it and case do not matter. The name finds only the record with an empty ID: those with an
// ID are left out although their name matches too.
TEST_F(CombineAndSplit, SelectionByTrimmedIdOrByNameOfRecordsWithoutId)
{
    TSpirometryRecordListContainer list(false);
    Record(Day1);
    Record(Day3).Demographic().SetID(QStringLiteral("h123"));
    Record(Day3).Demographic().SetID(QString());
    Record(Day3).Demographic().SetID(QStringLiteral("X9"));
    for (auto& r : records)
        list.Editable().Add(&r->patient);

    TCombineAndSplitRecords byID(nullptr);
    byID.selectRecordsToCombine(QString(), QStringLiteral("  H123 "), list.Locked());
    EXPECT_EQ(byID.RecordsToCombine().Count(), 2);

    TCombineAndSplitRecords byName(nullptr);
    byName.selectRecordsToCombine(QStringLiteral("anna berg"), QString(), list.Locked());
    ASSERT_EQ(byName.RecordsToCombine().Count(), 1);
    EXPECT_TRUE(byName.RecordsToCombine().getSpirometryRecordReadOnly(0).Demographic().ID().isEmpty());
}

// Splitting undoes combining. Workplaces that differ would be lost in the combined header, and the
// opinion would carry a date prefix there, but the parts get both back as they were in the
// sources.
TEST_F(CombineAndSplit, SplitAtDiscontinuitiesGivesBackTheRecords)
{
    TAnalysisRecord& a = Record(Day1);
    TAnalysisRecord& b = Record(Day3);
    a.Demographic().SetWorkplace(QStringLiteral("Mill"));
    b.Demographic().SetWorkplace(QStringLiteral("Bakery"));
    b.patient.Editable().AddOpinion(QStringLiteral("dr"), QStringLiteral("Likely"), esProbable, At(4, 9, 0));
    b.patient.Editable().AddComment(
        At(3, 0, 0), At(3, 23, 0), QStringLiteral("dr"), QStringLiteral("Cold"), true);
    Combine();
    combiner.splitAtDiscontinuities();
    const TVaskDateRangeListReadOnly& ranges = combiner.SplitPoints();
    ASSERT_EQ(ranges.Count(), 2);
    // The first range ends a second before the inserted wake up at 06:00 and the second starts a
    // second after the inserted go to bed at 16:00. The inserted events thus fall in neither part.
    EXPECT_EQ(DateTimeToMSecs(ranges.getDateRangeReadOnly(0).EndDT()), DateTimeToMSecs(At(2, 5, 59, 59)));
    EXPECT_EQ(DateTimeToMSecs(ranges.getDateRangeReadOnly(1).StartDT()), DateTimeToMSecs(At(2, 16, 0, 1)));
    combiner.Split();
    const TSpirometryRecordListReadOnly& parts = combiner.Splut();
    ASSERT_EQ(parts.Count(), 2);
    ASSERT_EQ(combiner.SplutData().Count(), 2);
    EXPECT_TRUE(combiner.SplutData().getByIndex(0).DataValid());
    EXPECT_EQ(combiner.SplutData().getByIndex(0).DayCount(), 1);
    EXPECT_EQ(combiner.SplutData().getByIndex(1).DayCount(), 1);
    ASSERT_NE(combiner.CombinedData(), nullptr);
    EXPECT_TRUE(combiner.CombinedData()->DataValid());
    // Three days with the one in the gap, against one day in each part.
    EXPECT_EQ(combiner.CombinedData()->DayCount(), 3);
    EXPECT_TRUE(combiner.ValidCalculation());
    EXPECT_EQ(Describe(parts.getSpirometryRecordReadOnly(0).Timeline()), Describe(a.Patient().Timeline()));
    EXPECT_EQ(Describe(parts.getSpirometryRecordReadOnly(1).Timeline()), Describe(b.Patient().Timeline()));
    EXPECT_EQ(parts.getSpirometryRecordReadOnly(0).Demographic().Workplace(), QStringLiteral("Mill"));
    EXPECT_EQ(parts.getSpirometryRecordReadOnly(0).Opinions().Count(), 0);
    EXPECT_EQ(parts.getSpirometryRecordReadOnly(0).AllComments().Count(), 0);
    const TSpirometryRecordReadOnly& second = parts.getSpirometryRecordReadOnly(1);
    ASSERT_EQ(second.Opinions().Count(), 1);
    EXPECT_EQ(second.Opinions().getOpinionReadOnly(0).Opinion(), QStringLiteral("Likely"));
    ASSERT_EQ(second.AllComments().Count(), 1);
    EXPECT_TRUE(second.AllComments().getCommentReadOnly(0).ExcludeReadings());
}

// Dates can be given as one list of cuts or as lists of starts and ends.
TEST_F(CombineAndSplit, SplitAtDatesAndItsRefusals)
{
    TAnalysisRecord& a = Record(Day1);
    a.Demographic().SetWorkplace(QStringLiteral("Mill"));
    TAnalysisRecord& b = Record(Day3);
    b.Demographic().SetWorkplace(QStringLiteral("Bakery"));

    TCombineAndSplitRecords notCombined(nullptr);
    try {
        notCombined.Split({At(2, 0, 0)});
        ADD_FAILURE() << "no refusal";
    } catch (const ECombineAndSplitException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("No records to split."));
    }

    Combine();
    // The first cut falls between the inserted discontinuity at 07:00 and go to bed at 16:00. The
    // first part therefore loses the latter and is expected to close with a go to bed at 09:00,
    // which the combined record does not have.
    combiner.Split({At(2, 12, 0), At(5, 0, 0)});
    const TSpirometryRecordListReadOnly& parts = combiner.Splut();
    ASSERT_EQ(parts.Count(), 2);
    EXPECT_EQ(Describe(parts.getSpirometryRecordReadOnly(0).Timeline()),
        QStringList({"w 1 07:00", "r 1 08:00", "b 1 22:00", "w 2 06:00", "d 2 07:00", "b 2 09:00"}));
    EXPECT_EQ(parts.getSpirometryRecordReadOnly(0).Demographic().Workplace(), QStringLiteral("Mill"));
    EXPECT_EQ(parts.getSpirometryRecordReadOnly(1).Demographic().Workplace(), QStringLiteral("Bakery"));

    // The first span covers both records, so their workplaces are joined. The second starts and
    // ends at the same moment: it is accepted and gives an empty part whose analysis is valid but
    // has no days. parts still refers to the combiner's list, and its count of 2 shows that a new
    // split replaces the old one.
    combiner.Split({At(1, 0, 0), At(10, 0, 0)}, {At(20, 0, 0), At(10, 0, 0)});
    ASSERT_EQ(parts.Count(), 2);
    EXPECT_EQ(parts.getSpirometryRecordReadOnly(0).Demographic().Workplace(), QStringLiteral("Mill, Bakery"));
    EXPECT_EQ(parts.getSpirometryRecordReadOnly(1).Timeline().Count(), 0);
    ASSERT_EQ(combiner.SplutData().Count(), 2);
    EXPECT_TRUE(combiner.SplutData().getByIndex(1).DataValid());
    EXPECT_EQ(combiner.SplutData().getByIndex(1).DayCount(), 0);

    // Two starts with one end cannot be paired, which is a range error rather than a refusal to
    // split. An end before its start, below, is such a refusal.
    EXPECT_THROW(combiner.Split({At(1, 0, 0), At(2, 0, 0)}, {At(3, 0, 0)}), ERangeError);
    try {
        combiner.SplitRecord(At(3, 0, 0), At(2, 0, 0));
        ADD_FAILURE() << "no refusal";
    } catch (const ECombineAndSplitException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Invalid time span"));
    }
}

} // namespace
