/*
 * Checks a mixed set of helpers: an integer grid, dialog answers, rectangle arithmetic, Excel
 * version texts, font fitting and bitmap drawing with raster operations. Errors are compared as
 * text through ErrorOf, which gives the exception's class and message. The drawing tests share one
 * small grey bitmap, paint it into a plain canvas and compare the pixels with a table of expected
 * blocks. The same comparison serves direct painting and the replay of a recorded picture, so both
 * routes are held to one result.
 */
#include "tests/support/Raised.h"

#include "foundation/core/CanvasHelpers.h"
#include "foundation/core/DialogReturnType.h"
#include "foundation/core/ExcelVersion.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/IntegerGrid.h"
#include "foundation/core/VaskSysUtils.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPicture>

#include <climits>
#include <functional>

namespace {

using Columns = std::vector<std::vector<int32_t>>;

// The cells as a list of columns.
Columns Cells(const TIntegerGrid& grid)
{
    // The columns are created before any cell is read, so a grid of height 0 still shows its width
    // as empty columns.
    Columns columns(static_cast<size_t>(grid.Width()));
    for (int x = 0; x < grid.Width(); ++x)
        for (int y = 0; y < grid.Height(); ++y)
            columns[static_cast<size_t>(x)].push_back(grid.getInteger(x, y));
    return columns;
}

} // namespace

TEST(SysUtilsTest, IntegerGridFillsColumnByColumn)
{
    const struct
    {
        std::vector<int32_t> values;
        Columns cells;
    } cases[] = {
        {{1, 2, 3, 4, 5, 6}, {{1, 2}, {3, 4}, {5, 6}}},
        {{1, 2, 3}, {{1, 2}, {3, 0}, {0, 0}}},
        {{1, 2, 3, 4, 5, 6, 7, 8}, {{1, 2}, {3, 4}, {5, 6}}},
        {{}, {{0, 0}, {0, 0}, {0, 0}}},
    };
    for (const auto& c : cases) {
        // The constructor takes the height first and then the width. Values run down each column,
        // so 1, 2 fill the first one; missing values become 0 and surplus ones are ignored.
        const TIntegerGrid grid(2, 3, c.values);
        EXPECT_EQ(grid.Width(), 3);
        EXPECT_EQ(grid.Height(), 2);
        EXPECT_EQ(Cells(grid), c.cells) << c.values.size() << " values";
    }
    EXPECT_EQ(Cells(TIntegerGrid(0, 2, {1, 2})), Columns({{}, {}}));
    EXPECT_EQ(Cells(TIntegerGrid()), Columns());
    EXPECT_THROW(TIntegerGrid(-1, 2, {}), ERangeError);
}

