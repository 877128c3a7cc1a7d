/*
 * Checks the running statistics of a set of numbers against figures worked out independently. A
 * container hands out its accumulator for changing through Editable() and for reading through
 * Locked(); values go in by Update, Finalise derives the mean and the other summary figures, and
 * Initialise starts a new sample in the same object. Template helpers run the same script over the
 * floating-point and the integer accumulator, so both must agree on one set of expected numbers.
 * Later tests turn to rounding, integer overflow, the mode records, ownership in copies and lists,
 * and the text form written to a file.
 */
#include "foundation/core/Exceptions.h"
#include "foundation/core/ExtendedMaxMinMeanTotalSD.h"
#include "foundation/core/ExtendedMaxMinMeanTotalSDLists.h"
#include "foundation/core/IntegerMaxMinMeanTotalSD.h"
#include "foundation/core/IntegerMaxMinModeTotal.h"
#include "foundation/core/SampleStatistics.h"
#include "foundation/core/TextFile.h"
#include "tests/support/TempFolder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

// Values 2, 4, 4, 4, 5, 5, 7, 9. Reference figures from Python 3:
//   sd = statistics.stdev(v); sem = sd / math.sqrt(8); then 5 +/- k * sd or sem.
constexpr double kSD = 2.138089935299395; // sqrt(32 / 7)
constexpr double kSEM = 0.7559289460184544;

// Keeps the label beside the expected figure, so that a failure in the loop over the bounds says
// which one was wrong.
struct Bound
{
    const char* name;
    double expected;
};

// The expected figures hold only for the textbook sample with mean 5. Each bound is the mean plus
// or minus a factor times SEM or SD: the 95 % SEM bound is 5 + 1.96 * 0.755929 = 6.481621, and the
// 90 % SD bound is 5 + 1.645 * 2.138090 = 8.517158. The other factors are 1 for the plain SEM
// bounds, 2.57 for 99 % and 3.39 for 99.9 %.
template <class Accumulator> std::vector<std::pair<Bound, double>> BoundsOf(const Accumulator& a)
{
    // The casts bring the figures to double, so one vector can hold them whatever number type the
    // accumulator returns.
    return {
        {{"UpperSEM", 5.755928946018455}, static_cast<double>(a.UpperSEM())},
        {{"LowerSEM", 4.244071053981545}, static_cast<double>(a.LowerSEM())},
        {{"Upper95SEMNormal", 6.481620734196171}, static_cast<double>(a.Upper95SEMNormal())},
        {{"Lower95SEMNormal", 3.518379265803829}, static_cast<double>(a.Lower95SEMNormal())},
        {{"Upper99SEMNormal", 6.9427373912674275}, static_cast<double>(a.Upper99SEMNormal())},
        {{"Lower99SEMNormal", 3.0572626087325725}, static_cast<double>(a.Lower99SEMNormal())},
        {{"Upper999SEMNormal", 7.56259912700256}, static_cast<double>(a.Upper999SEMNormal())},
        {{"Lower999SEMNormal", 2.4374008729974395}, static_cast<double>(a.Lower999SEMNormal())},
        {{"Upper95SDNormal", 9.190656273186814}, static_cast<double>(a.Upper95SDNormal())},
        {{"Lower95SDNormal", 0.8093437268131858}, static_cast<double>(a.Lower95SDNormal())},
        {{"Upper90SDNormal", 8.517157943567504}, static_cast<double>(a.Upper90SDNormal())},
        {{"Lower90SDNormal", 1.482842056432495}, static_cast<double>(a.Lower90SDNormal())},
        {{"getValue(atU95CISDN)", 9.190656273186814}, static_cast<double>(a.getValue(atU95CISDN))},
        {{"getValue(atL95CISDN)", 0.8093437268131858}, static_cast<double>(a.getValue(atL95CISDN))},
        {{"getValue(atU95CISEMN)", 6.481620734196171}, static_cast<double>(a.getValue(atU95CISEMN))},
        {{"getValue(atL95CISEMN)", 3.518379265803829}, static_cast<double>(a.getValue(atL95CISEMN))},
        {{"getValue(atMin)", 2}, static_cast<double>(a.getValue(atMin))},
        {{"getValue(atMean)", 5}, static_cast<double>(a.getValue(atMean))},
        {{"getValue(atMax)", 9}, static_cast<double>(a.getValue(atMax))},
        {{"getValue(atCount)", 8}, static_cast<double>(a.getValue(atCount))},
        {{"getValue(atTotal)", 40}, static_cast<double>(a.getValue(atTotal))},
    };
}

