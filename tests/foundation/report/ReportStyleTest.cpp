/*
 * Checks report styles, watermarks, pens, brushes and the factories of style-setting commands,
 * mostly by setting values and reading them back. Sheets have no styles to hand out until
 * CreateStyles has run, so the tests call it first, some of them twice to show that a second run
 * replaces the styles and does not add to them. Copies and refused changes are tested by reading
 * the original again afterwards. The largest test compares the default sheet, style by style, with
 * a table whose row number is the style number.
 */
#include "foundation/report/ReferenceDevice.h"
#include "foundation/report/ReportCommands.h"
#include "foundation/report/ReportExceptions.h"
#include "foundation/report/ReportStyleDefault.h"
#include "foundation/report/ReportWatermarks.h"

#include <gtest/gtest.h>

#include <QFontInfo>

namespace {

// A white image, as the tests look at its shape and not its content. With a side of 0, as in
// Bitmap(0, 50), QImage makes a null image and filling it does nothing.
QImage Bitmap(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// A sheet of two plain styles.
class TwoStyleSheet : public TVaskReportStyle
{
public:
    // This count and the number passed to AddStyles below have to change together, because nothing
    // here derives one from the other.
    int getStyleCount() const override { return TVaskReportStyle::getStyleCount() + 2; }
    void CreateStyles(int pixperinch) override
    {
        // The base runs first and the two styles are added after it. A test below calls this twice
        // and expects 2 styles, not 4, so the earlier ones must be gone before AddStyles.
        TVaskReportStyle::CreateStyles(pixperinch);
        AddStyles(2);
    }
};

} // namespace

// The measure is the longer side divided by the shorter, less 1, with a minus sign for upright
// shapes. So 400 x 100 gives 4 - 1 = 3, 100 x 400 gives -3 and a square gives 0, which puts wide
// and tall shapes at equal distances from the square.
TEST(ReportWatermarks, AspectMeasureIsSymmetricAndIgnoresEmptyBitmaps)
{
    const std::tuple<int, int, float> shapes[] = {
        {200, 100, 1.0f}, {100, 200, -1.0f}, {300, 300, 0.0f}, {400, 100, 3.0f}, {100, 400, -3.0f}};
    for (auto [width, height, measure] : shapes)
        EXPECT_FLOAT_EQ(TVaskReportWatermark(Bitmap(width, height)).AspectRatio(), measure)
            << width << "x" << height;

    TVaskReportWatermark watermark(Bitmap(200, 100));
    // An empty bitmap has no ratio to take, so it is ignored, and both the earlier image and its
    // measure stay.
    watermark.setWatermark(Bitmap(0, 50));
    EXPECT_EQ(watermark.Watermark().size(), QSize(200, 100));
    EXPECT_FLOAT_EQ(watermark.AspectRatio(), 1.0f);
}

// Page and watermark are compared by aspect measure, so their absolute sizes do not matter: a 210
// x 297 bitmap fits a 2100 x 2970 page exactly.
TEST(ReportWatermarks, BestWatermarkIsTheNearestShapeWithLaterOnesWinningTies)
{
    TVaskReportWatermarks marks;
    // With no watermarks at all the index is -1, which callers must check before using it with
    // getByIndex.
    EXPECT_EQ(marks.getBestWatermarkIndex(2100, 2970), -1);
    marks.setWatermarks(TVaskReportBitmaps{Bitmap(210, 297), Bitmap(297, 210)});
    // The page measures -(2970 / 2100 - 1), about -0.41. The upright bitmap has the same value,
    // while the other one has +0.41 and is about 0.83 away.
    EXPECT_EQ(marks.getBestWatermarkIndex(2100, 2970), 0);
    EXPECT_EQ(marks.getBestWatermarkIndex(2970, 2100), 1);
    // A page with a zero side has no shape, so the answer is -1 even though there are watermarks
    // to choose from.
    EXPECT_EQ(marks.getBestWatermarkIndex(0, 500), -1);
    EXPECT_EQ(marks.getBestWatermarkIndex(500, 0), -1);

    // Two equal shapes are equally near, and the later index wins.
    marks.setWatermarks(TVaskReportBitmaps{Bitmap(210, 297), Bitmap(210, 297)});
    EXPECT_EQ(marks.getBestWatermarkIndex(2100, 2970), 1);

    TVaskReportWatermarks copy;
    copy.Add(Bitmap(5, 5));
    // Setting from another list replaces the contents: the 5 x 5 bitmap is dropped, otherwise the
    // count would be 3.
    copy.setWatermarks(marks);
    EXPECT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.getByIndex(1)->Watermark().size(), QSize(210, 297));
}

