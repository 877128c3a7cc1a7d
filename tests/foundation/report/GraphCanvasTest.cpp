/*
 * Draws through a TGraphCanvas onto a small white image, a recording device or a picture, and then
 * checks pixels, recorded shapes or the canvas's own state. The image and picture tests that read
 * pixels mostly hold the painter in an inner scope, so that painting has ended before the result
 * is read. Pictures are first turned into an image by RenderPictureToImage. Expected values are
 * worked out from the coordinates passed in, so changing a coordinate means changing the checks
 * below it.
 */
#include "foundation/report/GraphCanvas.h"
#include "foundation/report/PictureImage.h"
#include "foundation/report/ReportPicture.h"
#include "tests/support/RecordingPaintDevice.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace {

QImage White(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage has undefined contents, so without the fill Ink could count leftover memory as
    // drawing.
    image.fill(Qt::white);
    return image;
}

bool IsBlack(const QImage& image, int x, int y)
{
    // An exact match: a grey pixel from a softened edge is neither black nor white to these
    // helpers.
    return image.pixel(x, y) == qRgb(0, 0, 0);
}

bool IsWhite(const QImage& image, int x, int y)
{
    return image.pixel(x, y) == qRgb(255, 255, 255);
}

// The smallest rectangle holding every pixel that is not white.
QRect Ink(const QImage& image)
{
    // Starts null, and uniting a null rectangle with a pixel gives just that pixel, so the origin
    // does not slip into the bounds. An all-white image returns the null rectangle.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!IsWhite(image, x, y))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

} // namespace

TEST(GraphCanvas, RectanglesHaveExclusiveRightAndBottomEdges)
{
    QImage image = White(20, 20);
    {
        QPainter painter(&image);
        TGraphCanvas canvas(painter);
        canvas.SetBrush(QBrush(Qt::red));
        canvas.Rectangle(2, 3, 8, 10);
    }
    // Outline on columns 2 and 7, rows 3 and 9; red inside; nothing at 8 or 10.
    EXPECT_TRUE(IsBlack(image, 2, 3));
    EXPECT_TRUE(IsBlack(image, 7, 9));
    EXPECT_TRUE(IsBlack(image, 7, 5));
    EXPECT_EQ(image.pixel(4, 6), qRgb(255, 0, 0));
    EXPECT_EQ(Ink(image), QRect(QPoint(2, 3), QPoint(7, 9)));

    QImage filled = White(20, 20);
    {
        QPainter painter(&filled);
        TGraphCanvas canvas(painter);
        canvas.SetBrush(QBrush(Qt::black));
        // QRect takes a size where Rectangle takes edges: 8 - 2 = 6 wide and 10 - 3 = 7 high, so
        // both calls must ink the same pixels.
        canvas.FillRect(QRect(2, 3, 6, 7));
    }
    EXPECT_EQ(Ink(filled), QRect(QPoint(2, 3), QPoint(7, 9)));
}

TEST(GraphCanvas, TextIsPlacedByTheTopLeftOfItsCell)
{
    TRecordingPaintDevice device(96);
    QPainter painter(&device);
    TGraphCanvas canvas(painter);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(20);
    canvas.SetFont(font);
    // Measured against the same device the text is drawn on, because font metrics depend on the
    // device's resolution.
    const int ascent = QFontMetrics(font, &device).ascent();
    canvas.TextOut(10, 30, QStringLiteral("Ag"));
    canvas.TextOutRotated90(50, 100, QStringLiteral("Up"));
    painter.end();

    const TRecordedShape* across = device.FindText(QStringLiteral("Ag"));
    ASSERT_NE(across, nullptr);
    // The recorded position is on the baseline, so the cell top of 30 moves down by the ascent
    // while x stays at 10.
    EXPECT_EQ(across->Position, QPointF(10, 30 + ascent));
    EXPECT_EQ(across->PixelSize, 20);
    EXPECT_NEAR(across->Rotation, 0, 1e-9);
    // Turned to read upwards: the baseline runs up the line x = 50 + ascent.
    const TRecordedShape* up = device.FindText(QStringLiteral("Up"));
    ASSERT_NE(up, nullptr);
    // After a turn of -90 degrees the text's downward direction points right on the page, so the
    // ascent is added to x and y keeps the value passed in.
    EXPECT_NEAR(up->Position.x(), 50 + ascent, 1e-9);
    EXPECT_NEAR(up->Position.y(), 100, 1e-9);
    EXPECT_NEAR(up->Rotation, -90, 1e-9);
    EXPECT_EQ(up->PixelSize, 20);
}

