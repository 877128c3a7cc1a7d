/*
 * Runs several workers' records through the workplace analysis and compares the pooled result,
 * calendar day by calendar day, with a table of expected numbers. The fixture builds the six
 * workers anew for each test; a test may add or drop workers and then calls Analyse, which hands
 * over the records and runs the analysis. The records added in two tests carry values well below
 * the others, so that a day of theirs pooled by mistake would upset the table. Further tests cover
 * an empty workplace, the seven measures and the progress calls.
 */
#include "analysis/AverageWorkplace.h"
#include "analysis/AnalysisWaitBar.h"
#include "foundation/core/DateTime.h"
#include "tests/support/Raised.h"
#include "tests/support/WorkplaceRecords.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>
#include <vector>

namespace {

// The six workers of tests/data/workplace/average_workplace_expected.py,
// 1 to 3 March 2024.
std::vector<std::unique_ptr<TAnalysisRecord>> SixWorkers()
{
    const QString from = QStringLiteral("09:00");
    const QString to = QStringLiteral("17:00");
    std::vector<std::unique_ptr<TAnalysisRecord>> workers;
    workers.push_back(WorkplaceWorker("A", 500,
        WorkplaceDay(1, 500, 500) + WorkplaceDay(2, 500, 480, from, to) + WorkplaceDay(3, 480, 460, from, to)
            + WorkplaceLastMorning(4, 460)));
    workers.push_back(WorkplaceWorker("B", 400,
        WorkplaceDay(1, 400, 400) + WorkplaceDay(2, 400, 380, from, to) + WorkplaceDay(3, 380, 390, from, to)
            + WorkplaceLastMorning(4, 390)));
    // The 0 leaves this worker out of the measures that need a predicted value, whose counts in
    // the table are one lower.
    workers.push_back(WorkplaceWorker("C", 0,
        WorkplaceDay(1, 600, 600) + WorkplaceDay(2, 600, 570, from, to) + WorkplaceDay(3, 570, 540, from, to)
            + WorkplaceLastMorning(4, 540)));
    // Awake from noon, a night shift from 22:00 on 1 March to 06:00 on 2
    // March with four readings in it, closed by waking at 14:00: its work's
    // middle, 02:00, dates it 2 March.
    workers.push_back(WorkplaceWorker("D", 450,
        QStringList{"w 1 12:00", "r 1 12:30 440", "s 1 22:00", "r 1 22:30 440", "r 2 01:00 440",
            "r 2 03:30 440", "r 2 05:30 440", "e 2 06:00", "b 2 07:00", "w 2 14:00", "r 2 14:30 440",
            "b 2 23:00"}
            + WorkplaceDay(3, 430, 430) + WorkplaceLastMorning(4, 430)));
    // Worker A's second record, whose first day has three readings.
    workers.push_back(WorkplaceWorker("A", 500,
        WorkplaceDay(1, 490, 490, {}, {}, true) + WorkplaceDay(2, 490, 490, from, to)
            + WorkplaceDay(3, 490, 470, from, QStringLiteral("13:00")) + WorkplaceLastMorning(4, 470)));
    // No day of this worker has four readings, so the record adds nothing to the table, yet it is
    // counted among the records used.
    workers.push_back(WorkplaceWorker("E", 500,
        WorkplaceDay(1, 500, 500, {}, {}, true) + WorkplaceDay(2, 500, 480, {}, {}, true)
            + WorkplaceDay(3, 480, 470, {}, {}, true) + WorkplaceLastMorning(4, 470)));
    return workers;
}

struct TPooledDay
{
    TAverageWorkplaceMeasureType measure;
    int day; // of March
    int count;
    Extended mean;
    // Mean hours at work of the same records, with 0 for a day off: on 3 March (8 + 8 + 8 + 0 + 4)
    // / 5 = 5.6.
    Extended hours;
};

// From average_workplace_expected.py.
const std::vector<TPooledDay>& ExpectedTable()
{
    // On 2 March the absolute values are 480, 380, 570, 440 and 490, mean 472. Against the
    // baselines 480, 390, 570, 435 and 480 the changes are 0, -10, 0, 5 and 10, mean 1; divided by
    // the falls 20, 10, 30, 5 and 10 they become 0, -1, 0, 1 and 1, mean 0.2.
    static const std::vector<TPooledDay> table{
        {awmAbsolute, 1, 3, 500, 0},
        {awmAbsolute, 2, 5, 472, 8},
        {awmAbsolute, 3, 5, 458, 5.6L},
        {awmPcntPredicted, 1, 2, 1, 0},
        {awmPcntPredicted, 2, 4, 0.966944444L, 8},
        {awmPcntPredicted, 3, 4, 0.947638889L, 5},
        {awmPcntBaseline, 1, 3, 1.039979757L, 0},
        {awmPcntBaseline, 2, 5, 1.001337312L, 8},
        {awmPcntBaseline, 3, 5, 0.974674834L, 5.6L},
        {awmChangeAbsolute, 1, 3, 20, 0},
        {awmChangeAbsolute, 2, 5, 1, 8},
        {awmChangeAbsolute, 3, 5, -13, 5.6L},
        {awmChangePcntPredicted, 1, 2, 0.0325L, 0},
        {awmChangePcntPredicted, 2, 4, 0.001527778L, 8},
        {awmChangePcntPredicted, 3, 4, -0.017777778L, 5},
        {awmChangePcntMax, 1, 3, 1, 0},
        {awmChangePcntMax, 2, 5, 0.2L, 8},
        {awmChangePcntMax, 3, 5, -0.8L, 5.6L},
        {awmChangePcntBaseline, 1, 3, 0.039979757L, 0},
        {awmChangePcntBaseline, 2, 5, 0.001337312L, 8},
        {awmChangePcntBaseline, 3, 5, -0.025325166L, 5.6L},
    };
    return table;
}

void ExpectTable(const TAverageWorkplace& workplace)
{
    const auto first = static_cast<int32_t>(EncodeDate(2024, 3, 1));
    for (const TPooledDay& row : ExpectedTable()) {
        SCOPED_TRACE(TAverageWorkplace::getMeasureName(row.measure).toStdString() + ", March "
            + std::to_string(row.day));
        const TAverageWorkplaceMeasure& measure = workplace.getMeasure(row.measure);
        // Entry 0 is the workplace's first date, so the index is the distance in days from it.
        const int i = first + row.day - 1 - workplace.iStartDate();
        EXPECT_EQ(measure.getValue(i).Count(), row.count);
        // The table is rounded to nine decimals, hence the tolerance.
        EXPECT_NEAR(measure.getValue(i).Mean(), row.mean, 1e-8);
        EXPECT_EQ(measure.getExposure(i).Count(), row.count);
        EXPECT_NEAR(measure.getExposure(i).Mean(), row.hours, 1e-8);
    }
}

class AverageWorkplaceTest : public ::testing::Test
{
protected:
    // Called once in a test, after workers has its final content.
    void Analyse()
    {
        for (const std::unique_ptr<TAnalysisRecord>& worker : workers)
            workplace.addRecord(worker->patient);
        workplace.Analyse(nullptr);
    }

