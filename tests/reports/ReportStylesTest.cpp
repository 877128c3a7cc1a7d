/*
 * Compares the reports' style sheets with the default sheet, created at the same resolution. For
 * the patient report sheet, a table of changes drives a test that runs once per style index: an
 * aspect the table sets is checked against the table, and the other aspects against the default
 * sheet. The two graph report sheets get a lighter check in a loop, one on its fonts and the other
 * on its spacing above.
 */
#include "reports/ReportStyles.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// One style's expected differences. An empty optional or a false flag means that this aspect must
// equal the default sheet's.
struct TChange
{
    int style;
    std::optional<int> boldArialPoints;
    std::optional<TVaskReportSpacingAmounts> spacings;
    bool greyFill = false;
};

// The report sheet's changes to the default sheet.
const TChange Changes[] = {
    {0, {}, TVaskReportSpacingAmounts{.left = 15, .above = 15}},
    {1, 14, TVaskReportSpacingAmounts{.above = 30}},
    {2, 12, TVaskReportSpacingAmounts{.above = 20}},
    {7, {}, TVaskReportSpacingAmounts{.above = 15}},
    {10, {}, TVaskReportSpacingAmounts{.above = 15, .below = 5}},
    {11, {}, TVaskReportSpacingAmounts{.above = 15, .below = 5}},
    {16, {}, TVaskReportSpacingAmounts{.left = 15, .above = 15}},
    {17, {}, TVaskReportSpacingAmounts{.left = 20, .right = 20}},
    {19, 10, {}},
    {20, {}, {}, true},
};

// Returns a pointer into the static table, or null for a style without a row, such as 3. Callers
// must test for null before they read a field.
const TChange* ChangeOf(int style)
{
    for (const TChange& change : Changes)
        if (change.style == style)
            return &change;
    return nullptr;
}

} // namespace

class ReportStyleSheet : public ::testing::TestWithParam<int>
{ };

TEST_P(ReportStyleSheet, DiffersFromTheDefaultSheetOnlyWhereTheReportsNeedIt)
{
    const int i = GetParam();
    TVaskReportStyleDefault plain;
    TReportStyle report;
    plain.CreateStyles(600);
    report.CreateStyles(600);
    // The 28 must agree with the range of the test instances below, as the index goes straight
    // into getStyle.
    ASSERT_EQ(report.Styles().Count(), 28);
    const TVaskReportDrawerStyle& d = plain.getStyle(i);
    const TVaskReportDrawerStyle& r = report.getStyle(i);
    const TChange* change = ChangeOf(i);

    if (change && change->boldArialPoints) {
        EXPECT_EQ(r.TextStyle().Font.family(), QStringLiteral("Arial"));
        EXPECT_EQ(r.TextStyle().Font.pointSize(), *change->boldArialPoints);
        EXPECT_TRUE(r.TextStyle().Font.bold());
        EXPECT_EQ(r.TextStyle().Alignment, craLeft);
        EXPECT_EQ(r.TextStyle().LineSpacing, 1);
        EXPECT_EQ(r.TextStyle().FontColour, QColor(Qt::black));
    } else {
        EXPECT_EQ(r.TextStyle().Font, d.TextStyle().Font);
        EXPECT_EQ(r.TextStyle().Alignment, d.TextStyle().Alignment);
    }

    const TVaskReportSpacings& s = r.Spacings();
    // A row replaces the spacings as a whole. Style 1 names only above = 30, so its left, right
    // and below must be the struct's own defaults, whatever the default sheet has there.
    if (change && change->spacings) {
        EXPECT_EQ(s.Left, change->spacings->left);
        EXPECT_EQ(s.Right, change->spacings->right);
        EXPECT_EQ(s.Above, change->spacings->above);
        EXPECT_EQ(s.Below, change->spacings->below);
        EXPECT_FALSE(s.ApplyPageLeft || s.ApplyPageTop || s.StrictPageRight || s.StrictPageDown);
    } else {
        EXPECT_EQ(s.Left, d.Spacings().Left);
        EXPECT_EQ(s.Right, d.Spacings().Right);
        EXPECT_EQ(s.Above, d.Spacings().Above);
        EXPECT_EQ(s.Below, d.Spacings().Below);
        EXPECT_EQ(s.ApplyPageTop, d.Spacings().ApplyPageTop);
    }

    if (change && change->greyFill) {
        const QColor grey(0xBE, 0xBE, 0xBE);
        EXPECT_EQ(r.Brush().style(), Qt::SolidPattern);
        EXPECT_EQ(r.Brush().color(), grey);
        EXPECT_EQ(r.Pen().style(), Qt::SolidLine);
        EXPECT_EQ(r.Pen().color(), grey);
        EXPECT_EQ(r.Pen().width(), 1);
    } else {
        EXPECT_EQ(r.Brush(), d.Brush());
        EXPECT_EQ(r.Pen(), d.Pen());
    }
    // No row can change the height, so it must match for changed and unchanged styles alike.
    EXPECT_EQ(r.Sizes().Height, d.Sizes().Height);
}

// The end of Range is exclusive: this gives the indexes 0 to 27, one test each.
INSTANTIATE_TEST_SUITE_P(EveryStyle, ReportStyleSheet, ::testing::Range(0, 28));

TEST(TarvoStyleSheets, TheGraphReportSheetsAreTheDefaultSheet)
{
    TVaskReportStyleDefault plain;
    TMaxMinMeanStyle maxMinMean;
    TSerialStyle serial;
    plain.CreateStyles(96);
    maxMinMean.CreateStyles(96);
    serial.CreateStyles(96);
    // Checked before the loop, which takes its bound from the default sheet and indexes the other
    // sheets with it.
    ASSERT_EQ(maxMinMean.Styles().Count(), plain.Styles().Count());
    for (int i = 0; i < plain.Styles().Count(); ++i) {
        EXPECT_EQ(maxMinMean.getStyle(i).TextStyle().Font, plain.getStyle(i).TextStyle().Font) << i;
        EXPECT_EQ(serial.getStyle(i).Spacings().Above, plain.getStyle(i).Spacings().Above) << i;
    }
}