// Takes a container type and the name its accumulator puts at the head of its error message. It
// needs the sample above, because BoundsOf compares against that sample's figures.
template <class Container> void CheckTextbookSample(const char* className)
{
    Container c;
    for (int v : {2, 4, 4, 4, 5, 5, 7, 9})
        c.Editable()->Update(v);
    EXPECT_EQ(c.Locked()->Mean(), 0) << "the mean is set by Finalise only";
    // The count is kept up by each Update and can be read before Finalise, unlike the mean.
    EXPECT_EQ(c.Locked()->Count(), 8);
    c.Editable()->Finalise();

    const auto* a = c.Locked();
    EXPECT_EQ(a->Min(), 2);
    EXPECT_EQ(a->Max(), 9);
    EXPECT_EQ(a->Total(), 40);
    EXPECT_EQ(a->Mean(), 5);
    // The squares add up to 232 and the total is 40, so the variance is (232 - 40 * 40 / 8) / 7 =
    // 32 / 7. The figure is compared with a tolerance because the root is not exact.
    EXPECT_NEAR(static_cast<double>(a->SD()), kSD, 1e-15);
    EXPECT_NEAR(static_cast<double>(a->SEM()), kSEM, 1e-15);
    // The tolerance is wider than for SD and SEM because the bounds are larger: doubles between 8
    // and 16 lie about 1.8e-15 apart, so 1e-15 would demand an exact match there.
    for (const auto& [bound, actual] : BoundsOf(*a))
        EXPECT_NEAR(actual, bound.expected, 1e-14) << className << " " << bound.name;

    // getValue refuses these two selectors, although the deviation itself can be read through
    // SD().
    for (TAggregateType at : {atMode, atSD}) {
        try {
            a->getValue(at);
            // Without this line a call that returns normally would let the test pass.
            ADD_FAILURE() << "no exception for " << int(at);
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QString::fromLatin1(className) + ": Unsupported aggregate type.");
        }
    }
}

// Runs one container through three rounds: no values, five values, then a single value after
// Initialise. The order matters, since the last round shows that nothing of the second is left.
template <class Container> void CheckEmptyOneAndReuse()
{
    Container c;
    // Finalising an empty sample has to avoid dividing by a count of 0, and it must replace the
    // extreme start values of Min and Max by 0.
    c.Editable()->Finalise();
    for (TAggregateType at : {atMin, atMean, atMax, atCount, atTotal, atU95CISDN, atL95CISEMN})
        EXPECT_EQ(c.Locked()->getValue(at), 0) << int(at);
    EXPECT_EQ(c.Locked()->SD(), 0);
    EXPECT_EQ(c.Locked()->SEM(), 0);

    for (int v : {10, 20, 30, 45, 3})
        c.Editable()->Update(v);
    c.Editable()->Finalise();
    // A spread above 0 here gives the zero checks of the next round their meaning.
    EXPECT_GT(c.Locked()->SD(), 0);

    // Had the old sample survived, Max would be 45 and Count 6 after the next Update. Min alone
    // would not show it, as -7 is below the old values anyway.
    c.Editable()->Initialise();
    c.Editable()->Update(-7);
    c.Editable()->Finalise();
    const auto* a = c.Locked();
    EXPECT_EQ(a->Count(), 1);
    EXPECT_EQ(a->Min(), -7);
    EXPECT_EQ(a->Max(), -7);
    EXPECT_EQ(a->Mean(), -7);
    EXPECT_EQ(a->SD(), 0);
    EXPECT_EQ(a->SEM(), 0);
    // With one value SD and SEM are 0, so every bound falls on the mean: -7 + 1.96 * 0 = -7.
    EXPECT_EQ(a->Upper95SDNormal(), -7);
    EXPECT_EQ(a->Lower999SEMNormal(), -7);
}

} // namespace