    // Declared before workplace and so destroyed after it: the records outlive the analysis that
    // was given them.
    std::vector<std::unique_ptr<TAnalysisRecord>> workers = SixWorkers();
    TAverageWorkplace workplace;
};

} // namespace

TEST_F(AverageWorkplaceTest, PoolsEachMeasureByCalendarDay)
{
    Analyse();
    ASSERT_EQ(workplace.CountRecords(), 6);
    EXPECT_EQ(workplace.Excluded().Count(), 0);
    EXPECT_EQ(workplace.iStartDate(), static_cast<int32_t>(EncodeDate(2024, 3, 1)));
    // The morning of 4 March closes the records' last days.
    EXPECT_EQ(workplace.iEndDate(), static_cast<int32_t>(EncodeDate(2024, 3, 4)));
    // One entry for each date from 1 to 4 March; the last stays empty, as the closing morning adds
    // no pooled day.
    EXPECT_EQ(workplace.Measure().Count(), 4);
    ExpectTable(workplace);
    EXPECT_EQ(workplace.Measure().getValue(3).Count(), 0);
    // Only 2 and 3 March have four record-days: the mean of their means.
    const TAverageWorkplaceMeasure& absolute = workplace.getMeasure(awmAbsolute);
    EXPECT_EQ(absolute.MeanValues().Count(), 2);
    // (472 + 458) / 2 = 465; 1 March has only three records and stays out.
    EXPECT_NEAR(absolute.MeanValues().Mean(), 465, 1e-9);
}

TEST_F(AverageWorkplaceTest, BaselineAndMaximumFallOfEachRecord)
{
    Analyse();
    // The last worker has no day of four readings: baseline 0, and the
    // lowest mean's starting value gives the fall.
    const Extended baselines[] = {480, 390, 570, 435, 480, 0};
    // A baseline is the mean of the record's day means, as (500 + 480 + 460) / 3 = 480 for the
    // first worker; the fall is the baseline less the lowest of them, 480 - 460 = 20.
    const Extended falls[] = {20, 10, 30, 5, 10, -2147483648.0L};
    for (int r = 0; r < 6; ++r) {
        EXPECT_NEAR(workplace.Baseline(r), baselines[r], 1e-9) << r;
        EXPECT_NEAR(workplace.MaxDeviation(r), falls[r], 1e-9) << r;
    }
}

