/*
 * Tests two pieces of record analysis: reducing a line to its confirmed troughs, and collecting
 * interpreted readings that lie outside a pair of limits. For the line, a helper turns plain
 * numbers into points, runs the simplifier and copies the kept points out. For the outliers, a
 * fixture builds interpreted readings, links them to measured ones where a status is given, and
 * submits each for checking as it is added, which is why the tests set the limits first.
 */
#include "analysis/ExtremeReadings.h"
#include "analysis/LineSimplification.h"
#include "record/SpirometryReading.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct TPoint
{
    Extended x, y;
    bool operator==(const TPoint&) const = default;
};

// The position in ys becomes x, so an expected trough of {2, 80} means the third value. The
// tolerance is set before SmoothLine runs, and the points are copied because the simplifier ends
// with the function.
std::vector<TPoint> Smooth(const std::vector<Extended>& ys, float tolerance)
{
    TVaskFloatPointListContainer line;
    for (size_t i = 0; i < ys.size(); ++i)
        line.Editable().Add(std::make_unique<TVaskFloatPointContainer>(static_cast<Extended>(i), ys[i]));
    TPeakTroughLineSimplification simplifier;
    simplifier.setTolerance(tolerance);
    simplifier.SmoothLine(line.Locked());
    std::vector<TPoint> out;
    for (int i = 0; i < simplifier.SmoothedLine().Count(); ++i)
        out.push_back({simplifier.SmoothedLine().getPointReadOnly(i).X(),
            simplifier.SmoothedLine().getPointReadOnly(i).Y()});
    return out;
}

// Readings of a record and the interpreted readings taken from them.
class TOutlierFixture
{
public:
    // A reading at day 45719 + i with the given value and check status; a
    // status of -1 makes a reading that the interpretation created.
    void Add(float value, int status)
    {
        // Worked out before the push below, so the first reading gets day 45719 and the fifth
        // 45723.
        const TDateTime dt = 45719 + static_cast<int>(interpreted.size());
        const TSpirometryReadingReadOnly* solar = nullptr;
        if (status >= 0) {
            measured.push_back(std::make_unique<TSpirometryReadingContainer>());
            measured.back()->Editable().SetDateTime(dt);
            measured.back()->Editable().SetStatus(static_cast<KDFReadingCommentStatus>(status));
            // This points to an object held by unique_ptr, so it stays valid when the vector grows
            // and moves its elements.
            solar = &measured.back()->Locked();
        }
        interpreted.push_back(std::make_unique<TSpirometryInterpretedReadingContainer>());
        interpreted.back()->Editable().SetDateTime(dt);
        interpreted.back()->Editable().SetReading(value);
        interpreted.back()->Editable().SetSolarReading(solar);
        outliers.CheckReading(interpreted.back().get());
    }

    std::vector<std::unique_ptr<TSpirometryReadingContainer>> measured;
    std::vector<std::unique_ptr<TSpirometryInterpretedReadingContainer>> interpreted;
    // Declared last and so destroyed first, while the readings it was given still exist.
    TTarvoExtremeReadings outliers;
};

} // namespace

TEST(PeakTroughLine, KeepsConfirmedTroughsOnly)
{
    struct TCase
    {
        const char* name;
        std::vector<Extended> ys;
        std::vector<TPoint> troughs;
    };
    // A trough needs a fall before it and a rise after it of at least the tolerance, here 10. The
    // sequence 100, 90, 100 has exactly 10 each way, 100, 91, 101 falls by only 9, and 100, 80, 85
    // rises by only 5.
    const std::vector<TCase> cases{
        {"empty", {}, {}},
        {"fall and rise of exactly the tolerance", {100, 90, 100}, {{1, 90}}},
        {"a fall just short of the tolerance", {100, 91, 101}, {}},
        {"a final trough without a rise", {100, 80, 85}, {}},
        {"the lowest point of a longer fall", {100, 90, 80, 85, 95}, {{2, 80}}},
        {"two troughs", {100, 80, 95, 70, 90}, {{1, 80}, {3, 70}}},
        {"a rise first, then a trough", {50, 70, 55, 65}, {{2, 55}}},
        {"a peak is not kept", {50, 70, 50}, {}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Smooth(c.ys, 10), c.troughs) << c.name;
}

TEST(OutlyingReadings, KeepsReadingsOutsideTheLimitsAndNavigates)
{
    TOutlierFixture f;
    f.outliers.setLimits(300, 500);
    EXPECT_EQ(f.outliers.NextReading(0), -1);
    for (float v : {300.0f, 299.0f, 400.0f, 500.0f, 501.0f})
        f.Add(v, rcsUnassigned);
    // The limits themselves count as inside: 300 and 500 are left out, while 299 on day 45720 and
    // 501 on day 45723 are kept.
    ASSERT_EQ(f.outliers.Count(), 2);
    EXPECT_EQ(f.outliers.getByIndex(0).Reading(), 299);
    EXPECT_EQ(f.outliers.getByIndex(1).Reading(), 501);
    // The search wants a date later than the one given, so 45720 passes over the reading of that
    // very day.
    EXPECT_EQ(f.outliers.NextReading(45719), 0);
    EXPECT_EQ(f.outliers.NextReading(45720), 1);
    // After the last one navigation wraps to the first.
    EXPECT_EQ(f.outliers.NextReading(45723), 0);
}

TEST(OutlyingReadings, StatusBreakdownAndStatement)
{
    struct TCase
    {
        const char* name;
        std::vector<int> statuses; // -1: created by the interpretation
        QString statement;
    };
    // Created and good readings alone give no statement, but they do count in the total once
    // another reading causes one: the 5 includes one of each.
    const std::vector<TCase> cases{
        {"none", {}, ""},
        {"all created or good", {-1, rcsOK, -1}, ""},
        {"one unchecked", {rcsUnassigned}, "There is one outlying reading."},
        {"five with two bad", {rcsNotOK, rcsUnassigned, rcsNotOK, rcsOK, -1},
            "There are 5 outlying readings (2 checked and bad quality)."},
        {"bad and suspect", {rcsNotOK, rcsSuspect, rcsSuspect},
            "There are 3 outlying readings (1 checked and bad quality, 2 checked and suspect)."},
    };
    for (const TCase& c : cases) {
        TOutlierFixture f;
        f.outliers.setLimits(300, 500);
        for (int s : c.statuses)
            f.Add(600, s);
        EXPECT_EQ(f.outliers.ConciseStatement(), c.statement) << c.name;
    }
    // The value 100 tests the lower limit, as 600 did the upper one.
    TOutlierFixture f;
    f.outliers.setLimits(300, 500);
    for (int s : std::vector<int>{-1, rcsUnassigned, rcsOK, rcsSuspect, rcsNotOK, rcsNotOK})
        f.Add(100, s);
    const auto b = f.outliers.StatusBreakdown();
    EXPECT_EQ(std::vector<int>({b.unchecked, b.good, b.suspect, b.bad, b.created}),
        std::vector<int>({1, 1, 1, 2, 1}));
}