TEST(StatisticsAccumulators, TextbookSampleGivesMeanSDAndBounds)
{
    // The text names the accumulator, not the container, because that is how the exception message
    // begins.
    CheckTextbookSample<TExtendedMaxMinMeanTotalSDContainer>("TExtendedMaxMinMeanTotalSD");
    CheckTextbookSample<TIntegerMaxMinMeanTotalSDContainer>("TIntegerMaxMinMeanTotalSD");
}

TEST(StatisticsAccumulators, EmptySingleValueAndReuse)
{
    CheckEmptyOneAndReuse<TExtendedMaxMinMeanTotalSDContainer>();
    CheckEmptyOneAndReuse<TIntegerMaxMinMeanTotalSDContainer>();
}

TEST(StatisticsAccumulators, FloatingPointExtremesAndCoefficientOfVariance)
{
    TExtendedMaxMinMeanTotalSDContainer c;
    // A fresh accumulator starts Min at the largest finite value and Max at the most negative one,
    // so the first Update replaces both. Starting Max at 0 would give 0 for the negative sample
    // that follows.
    EXPECT_EQ(c.Locked()->Min(), std::numeric_limits<Extended>::max());
    EXPECT_EQ(c.Locked()->Max(), -std::numeric_limits<Extended>::max());
    for (Extended v : {-3.5L, -1.25L, -7.0L})
        c.Editable()->Update(v);
    c.Editable()->Finalise();
    EXPECT_EQ(c.Locked()->Max(), -1.25L);
    EXPECT_EQ(c.Locked()->Min(), -7.0L);
    // Python: statistics.stdev(v) / statistics.mean(v) for v = (-3.5, -1.25, -7)
    EXPECT_NEAR(static_cast<double>(c.Locked()->CoefficientOfVariance()), -0.7398016447112217, 1e-15);

    // The values -2 and 2 have mean 0 but a spread above 0. The coefficient divides by the mean,
    // so this case is answered with 0 instead of an infinite result.
    c.Editable()->Initialise();
    c.Editable()->Update(-2);
    c.Editable()->Update(2);
    c.Editable()->Finalise();
    EXPECT_EQ(c.Locked()->CoefficientOfVariance(), 0);

    // 0.1 has no exact binary form, so the sums of 1000 equal values carry rounding errors and the
    // variance may come out just below 0. Its root would then be NaN, which the isnan check rules
    // out.
    c.Editable()->Initialise();
    for (int i = 0; i < 1000; ++i)
        c.Editable()->Update(0.1L);
    c.Editable()->Finalise();
    EXPECT_FALSE(std::isnan(c.Locked()->SD()));
    EXPECT_LT(c.Locked()->SD(), 1e-9);
}

TEST(StatisticsAccumulators, NegativeVarianceFromRoundingGivesZeroSpread)
{
    // 3 values with total 3 and sum of squares just below 3: variance < 0.
    const TSpread spread = SampleSpread(3, 9, 2.9999999999L);
    // The second argument is the square of the total, 3 * 3 = 9. The sum of squared deviations is
    // then 2.9999999999 - 9 / 3 = -1e-10, whose root does not exist.
    EXPECT_EQ(spread.sd, 0);
    EXPECT_EQ(spread.sem, 0);
    // One value of 7 gives 49 - 49 / 1 = 0 over a divisor of 1 - 1 = 0; the result must be 0, not
    // NaN.
    EXPECT_EQ(SampleSpread(1, 49, 49).sd, 0);
}