TEST(ReportStyle, SetSizesRefusesStyleTypesAndChangesNothing)
{
    TwoStyleSheet sheet;
    sheet.CreateStyles(600);
    // A valid call with a different unit for each side, so that a mix-up of width and height would
    // show in the checks below.
    sheet.setSizes(1, 40, cmtMM10, 30, cmtPxls);
    // Each round has one bad type and one good one. The refusal has to come before either side is
    // stored, or the 7 or the 8 would replace the 40 or the 30.
    for (auto [widthType, heightType] : {std::pair{cmtStyle, cmtMM10}, std::pair{cmtMM10, cmtStyle}}) {
        try {
            sheet.setSizes(1, 7, widthType, 8, heightType);
            // FAIL returns from the whole test, so the sizes are compared just when the exception
            // was thrown.
            FAIL() << "cmtStyle accepted";
        } catch (const EBadMeasurementType& e) {
            EXPECT_EQ(e.Message(), "Cannot set size types of cmtStyle for the Style's size");
        }
        const TVaskReportSizes& sizes = sheet.getStyle(1).Sizes();
        EXPECT_EQ(sizes.Width, 40);
        EXPECT_EQ(sizes.WidthType, cmtMM10);
        EXPECT_EQ(sizes.Height, 30);
        EXPECT_EQ(sizes.HeightType, cmtPxls);
    }
}

// Changes one value in each part of the copy (font, colour, spacing, indentation, pen) and then
// reads the source. A part that was shared and not copied would show the new value there.
TEST(ReportStyle, CopyIsIndependentOfItsSource)
{
    TVaskReportStyleDefault sheet;
    sheet.CreateStyles(600);
    TVaskReportDrawerStyle copy;
    copy.Copy(sheet.getStyle(1));
    copy.TextStyle().Font.setPointSize(30);
    copy.TextStyle().FontColour = Qt::red;
    copy.Spacings().Above = 99;
    copy.Indentations().Left = 5;
    copy.Pen().setColor(Qt::blue);
    // These are the values CreateStyles gave style 1 of the default sheet, the same as in row 1 of
    // the large table further down.
    EXPECT_EQ(sheet.getStyle(1).TextStyle().Font.pointSize(), 16);
    EXPECT_EQ(sheet.getStyle(1).TextStyle().FontColour, QColor(Qt::black));
    EXPECT_EQ(sheet.getStyle(1).Spacings().Above, 50);
    EXPECT_EQ(sheet.getStyle(1).Indentations().Left, 0);
    EXPECT_EQ(sheet.getStyle(1).Pen().color(), QColor(Qt::black));
}

TEST(ReportStyle, BaseSheetIsEmptyAndOutOfRangeStylesRaiseTheListError)
{
    TVaskReportStyle base;
    base.CreateStyles(600);
    EXPECT_EQ(base.getStyleCount(), 0);
    EXPECT_EQ(base.Styles().Count(), 0);

    TwoStyleSheet sheet;
    sheet.CreateStyles(96);
    // Repeated on purpose: the count of 2 below shows that creating styles starts afresh.
    sheet.CreateStyles(96);
    EXPECT_EQ(sheet.Styles().Count(), 2);
    try {
        // Indexes run from 0 to count - 1, so 2 is the first one out of range, and the message
        // names that range.
        sheet.getStyle(2);
        FAIL() << "style 2 of 2 returned";
    } catch (const EVaskListException& e) {
        EXPECT_EQ(
            e.Message(), "TVaskReportDrawerStyleList item 2 is not available, possible range is 0 to 1");
    }
}