TEST(GraphCanvas, RotatedTextFillsFromXToXPlusItsHeightAndRunsUpwards)
{
    QImage image = White(200, 200);
    int height = 0;
    int width = 0;
    {
        QPainter painter(&image);
        TGraphCanvas canvas(painter);
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(30);
        canvas.SetFont(font);
        // Turned off so that a filled cell cannot count as ink and the bounds come from the glyphs
        // alone.
        canvas.SetBackgroundMode(false);
        height = canvas.TextHeight(QStringLiteral("HH"));
        width = canvas.TextWidth(QStringLiteral("HH"));
        canvas.TextOutRotated90(50, 150, QStringLiteral("HH"));
    }
    const QRect ink = Ink(image);
    EXPECT_GE(ink.left(), 50);
    // Turned upwards, the text's height runs right from x = 50 and its width runs up from y = 150.
    // These are limits and not exact edges, since glyphs need not fill their cell.
    EXPECT_LE(ink.right(), 50 + height);
    EXPECT_LE(ink.bottom(), 150);
    EXPECT_GE(ink.top(), 150 - width);
}

TEST(GraphCanvas, OpaqueTextPaintsItsCellWithTheBrushColour)
{
    for (const bool opaque : {true, false}) {
        QImage image = White(100, 50);
        {
            QPainter painter(&image);
            TGraphCanvas canvas(painter);
            canvas.SetBrush(QBrush(Qt::blue));
            // Must follow SetBrush, which sets the text's opacity itself: a solid brush set
            // afterwards would make the transparent case opaque again.
            canvas.SetBackgroundMode(opaque);
            canvas.TextOut(5, 5, QStringLiteral("i"));
        }
        // The pixel just inside the cell's top-left corner is background.
        EXPECT_EQ(image.pixel(5, 5), opaque ? qRgb(0, 0, 255) : qRgb(255, 255, 255)) << opaque;
    }
}

TEST(GraphCanvas, ClearBrushMakesTextTransparentAndSaveSlotBringsStateBack)
{
    QImage image = White(10, 10);
    QPainter painter(&image);
    TGraphCanvas canvas(painter);
    canvas.SetBrush(QBrush(Qt::NoBrush));
    EXPECT_FALSE(canvas.OpaqueText());
    canvas.SetBrush(QBrush(Qt::green));
    EXPECT_TRUE(canvas.OpaqueText());
    {
        // Everything changed below has to be undone when the guard goes out of scope. The clear
        // brush also switches opaque text off, so that flag is part of the state to restore.
        TGraphCanvasStateGuard guard(canvas);
        canvas.SetPen(QPen(Qt::red, 3));
        canvas.SetBrush(QBrush(Qt::NoBrush));
        canvas.SetFontColour(Qt::blue);
    }
    EXPECT_EQ(canvas.Pen().color(), QColor(Qt::black));
    EXPECT_EQ(canvas.Brush().color(), QColor(Qt::green));
    EXPECT_EQ(canvas.FontColour(), QColor(Qt::black));
    EXPECT_TRUE(canvas.OpaqueText());
    // The painter is checked as well as the canvas: if only the canvas's copy came back, the next
    // line would still be drawn in red.
    EXPECT_EQ(painter.pen().color(), QColor(Qt::black));
}

TEST(GraphCanvas, ClipLimitsDrawingForItsScopeOnly)
{
    QImage image = White(30, 30);
    {
        QPainter painter(&image);
        TGraphCanvas canvas(painter);
        canvas.SetBrush(QBrush(Qt::black));
        {
            // Covers columns 0 to 9, so the fill below must stop between pixels 9 and 10, although
            // it asks for 30 columns.
            TGraphCanvasClip clip(canvas, QRect(0, 0, 10, 10));
            canvas.FillRect(QRect(0, 0, 30, 5));
        }
        canvas.FillRect(QRect(0, 20, 30, 5));
    }
    EXPECT_TRUE(IsBlack(image, 9, 2));
    EXPECT_TRUE(IsWhite(image, 10, 2));
    EXPECT_TRUE(IsBlack(image, 29, 22));
}