TEST(StatisticsAccumulators, IntegerSquaresAreFormedWithoutOverflow)
{
    TIntegerMaxMinMeanTotalSDContainer c;
    // 46341 squared is 2147488281, just above the int32_t limit of 2147483647, while 46340 squared
    // still fits. The total of both values is far below the limit, so only the squaring is put to
    // the test.
    c.Editable()->Update(46341);
    c.Editable()->Update(46340);
    c.Editable()->Finalise();
    EXPECT_EQ(c.Locked()->Mean(), 46340.5L);
    EXPECT_NEAR(static_cast<double>(c.Locked()->SD()), 0.7071067811865476, 1e-12); // stdev([46341, 46340])

    // Here each square is small and the total of 50000 fits, but the square of the total,
    // 2500000000, is beyond int32_t.
    c.Editable()->Initialise();
    for (int i = 0; i < 100; ++i)
        c.Editable()->Update(500);
    c.Editable()->Finalise();
    EXPECT_EQ(c.Locked()->Total(), 50000);
    EXPECT_EQ(c.Locked()->Mean(), 500);
    EXPECT_EQ(c.Locked()->SD(), 0);

    // The largest magnitudes go in with opposite signs, so the total returns to 0 and does not
    // overflow. The mean is 0 and the variance is twice the square of 2147483647.
    c.Editable()->Initialise();
    c.Editable()->Update(2147483647);
    c.Editable()->Update(-2147483647);
    c.Editable()->Finalise();
    // sqrt(2) * 2147483647 and that over sqrt(2), by Python math.
    EXPECT_NEAR(static_cast<double>(c.Locked()->SD()), 3037000498.5618362, 1e-5);
    EXPECT_NEAR(static_cast<double>(c.Locked()->SEM()), 2147483647.0, 1e-5);
}

TEST(StatisticsAccumulators, IntegerTotalOverflowRaisesAfterMinAndMax)
{
    TIntegerMaxMinMeanTotalSDContainer c;
    c.Editable()->Update(2147483000);
    // The total would be 2147484000, which is 353 above the int32_t limit. Min and Max take the
    // value in before the total is checked, while Total and Count stay as they were, so code that
    // catches the exception finds extremes that include the refused value.
    EXPECT_THROW(c.Editable()->Update(1000), EIntOverflow);
    EXPECT_EQ(c.Locked()->Max(), 2147483000);
    EXPECT_EQ(c.Locked()->Min(), 1000);
    EXPECT_EQ(c.Locked()->Total(), 2147483000);
    EXPECT_EQ(c.Locked()->Count(), 1);
}

TEST(StatisticsAccumulators, CopyTakesOverEveryFigure)
{
    TExtendedMaxMinMeanTotalSDContainer source;
    for (int v : {2, 4, 4, 4, 5, 5, 7, 9})
        source.Editable()->Update(v);
    source.Editable()->Finalise();
    TExtendedMaxMinMeanTotalSDContainer copy;
    copy.Editable()->Copy(*source.Locked());
    // Resetting the source after the copy shows that the copy keeps figures of its own.
    source.Editable()->Initialise();

    // This pointer stays on the live accumulator, so the Update and Finalise further down are seen
    // through it as well.
    const auto* a = copy.Locked();
    EXPECT_EQ(a->Count(), 8);
    EXPECT_EQ(a->Min(), 2);
    EXPECT_EQ(a->Max(), 9);
    EXPECT_EQ(a->Total(), 40);
    EXPECT_EQ(a->Mean(), 5);
    EXPECT_NEAR(static_cast<double>(a->SD()), kSD, 1e-15);
    EXPECT_NEAR(static_cast<double>(a->SEM()), kSEM, 1e-15);
    // The sum of squares came along: one more value finalises correctly.
    // Python: statistics.stdev([2, 4, 4, 4, 5, 5, 7, 9, 14])
    copy.Editable()->Update(14);
    // The squares now add up to 232 + 196 = 428 and the total is 54, so the variance is (428 - 54
    // * 54 / 9) / 8 = 13, and SD is its root.
    copy.Editable()->Finalise();
    EXPECT_NEAR(static_cast<double>(a->SD()), 3.605551275463989, 1e-14);
}