// A cosmetic pen keeps its width under any scaling of the painter. The one-pixel pen gets that,
// while the pen of width 3 scales with the drawing.
TEST(ReportStyle, PensOfOnePixelAreCosmeticAndClearBrushesDrawNothing)
{
    EXPECT_TRUE(MakeReportPen(Qt::black, 1, Qt::SolidLine).isCosmetic());
    EXPECT_FALSE(MakeReportPen(Qt::black, 3, Qt::SolidLine).isCosmetic());
    EXPECT_EQ(MakeReportPen(Qt::black, 1, Qt::NoPen).style(), Qt::NoPen);
    // Without a bitmap or a pattern the brush keeps the invalid colour it was given. The default
    // sheet test uses the same sign for styles that do not fill.
    const QBrush clear = MakeReportBrush(QImage(), QColor(), Qt::NoBrush);
    EXPECT_EQ(clear.style(), Qt::NoBrush);
    EXPECT_FALSE(clear.color().isValid());
    // The bitmap decides: the brush becomes a texture although a solid pattern and a colour were
    // passed too.
    const QBrush pattern = MakeReportBrush(Bitmap(8, 8), Qt::red, Qt::SolidPattern);
    EXPECT_EQ(pattern.style(), Qt::TexturePattern);
}

// What one default style should hold. The rows are written as plain positional lists, so moving a
// field here means moving a column of the table.
struct DefaultStyleCase
{
    int points;
    bool bold;
    bool italic;
    TVaskReportAlignment alignment;
    int indent;
    // Separate from the value: style 1 has an indent of 0 that is used, whereas style 0 has an
    // indent of 0 that is not.
    bool useIndent;
    // The order here is above, below, left, right, unlike CreateSetSpacings, which names left and
    // right first.
    int above, below, left, right;
    bool applyPageTop;
    bool greyPen;
    Qt::BrushStyle brush;
    // Has a meaning just for rows with a brush; for Qt::NoBrush the colour is expected to be
    // invalid instead.
    bool greyBrush;
    // One number for both width and height, in cmtMM10.
    int size;
};