TEST_F(AverageWorkplaceTest, RecordsThatCannotBeInterpretedAsRecommendedAreExcluded)
{
    // The last marker is a waking, not going to bed: the events are out of
    // order and the wake-to-wake days cannot be made.
    workers.push_back(WorkplaceWorker("F", 500,
        WorkplaceDay(1, 300, 300) + WorkplaceDay(2, 300, 300) + WorkplaceDay(3, 300, 300)
            + QStringList{"w 4 07:00", "r 4 07:30 300"}));
    const TSpirometryRecordReadOnly& failing = workers.back()->Patient();
    // Noted before the analysis runs, for the comparison at the end of the test.
    const bool day = failing.Demographic().Interpretation().Day();
    const int items = failing.Timeline().Count();
    Analyse();
    ASSERT_EQ(workplace.Excluded().Count(), 1);
    // Addresses are compared: the list refers to the very record that was added, not to a copy.
    EXPECT_EQ(&workplace.Excluded().getSpirometryRecordReadOnly(0), &workers.back()->Patient());
    EXPECT_EQ(workplace.CountRecords(), 6);
    ExpectTable(workplace);
    // The record and its own settings are as they were.
    EXPECT_EQ(failing.Demographic().Interpretation().Day(), day);
    EXPECT_EQ(failing.Timeline().Count(), items);
}

TEST_F(AverageWorkplaceTest, DayDatedAfterTheLastItemIsSkipped)
{
    // Woken at 23:00 on 4 March, the last date of all records, with five
    // readings: the analysed day runs into 5 March, where its middle lies.
    workers.push_back(WorkplaceWorker("G", 500,
        WorkplaceDay(1, 200, 200, {}, {}, true) + WorkplaceDay(2, 200, 200, {}, {}, true)
            + WorkplaceDay(3, 200, 200, {}, {}, true)
            + QStringList{"w 4 23:00", "r 4 23:15 200", "r 4 23:30 200", "r 4 23:40 200", "r 4 23:50 200",
                "r 4 23:55 200", "b 4 23:59"}));
    Analyse();
    EXPECT_EQ(workplace.CountRecords(), 7);
    EXPECT_EQ(workplace.iEndDate(), static_cast<int32_t>(EncodeDate(2024, 3, 4)));
    // The skipped day would be entry 4, past the last entry 3, and must not be moved to 4 March
    // instead. The worker's other days have three readings and do not count either.
    EXPECT_EQ(workplace.Measure().getValue(3).Count(), 0);
    ExpectTable(workplace);
}

TEST(AverageWorkplace, NoRecordsGiveNoAggregateDays)
{
    TAverageWorkplace workplace;
    // Without records there are no dates to span, and the analysis still has to end normally.
    workplace.Analyse(nullptr);
    EXPECT_EQ(workplace.CountRecords(), 0);
    EXPECT_EQ(workplace.Measure().Count(), 0);
    EXPECT_EQ(workplace.Measure().MeanValues().Count(), 0);
}

TEST(AverageWorkplace, MeasuresInTheirOrderAndUnknownOnesRefused)
{
    const QStringList names{"Absolute Value", "Percent Predicted", "Percent of Baseline",
        "Absolute Change from baseline", "Change from baseline as percentage of predicted",
        "Change from baseline as percentage of maximum fall from baseline",
        "Change from baseline as percentage of baseline"};
    TAverageWorkplace workplace;
    for (int m = 0; m < AverageWorkplaceMeasureCount; ++m) {
        const auto type = static_cast<TAverageWorkplaceMeasureType>(m);
        EXPECT_EQ(TAverageWorkplace::getMeasureName(type), names[m]);
        workplace.selectMeasure(type);
        EXPECT_EQ(&workplace.Measure(), &workplace.getMeasure(type));
    }
    const auto& percent = workplace.getMeasure(awmPcntPredicted);
    EXPECT_EQ(percent.ValFmt(), "%.0f%");
    // The values are fractions, such as 0.966944444 in the table; the multiplier 100 makes them
    // percentages.
    EXPECT_EQ(percent.ValUnitMult(), 100);
    EXPECT_EQ(percent.OneY(), 5);
    EXPECT_EQ(percent.YTitle(), "Percent of predicted");

    // 7 is the first number after the seven measures, 0 to 6.
    const auto unknown = static_cast<TAverageWorkplaceMeasureType>(7);
    EXPECT_EQ(MessageOf<Exception>([&] { workplace.selectMeasure(unknown); }),
        "TAverageWorkplaceMeasure.selectMeasure: Unknown Measure Type");
    EXPECT_EQ(MessageOf<Exception>([&] { TAverageWorkplace::getMeasureName(unknown); }),
        "TAverageWorkplaceMeasure.getMeasureName: Unknown Measure Type");
}

namespace {

class TLoggingWaitBar : public IAnalysisWaitBar
{
public:
    explicit TLoggingWaitBar(QStringList& log)
        : FLog(log)
    { }
    void StartWait(int count) override { FLog << "start " + QString::number(count); }
    void StepIt() override { FLog << "step"; }
    void EndWait() override { FLog << "end"; }

private:
    // A reference to the test's own list, so the entries are still there once the bar object is
    // gone.
    QStringList& FLog;
};

} // namespace

TEST_F(AverageWorkplaceTest, WaitBarStepsOncePerUsedRecord)
{
    // Keeps workers A and B, hence the 2 after start and the two steps.
    workers.resize(2);
    QStringList log;
    // A named local, so it stays in place until Analyse has finished.
    const TScopedAnalysisWaitBar bar([&log] { return std::make_unique<TLoggingWaitBar>(log); });
    Analyse();
    EXPECT_EQ(log, QStringList({"start 2", "step", "step", "end"}));
}