// On a tie the value that came first wins: in 3, 5, 5, 3 both occur twice and the mode is 3. A
// higher count beats an earlier place, as 5, 3, 3, 5, 3 shows with mode 3.
TEST(StatisticsAccumulators, ModeIsTheFirstMostFrequentValue)
{
    const struct
    {
        std::vector<int32_t> values;
        int32_t mode;
        // Read in parallel with recordCounts. There is one record per distinct value, in order of
        // first appearance and not sorted, hence 5 before 3 in the second case.
        std::vector<int32_t> recordValues;
        std::vector<int32_t> recordCounts;
    } cases[] = {
        {{3, 5, 5, 3}, 3, {3, 5}, {2, 2}},
        {{5, 3, 3, 5, 3}, 3, {5, 3}, {2, 3}},
        {{7}, 7, {7}, {1}},
        {{-4, 9, -4}, -4, {-4, 9}, {2, 1}},
    };
    for (const auto& c : cases) {
        TIntegerMaxMinModeTotalContainer m;
        for (int32_t v : c.values)
            m.Editable()->Update(v);
        EXPECT_EQ(m.Locked()->Mode(), 0) << "the mode is set by Finalise only";
        m.Editable()->Finalise();
        const auto* a = m.Locked();
        EXPECT_EQ(a->Mode(), c.mode);
        // This has to stop the test on failure, because the loop below uses the record count to
        // index the expected vectors.
        ASSERT_EQ(a->RecordCount(), static_cast<int>(c.recordValues.size()));
        for (int i = 0; i < a->RecordCount(); ++i) {
            EXPECT_EQ(a->getValue(i), c.recordValues[i]);
            EXPECT_EQ(a->getCounts(i), c.recordCounts[i]);
        }
    }

    TIntegerMaxMinModeTotalContainer m;
    for (int32_t v : {3, 5, 5, 3})
        m.Editable()->Update(v);
    m.Editable()->Finalise();
    // The result is a fraction of the count, 2 of 4 values, and not a number out of 100.
    EXPECT_EQ(m.Locked()->Percentage(0), 0.5f);
    EXPECT_EQ(m.Locked()->Min(), 3);
    EXPECT_EQ(m.Locked()->Max(), 5);
    EXPECT_EQ(m.Locked()->Total(), 16);
    EXPECT_EQ(m.Locked()->Count(), 4);
    // Two distinct values give records 0 and 1, so index 2 is the first one outside.
    EXPECT_THROW(m.Locked()->getValue(2), EVaskListException);

    m.Editable()->Initialise();
    EXPECT_EQ(m.Locked()->RecordCount(), 0);
    m.Editable()->Finalise();
    EXPECT_EQ(m.Locked()->Max(), 0);
    EXPECT_EQ(m.Locked()->Min(), 0);
    EXPECT_EQ(m.Locked()->Mode(), 0);
}

TEST(StatisticsAccumulators, ModeCopyOwnsItsRecords)
{
    auto source = std::make_unique<TIntegerMaxMinModeTotalContainer>();
    for (int32_t v : {8, 6, 6, 9})
        source->Editable()->Update(v);
    source->Editable()->Finalise();
    TIntegerMaxMinModeTotalContainer copy;
    // The copy starts with a record of its own, which Copy must drop; otherwise four records would
    // be found below instead of three.
    copy.Editable()->Update(1);
    copy.Editable()->Copy(*source->Locked());
    // Destroying the source first means the reads below succeed only if the records were
    // duplicated.
    source.reset();

    const auto* a = copy.Locked();
    EXPECT_EQ(a->Mode(), 6);
    EXPECT_EQ(a->Count(), 4);
    EXPECT_EQ(a->Total(), 29);
    EXPECT_EQ(a->Min(), 6);
    EXPECT_EQ(a->Max(), 9);
    ASSERT_EQ(a->RecordCount(), 3);
    EXPECT_EQ(a->getValue(1), 6);
    EXPECT_EQ(a->getCounts(1), 2);

    // Copying from its own read-only accessor keeps the records.
    copy.Editable()->Copy(*copy.Locked());
    EXPECT_EQ(copy.Locked()->RecordCount(), 3);
}