TEST(ReportStyleDefault, AllTwentyEightStylesAt600Dpi)
{
    // clang-format off
    const DefaultStyleCase expected[] = {
        {10, false, false, craJustify, 0,   false, 20, 0,  20, 0,  false, false, Qt::NoBrush,      false, 10},
        {16, true,  false, craLeft,    0,   true,  50, 0,  0,  0,  false, false, Qt::NoBrush,      false, 20},
        {14, true,  false, craLeft,    120, true,  40, 0,  0,  0,  false, false, Qt::NoBrush,      false, 17},
        {13, true,  false, craLeft,    220, true,  35, 0,  0,  0,  false, false, Qt::NoBrush,      false, 15},
        {12, true,  false, craLeft,    300, true,  30, 0,  0,  0,  false, false, Qt::NoBrush,      false, 13},
        {11, true,  false, craLeft,    360, true,  25, 0,  0,  0,  false, false, Qt::NoBrush,      false, 12},
        {10, true,  false, craLeft,    410, true,  22, 0,  0,  0,  false, false, Qt::NoBrush,      false, 11},
        {10, true,  false, craLeft,    0,   false, 20, 0,  0,  0,  false, false, Qt::NoBrush,      false, 10},
        {10, false, true,  craLeft,    0,   false, 20, 0,  0,  0,  false, false, Qt::NoBrush,      false, 10},
        {8,  false, false, craLeft,    0,   false, 20, 0,  0,  0,  false, false, Qt::NoBrush,      false, 10},
        {10, false, false, craLeft,    0,   false, 10, 30, 0,  0,  false, false, Qt::SolidPattern, false, 10},
        {10, false, false, craLeft,    0,   false, 10, 40, 0,  0,  false, false, Qt::SolidPattern, false, 10},
        {10, false, false, craLeft,    0,   false, 10, 35, 0,  0,  false, false, Qt::SolidPattern, false, 10},
        {10, false, false, craLeft,    0,   false, 10, 30, 0,  0,  false, false, Qt::SolidPattern, false, 10},
        {10, false, false, craLeft,    0,   false, 10, 25, 0,  0,  false, false, Qt::SolidPattern, false, 10},
        {10, false, false, craLeft,    0,   false, 10, 22, 0,  0,  false, false, Qt::SolidPattern, false, 10},
        {10, false, false, craLeft,    0,   false, 20, 0,  20, 0,  false, false, Qt::NoBrush,      false, 10},
        {10, false, false, craLeft,    0,   false, 1,  1,  20, 20, false, false, Qt::NoBrush,      false, 10},
        {12, true,  false, craLeft,    0,   false, 1,  1,  20, 20, false, false, Qt::NoBrush,      false, 20},
        {11, true,  false, craLeft,    0,   false, 1,  1,  20, 20, false, false, Qt::NoBrush,      false, 17},
        {10, true,  false, craLeft,    0,   false, 1,  1,  20, 20, false, true,  Qt::SolidPattern, true,  15},
        {10, false, false, craLeft,    0,   false, 0,  0,  0,  0,  false, true,  Qt::SolidPattern, true,  10},
        {10, false, false, craLeft,    0,   false, 0,  0,  0,  0,  false, true,  Qt::SolidPattern, true,  3},
        {10, false, false, craLeft,    0,   false, 0,  0,  0,  0,  false, true,  Qt::SolidPattern, true,  1},
        {8,  false, false, craLeft,    0,   false, 0,  20, 0,  0,  false, false, Qt::NoBrush,      false, 10},
        {8,  false, false, craLeft,    0,   false, 20, 0,  0,  0,  true,  false, Qt::NoBrush,      false, 20},
        {10, false, false, craLeft,    0,   false, 0,  20, 0,  0,  false, false, Qt::SolidPattern, false, 10},
        {10, false, false, craLeft,    0,   false, 20, 0,  0,  0,  true,  false, Qt::SolidPattern, false, 20},
    };
    // clang-format on
    TVaskReportStyleDefault sheet;
    // Creates the sheet at another resolution first. The second call must replace these styles, or
    // there would be 56 of them and the first 28 would come from this call.
    sheet.CreateStyles(300);
    sheet.CreateStyles(600);
    // Both counts are asserted, since the loop below indexes the sheet and the table up to 27.
    ASSERT_EQ(sheet.getStyleCount(), 28);
    ASSERT_EQ(sheet.Styles().Count(), 28);
    const QColor grey(150, 150, 150);
    // On this device a 10 point font should come out at 10 x 600 / 72 = 83.3 pixels. QFontInfo
    // reports whole pixels, which is why the comparison below allows a difference of 1.
    const ReferenceDevice device(600, 600, 4960, 7016);
    for (int i = 0; i < 28; ++i) {
        SCOPED_TRACE(i);
        const DefaultStyleCase& row = expected[i];
        const TVaskReportDrawerStyle& style = sheet.getStyle(i);
        const TVaskReportTextStyle& text = style.TextStyle();
        EXPECT_EQ(text.Font.family(), "Arial");
        EXPECT_EQ(text.Font.pointSize(), row.points);
        EXPECT_EQ(text.Font.bold(), row.bold);
        EXPECT_EQ(text.Font.italic(), row.italic);
        EXPECT_EQ(text.FontColour, QColor(Qt::black));
        EXPECT_EQ(text.LineSpacing, 1);
        EXPECT_EQ(text.Alignment, row.alignment);
        // Point sizes come out at the device's resolution: size x 600 / 72.
        EXPECT_NEAR(QFontInfo(QFont(text.Font, &device)).pixelSize(), row.points * 600 / 72.0, 1.0);

        EXPECT_EQ(style.Indentations().Left, row.indent);
        EXPECT_EQ(style.Indentations().UseLeft, row.useIndent);
        EXPECT_EQ(style.Indentations().Top, 0);
        EXPECT_FALSE(style.Indentations().UseTop);

        const TVaskReportSpacings& spacings = style.Spacings();
        EXPECT_EQ(spacings.Above, row.above);
        EXPECT_EQ(spacings.Below, row.below);
        EXPECT_EQ(spacings.Left, row.left);
        EXPECT_EQ(spacings.Right, row.right);
        EXPECT_EQ(spacings.ApplyPageTop, row.applyPageTop);
        EXPECT_FALSE(spacings.ApplyPageLeft);
        EXPECT_FALSE(spacings.StrictPageRight);
        EXPECT_FALSE(spacings.StrictPageDown);

        EXPECT_EQ(style.Pen().color(), row.greyPen ? grey : QColor(Qt::black));
        EXPECT_EQ(style.Pen().style(), Qt::SolidLine);
        EXPECT_EQ(style.Pen().width(), 1);
        EXPECT_EQ(style.Brush().style(), row.brush);
        // A style without a brush must carry an invalid colour and not black, so the two cases are
        // checked differently.
        if (row.brush == Qt::NoBrush)
            EXPECT_FALSE(style.Brush().color().isValid());
        else
            EXPECT_EQ(style.Brush().color(), row.greyBrush ? grey : QColor(Qt::black));

        EXPECT_EQ(style.Sizes().Width, row.size);
        EXPECT_EQ(style.Sizes().Height, row.size);
        EXPECT_EQ(style.Sizes().WidthType, cmtMM10);
        EXPECT_EQ(style.Sizes().HeightType, cmtMM10);
        EXPECT_EQ(style.TableCellOptions(), TVaskReportTableCellOptions());
    }
}