TEST(SysUtilsTest, IntegerGridResizeKeepsTheOverlap)
{
    TIntegerGrid grid(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    // The column with 7, 8, 9 is given up here and does not return when the width grows again; the
    // new column holds zeros.
    grid.SetWidth(2);
    EXPECT_EQ(Cells(grid), Columns({{1, 2, 3}, {4, 5, 6}}));
    grid.SetWidth(3);
    EXPECT_EQ(Cells(grid), Columns({{1, 2, 3}, {4, 5, 6}, {0, 0, 0}}));
    // The same holds for rows: shrinking to one row and growing to two turns 1, 2, 3 into 1, 0.
    grid.SetHeight(1);
    grid.SetHeight(2);
    EXPECT_EQ(Cells(grid), Columns({{1, 0}, {4, 0}, {0, 0}}));
    // Negative sizes are ignored here, whereas the constructor raises an error for them.
    grid.SetWidth(-1);
    grid.SetHeight(-5);
    EXPECT_EQ(Cells(grid), Columns({{1, 0}, {4, 0}, {0, 0}}));

    grid.setInteger(2, 1, 77);
    TIntegerGrid copy(1, 1, {5});
    // Copy takes over the size as well, so the 1 x 1 grid becomes 3 wide and 2 high. The change
    // made to the source afterwards must not reach it.
    copy.Copy(grid);
    grid.setInteger(0, 0, -1);
    EXPECT_EQ(Cells(copy), Columns({{1, 0}, {4, 0}, {0, 77}}));
}

TEST(SysUtilsTest, IntegerGridIndexesOutsideRaiseRangeError)
{
    TIntegerGrid grid(2, 3, {1, 2, 3, 4, 5, 6});
    const struct
    {
        std::function<void()> access;
        // Reading past the upper edge reports the coordinates, while a negative index or a write
        // outside gives the general range message.
        const char* error;
    } cases[] = {
        {[&] { grid.getInteger(3, 0); }, "ERangeError: TIntegerGrid: Out of bounds: 3, 0"},
        {[&] { grid.getInteger(0, 2); }, "ERangeError: TIntegerGrid: Out of bounds: 0, 2"},
        {[&] { grid.getInteger(-1, 0); }, "ERangeError: Range check error"},
        {[&] { grid.getInteger(0, -1); }, "ERangeError: Range check error"},
        {[&] { grid.setInteger(3, 0, 1); }, "ERangeError: Range check error"},
        {[&] { grid.setInteger(0, -1, 1); }, "ERangeError: Range check error"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorOf(c.access), c.error);
    // The refused writes must leave the cells as they were.
    EXPECT_EQ(Cells(grid), Columns({{1, 2}, {3, 4}, {5, 6}}));
}

TEST(SysUtilsTest, BasicReturnTypeDropsTheToAll)
{
    const std::pair<TDialogReturnType, TDialogReturnType> cases[] = {{rtYes, rtYes}, {rtNo, rtNo},
        {rtCancel, rtCancel}, {rtYesAll, rtYes}, {rtNoAll, rtNo}, {rtCancelAll, rtCancel}};
    for (const auto& [answer, basic] : cases)
        EXPECT_EQ(BasicReturnType(answer), basic) << int(answer);
}

TEST(SysUtilsTest, AspectRatioMeasuresDistanceFromSquare)
{
    const struct
    {
        int width, height;
        float ratio;
    } cases[] = {{200, 100, 1}, {100, 200, -1}, {100, 100, 0}, {300, 100, 2}, {100, 400, -3}, {3, 2, 0.5f}};
    // The ratio is the longer side over the shorter one minus 1, negative for upright shapes: 200
    // x 100 gives 1, 100 x 400 gives -(4 - 1) = -3, and a square gives 0.
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(AspectRatio(c.width, c.height), c.ratio) << c.width << "x" << c.height;
    // Either side may end up as the divisor, so a 0 in each position is tried.
    for (const auto& [w, h] : {std::pair{0, 10}, std::pair{10, 0}})
        EXPECT_EQ(ErrorOf([&] { AspectRatio(w, h); }),
            "Exception: Width or height 0 when trying to find aspect ratio.");
}

TEST(SysUtilsTest, MoveRectToKeepsTheSize)
{
    EXPECT_EQ(MoveRectTo(QRect(10, 20, 30, 40), 100, -200), QRect(100, -200, 30, 40));
    EXPECT_EQ(MoveRectTo(QRect(5, 5, 0, 0), 1, 2).size(), QSize(0, 0));
    // The right edge would lie at INT_MAX - 10 + 29, which is beyond int.
    EXPECT_THROW(MoveRectTo(QRect(0, 0, 30, 40), INT_MAX - 10, 0), EIntOverflow);
    // This rectangle is 4294967295 pixels wide, so its width overflows before it is moved at all.
    EXPECT_THROW(MoveRectTo(QRect(QPoint(INT_MIN, 0), QPoint(INT_MAX - 1, 5)), 0, 0), EIntOverflow);
}

TEST(SysUtilsTest, ExcelVersionTexts)
{
    EXPECT_EQ(ExcelVersionToText(0), "None");
    EXPECT_EQ(ExcelVersionToText(1), "Excel 97");
    EXPECT_EQ(ExcelVersionToText(7), "Unknown");
    EXPECT_EQ(TextToExcelVersion("Excel 97"), 1);
    // The text must match exactly, including case and trailing spaces. Anything unknown gives 0,
    // the same number that stands for None.
    for (const char* text : {"None", "", "excel 97", "Excel 97 ", "Unknown"})
        EXPECT_EQ(TextToExcelVersion(text), 0) << text;
}

namespace {

// Measures with a copy of the font, so the canvas keeps its own, and for the painter's device, so
// the widths belong to the surface that is drawn on.
int TextWidth(const QPainter& canvas, const QString& text, int pixelSize)
{
    QFont font = canvas.font();
    font.setPixelSize(pixelSize);
    return QFontMetrics(font, canvas.device()).horizontalAdvance(text);
}

} // namespace

// The result must be the largest size that fits: one pixel more is too wide.
TEST(SysUtilsTest, FitFontToWidthFindsTheLargestFittingSize)
{
    QImage image(400, 100, QImage::Format_RGB32);
    QPainter canvas(&image);
    const QString text = QStringLiteral("Peak flow 600 l/min");
    // The start sizes lie both below and above the fitting ones, so the search has to grow the
    // font in some cases and shrink it in others.
    for (const int start : {4, 13, 40, 300}) {
        for (const int maxWidth : {57, 150, 333}) {
            QFont font(QStringLiteral("Liberation Sans"));
            font.setPixelSize(start);
            canvas.setFont(font);
            FitFontToWidth(canvas, text, maxWidth);
            const int size = canvas.font().pixelSize();
            EXPECT_LE(TextWidth(canvas, text, size), maxWidth) << start << " " << maxWidth;
            EXPECT_GT(TextWidth(canvas, text, size + 1), maxWidth) << start << " " << maxWidth;
        }
    }

    // Qt reports a pixel size of -1 for a font set in points, so this start gives the search no
    // pixel size to begin from.
    QFont pointFont(QStringLiteral("Liberation Sans"), 12);
    canvas.setFont(pointFont);
    FitFontToWidth(canvas, text, 150);
    EXPECT_GT(TextWidth(canvas, text, canvas.font().pixelSize() + 1), 150);

    // No readable size fits into one pixel; the search must end at 1, the smallest pixel size
    // QFont accepts.
    FitFontToWidth(canvas, text, 1);
    EXPECT_EQ(canvas.font().pixelSize(), 1);

    QFont kept(QStringLiteral("Liberation Sans"));
    kept.setPixelSize(17);
    canvas.setFont(kept);
    // An empty text fits at any size, so there is no largest one and the font is left alone.
    FitFontToWidth(canvas, QString(), 5);
    EXPECT_EQ(canvas.font().pixelSize(), 17);
}

namespace {

// A 2 x 2 bitmap of greys: black, white / dark grey, light grey.
QImage GreyBitmap()
{
    QImage bitmap(2, 2, QImage::Format_RGB32);
    bitmap.setPixel(0, 0, qRgb(0, 0, 0));
    bitmap.setPixel(1, 0, qRgb(255, 255, 255));
    bitmap.setPixel(0, 1, qRgb(64, 64, 64));
    bitmap.setPixel(1, 1, qRgb(200, 200, 200));
    return bitmap;
}

// Six pixels a side leave a border of one pixel around the target, which shows when drawing spills
// over its edge.
QImage Canvas(QRgb colour)
{
    QImage image(6, 6, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The bitmap stretched twofold into (1, 1)-(4, 4) gives 2 x 2 blocks.
void ExpectStretchedBitmap(const QImage& image, const QRgb (&expected)[2][2], QRgb outside, int tolerance)
{
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            const bool inside = x >= 1 && x <= 4 && y >= 1 && y <= 4;
            // Integer division maps pixels 1 and 2 to index 0 and pixels 3 and 4 to index 1;
            // outside the target the background must be untouched.
            const QRgb want = inside ? expected[(y - 1) / 2][(x - 1) / 2] : outside;
            const QRgb got = image.pixel(x, y);
            EXPECT_NEAR(qRed(got), qRed(want), tolerance) << x << "," << y;
            EXPECT_NEAR(qGreen(got), qGreen(want), tolerance) << x << "," << y;
            EXPECT_NEAR(qBlue(got), qBlue(want), tolerance) << x << "," << y;
        }
    }
}

const QRgb White = qRgb(255, 255, 255);
const QRgb Black = qRgb(0, 0, 0);
const QRgb Red = qRgb(255, 0, 0);
// Indexed by row and then column, the reverse of the x, y order that setPixel takes.
const QRgb AsBitmap[2][2] = {{qRgb(0, 0, 0), White}, {qRgb(64, 64, 64), qRgb(200, 200, 200)}};
const QRgb AllBlack[2][2] = {{Black, Black}, {Black, Black}};

} // namespace

TEST(SysUtilsTest, StretchDrawBitmapAppliesTheRasterOperation)
{
    const struct
    {
        QRgb background;
        TRasterOp rop;
        // SRCAND keeps the bits set in both colours, so dark grey 64, 64, 64 on red 255, 0, 0
        // leaves 64, 0, 0. SRCPAINT joins the bits and gives 255, 64, 64, and SRCCOPY ignores the
        // background.
        QRgb expected[2][2];
    } cases[] = {
        {White, SRCAND, {{Black, White}, {qRgb(64, 64, 64), qRgb(200, 200, 200)}}},
        {Black, SRCAND, {{Black, Black}, {Black, Black}}},
        {Red, SRCAND, {{Black, Red}, {qRgb(64, 0, 0), qRgb(200, 0, 0)}}},
        {Red, SRCCOPY, {{Black, White}, {qRgb(64, 64, 64), qRgb(200, 200, 200)}}},
        {Red, SRCPAINT, {{Red, White}, {qRgb(255, 64, 64), qRgb(255, 200, 200)}}},
    };
    for (const auto& c : cases) {
        QImage image = Canvas(c.background);
        {
            QPainter canvas(&image);
            StretchDrawBitmap(canvas, QRect(1, 1, 4, 4), GreyBitmap(), c.rop);
            // The helper must put the composition mode back, or whatever is drawn next with this
            // painter would be combined in the same way.
            EXPECT_EQ(canvas.compositionMode(), QPainter::CompositionMode_SourceOver);
        }
        SCOPED_TRACE(c.rop);
        ExpectStretchedBitmap(image, c.expected, c.background, 0);
    }
}

TEST(SysUtilsTest, StretchDrawBitmapPartTakesTheSourceRectangle)
{
    QImage image = Canvas(White);
    {
        QPainter canvas(&image);
        // The source rectangle is the right column of the bitmap, one pixel wide and two high. It
        // is stretched fourfold across and twofold down, so each row shows a single grey.
        StretchDrawBitmapPart(canvas, QRect(1, 0, 1, 2), QRect(1, 1, 4, 4), SRCCOPY, GreyBitmap());
    }
    const QRgb rightColumn[2][2] = {{White, White}, {qRgb(200, 200, 200), qRgb(200, 200, 200)}};
    ExpectStretchedBitmap(image, rightColumn, White, 0);
}

// A picture keeps no raster operation for its replay on a printer or in a
// PDF: the AND watermark is recorded as a mask with the same effect.
TEST(SysUtilsTest, StretchDrawBitmapOnAPictureMasksInsteadOfAnd)
{
    QPicture picture;
    {
        QPainter recorder(&picture);
        StretchDrawBitmap(recorder, QRect(1, 1, 4, 4), GreyBitmap(), SRCAND);
        // SRCINVERT has no such substitute on a picture, so it is refused with its code as eight
        // hex digits.
        EXPECT_EQ(ErrorOf([&] { StretchDrawBitmap(recorder, QRect(1, 1, 4, 4), GreyBitmap(), SRCINVERT); }),
            "Exception: StretchDrawBitmap: raster operation 00660046 is not supported on this device.");
    }
    for (const auto& [background, expected] : {std::pair{White, &AsBitmap}, std::pair{Black, &AllBlack}}) {
        QImage image = Canvas(background);
        // Drawing a picture scales it by the ratio of the resolutions. The image therefore gets
        // the picture's dots per inch converted to dots per metre, for example 96 * 10000 / 254 =
        // 3779, so that a recorded pixel covers one image pixel.
        image.setDotsPerMeterX(picture.logicalDpiX() * 10000 / 254);
        image.setDotsPerMeterY(picture.logicalDpiY() * 10000 / 254);
        {
            QPainter replay(&image);
            replay.drawPicture(0, 0, picture);
        }
        // A tolerance of 1 allows for rounding when the mask is blended, where the direct drawing
        // above has to be exact.
        ExpectStretchedBitmap(image, *expected, background, 1);
    }
}

TEST(SysUtilsTest, StretchDrawBitmapRefusesUnknownOperations)
{
    QImage image = Canvas(White);
    QPainter canvas(&image);
    // A code the helper does not know raises an error instead of drawing something else, and the
    // wording differs from that for an operation the device cannot do.
    EXPECT_EQ(ErrorOf([&] { StretchDrawBitmap(canvas, QRect(0, 0, 2, 2), GreyBitmap(), 0x00BB0226); }),
        "Exception: StretchDrawBitmap: raster operation 00bb0226 is not supported by the program.");
}