TEST(StatisticsAccumulators, ModeRecordSortsCompareWithoutOverflow)
{
    // The smallest and largest int32_t stand in one list because their difference, 4294967295,
    // does not fit the type; a comparison by subtraction would get their order wrong.
    TIntegerModeRecList list;
    list.Add(new TIntegerModeRec(std::numeric_limits<int32_t>::min(), 5));
    list.Add(new TIntegerModeRec(std::numeric_limits<int32_t>::max(), 1));
    list.Add(new TIntegerModeRec(0, 7));
    list.Add(new TIntegerModeRec(12, 5));

    list.SortByValue();
    std::vector<int32_t> values;
    for (int i = 0; i < list.Count(); ++i)
        values.push_back(list.getByIndex(i)->value);
    EXPECT_EQ(values,
        (std::vector<int32_t>{
            std::numeric_limits<int32_t>::max(), 12, 0, std::numeric_limits<int32_t>::min()}));

    // Larger counts come first: 7, 5, 5, 1. The two records with count 5 keep the order the value
    // sort gave them, 12 before the minimum.
    list.SortByCount();
    values.clear();
    for (int i = 0; i < list.Count(); ++i)
        values.push_back(list.getByIndex(i)->value);
    EXPECT_EQ(values,
        (std::vector<int32_t>{
            0, 12, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}));
}

TEST(StatisticsAccumulators, ListCopyOwnsCopiesAndListOfListsShares)
{
    auto source = std::make_unique<TExtendedMaxMinMeanTotalSDListContainer>();
    for (const std::vector<int>& values : {std::vector<int>{1, 2, 3}, std::vector<int>{10, 30}}) {
        auto* acc = new TExtendedMaxMinMeanTotalSDContainer();
        for (int v : values)
            acc->Editable()->Update(v);
        acc->Editable()->Finalise();
        source->Editable()->Add(acc);
    }

    TExtendedMaxMinMeanTotalSDListContainer copy;
    // Switched off beforehand to show that Copy turns ownership on again, as the copied
    // accumulators belong to this list.
    copy.Editable()->SetFreeObjects(false);
    copy.Editable()->Copy(*source->Locked());
    EXPECT_TRUE(copy.Locked()->FreeObjects());
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_NE(copy.Locked()->getByIndex(0), source->Locked()->getByIndex(0));

    TExtendedMaxMinMeanTotalSDListOfLists lists;
    lists.Add(source.get());
    TExtendedMaxMinMeanTotalSDListOfLists shared;
    shared.Copy(lists);
    EXPECT_FALSE(shared.FreeObjects());
    EXPECT_EQ(shared.getByIndex(0), source.get());
    // The list holds a pointer that the unique_ptr owns, so it must give up freeing it, or the
    // object would be deleted twice. The shared copy already comes without ownership.
    lists.SetFreeObjects(false);

    // Both lists of lists still hold the old address after this, so only the deep copy is read
    // from here on.
    source.reset();
    EXPECT_EQ(copy.Locked()->getByIndex(0)->Mean(), 2);
    EXPECT_EQ(copy.Locked()->getByIndex(1)->Mean(), 20);
    EXPECT_EQ(copy.Locked()->getByIndex(1)->Max(), 30);
    EXPECT_NEAR(static_cast<double>(copy.Editable()->getByIndex(1)->SD()), 14.142135623730951,
        1e-14); // stdev([10, 30])
    EXPECT_NO_THROW(copy.CheckClasses());
    EXPECT_THROW(copy.Locked()->getByIndex(2), EVaskListException);
}

// Each figure has 15 significant digits and a four-digit exponent, with a space where a minus sign
// would stand, so the columns have equal width. Commas separate the figures.
TEST(StatisticsAccumulators, ToFileWritesMinMeanAndMaxWithoutLineEnd)
{
    const struct
    {
        std::vector<Extended> values;
        QByteArray expected;
    } cases[] = {
        {{1, 2, 3}, " 1.00000000000000E+0000, 2.00000000000000E+0000, 3.00000000000000E+0000"},
        // mean (-450 + 0.5) / 2 = -224.75
        {{-450, 0.5L}, "-4.50000000000000E+0002,-2.24750000000000E+0002, 5.00000000000000E-0001"},
    };
    for (const auto& c : cases) {
        TExtendedMaxMinMeanTotalSDContainer acc;
        for (Extended v : c.values)
            acc.Editable()->Update(v);
        acc.Editable()->Finalise();

        TempFolder folder;
        const QString path = folder.File(QStringLiteral("figures.txt"));
        TextFile file;
        OpenTextWrite(file, path);
        acc.Locked()->ToFile(file);
        // The file is closed before it is read back, so that the comparison sees the complete
        // output.
        CloseFile(file);

        QFile written(path);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(written.readAll(), c.expected);
    }
}