TEST(ReportCommands, FactoriesBuildTheirCommandsInTheirOwnArgumentOrder)
{
    // Four different numbers show any swapped side, and two flags out of four show that each
    // reaches its own field while the others stay false.
    const auto spacings = CreateSetSpacings(
        {.left = 1, .right = 2, .above = 3, .below = 4}, spfApplyPageTop | spfStrictPageDown);
    EXPECT_EQ(spacings->Spacings().Left, 1);
    EXPECT_EQ(spacings->Spacings().Right, 2);
    EXPECT_EQ(spacings->Spacings().Above, 3);
    EXPECT_EQ(spacings->Spacings().Below, 4);
    EXPECT_FALSE(spacings->Spacings().ApplyPageLeft);
    EXPECT_TRUE(spacings->Spacings().ApplyPageTop);
    EXPECT_FALSE(spacings->Spacings().StrictPageRight);
    EXPECT_TRUE(spacings->Spacings().StrictPageDown);

    // The order is colour, line style, width, while MakeReportPen takes the width second.
    const auto pen = CreateSetPen(Qt::red, Qt::DashLine, 3);
    EXPECT_EQ(pen->Pen().color(), QColor(Qt::red));
    EXPECT_EQ(pen->Pen().style(), Qt::DashLine);
    EXPECT_EQ(pen->Pen().width(), 3);

    const auto brush = CreateSetBrush(Qt::green, Qt::SolidPattern);
    EXPECT_EQ(brush->Brush().color(), QColor(Qt::green));
    EXPECT_EQ(brush->Brush().style(), Qt::SolidPattern);

    // Filled by push_back because unique_ptrs cannot be copied out of an initializer list. The
    // vector is then moved, and the list command takes over the commands.
    std::vector<std::unique_ptr<TVaskReportCommandObject>> commands;
    commands.push_back(CreateSetStyle(3));
    commands.push_back(CreateSetTextAlignment(craRight));
    const auto list = CreateSetListOfCommands(std::move(commands));
    ASSERT_EQ(list->CommandList().Count(), 2);
    // The cast is to a reference, so a command of another type throws std::bad_cast and fails the
    // test.
    EXPECT_EQ(dynamic_cast<TVaskReportSetStyle&>(*list->CommandList().getByIndex(0)).sType(), 3);
}