TEST(GraphCanvas, ClipEndsWithItsScopeInARecordedPictureToo)
{
    // Played back onto an image, a picture kept the clip that ended with its
    // scope, so the legend drawn after a clipped plot vanished.
    TVaskReportPicture picture(96, 96, 30, 30);
    {
        QPainter painter(&picture);
        TGraphCanvas canvas(painter);
        canvas.SetPen(QPen(Qt::black));
        // Each line asks for the full width on a row of its own, so how far a row is inked tells
        // which clip was in force when it was drawn.
        const auto line = [&canvas](int y) {
            canvas.MoveTo(0, y);
            canvas.LineTo(30, y);
        };
        line(1);
        {
            TGraphCanvasClip clip(canvas, QRect(0, 0, 10, 30));
            {
                TGraphCanvasClip inner(canvas, QRect(0, 0, 5, 30));
                line(4);
            }
            line(8);
        }
        line(22);
    }
    const QImage image = RenderPictureToImage(picture);
    EXPECT_TRUE(IsBlack(image, 4, 4));
    EXPECT_TRUE(IsWhite(image, 6, 4)) << "the inner clip within the outer one";
    EXPECT_TRUE(IsBlack(image, 9, 8)) << "the outer clip again once the inner one ends";
    EXPECT_TRUE(IsWhite(image, 10, 8));
    EXPECT_TRUE(IsBlack(image, 29, 22)) << "no clip once the scope ends";
}

TEST(GraphCanvas, ThinPensStayOnePixelWideWhateverTheScale)
{
    QImage image = White(100, 100);
    {
        QPainter painter(&image);
        painter.scale(4, 4);
        TGraphCanvas canvas(painter);
        EXPECT_TRUE(canvas.Pen().isCosmetic());
        canvas.MoveTo(2, 10);
        canvas.LineTo(20, 10);
        // The pen position is kept in the canvas's own coordinates, untouched by the painter's
        // scale of 4.
        EXPECT_EQ(canvas.PenPos(), QPoint(20, 10));
    }
    int dark = 0;
    // The line lands at y = 10 * 4 = 40 and runs from x = 8 to 80, so column 40 crosses it well
    // away from its ends. A pen that scaled would darken about 4 rows instead of 1.
    for (int y = 30; y < 50; ++y)
        dark += qGray(image.pixel(40, y)) < 128 ? 1 : 0;
    EXPECT_EQ(dark, 1);
}

// A graph widens the canvas's own thin pen for a bold line: the bold line
// scales with the page (a preview shows a page at a quarter of its size) as
// it does on paper, where one picture pixel is one device pixel.
TEST(GraphCanvas, APenWidenedFromTheThinOneScalesWithThePage)
{
    QImage image = White(100, 100);
    {
        QPainter painter(&image);
        painter.scale(4, 4);
        TGraphCanvas canvas(painter);
        QPen bold = canvas.Pen();
        // QPen::setWidth leaves the cosmetic flag as it was, so the copy still carries it here;
        // SetPen has to drop it for the line to scale.
        bold.setWidth(3);
        canvas.SetPen(bold);
        EXPECT_FALSE(canvas.Pen().isCosmetic());
        canvas.MoveTo(2, 10);
        canvas.LineTo(20, 10);
    }
    int dark = 0;
    // The band is wider than in the thin pen's test, leaving room for 12 rows around y = 40.
    for (int y = 20; y < 60; ++y)
        dark += qGray(image.pixel(40, y)) < 128 ? 1 : 0;
    EXPECT_EQ(dark, 12) << "three picture pixels at four times the size";
}

TEST(GraphCanvas, ResolutionAndDefaultFontFollowTheDevice)
{
    for (const int dpi : {96, 600}) {
        TVaskReportPicture picture(dpi, dpi, 100, 100);
        QPainter painter(&picture);
        TGraphCanvas canvas(painter);
        EXPECT_EQ(canvas.PixelsPerInchX(), dpi);
        EXPECT_EQ(canvas.PixelsPerInchY(), dpi);
        // Eight points: 10.67 pixels at 96 dpi, 66.67 at 600.
        EXPECT_EQ(canvas.Font().pixelSize(), dpi == 96 ? 11 : 67);
        EXPECT_EQ(canvas.Font().family(), QStringLiteral("Arial"));
    }
}

TEST(PictureImage, RendersThePictureOneToOneOnWhite)
{
    TVaskReportPicture picture(600, 600, 50, 40);
    {
        QPainter painter(&picture);
        TGraphCanvas canvas(painter);
        canvas.SetBrush(QBrush(Qt::black));
        canvas.FillRect(QRect(10, 10, 20, 5));
    }
    const QImage image = RenderPictureToImage(picture);
    EXPECT_EQ(image.size(), QSize(50, 40));
    // The image takes over the picture's resolution, so one picture pixel stays one image pixel
    // instead of being scaled between two resolutions.
    EXPECT_EQ(image.logicalDpiX(), 600);
    EXPECT_EQ(Ink(image), QRect(10, 10, 20, 5));
}
