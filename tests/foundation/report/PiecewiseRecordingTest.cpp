#include "foundation/report/PiecewiseRecording.h"

#include "foundation/report/ReportPicture.h"
#include "tests/support/PicturePieces.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPainter>

#include <memory>

namespace {

constexpr int Dpi = 600;
constexpr int Width = 6000;
constexpr int Height = 900;

// A long graph's kinds of drawing, left to right and in passes as the daily
// graph draws: hatched day cells under a dotted line and a staircase, text
// on an opaque ground and rotated text, lines under a clip that spans
// many pieces and then dropped, wide lines and a circle.
void DrawLongGraph(QPainter& painter)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(60);
    painter.setFont(font);
    painter.setPen(QPen(QColor(0x80, 0x80, 0x00), 3));
    for (int x = 100; x < Width - 200; x += 118)
        for (int y = 100; y < 700; y += 59)
            painter.drawLine(x, y, x + 59, y + 59);
    QPen dotted(Qt::blue, 1, Qt::DotLine);
    dotted.setCosmetic(true);
    painter.setPen(dotted);
    for (int x = 100; x < Width - 318; x += 118)
        painter.drawLine(x + 59, 300 + (x % 7) * 10, x + 177, 300 + ((x + 118) % 7) * 10);
    painter.setPen(QPen(Qt::black, 1));
    QPolygon stairs;
    for (int x = 100; x < Width - 200; x += 118)
        stairs << QPoint(x, 500 - (x % 5) * 12) << QPoint(x + 118, 500 - (x % 5) * 12);
    painter.drawPolyline(stairs);

    // A see-through ground shows any fill made twice.
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(QColor(255, 255, 0, 128));
    painter.setBrush(Qt::white);
    for (int x = 150; x < Width - 300; x += 590)
        painter.drawText(QPointF(x + 0.5, 400.25), QStringLiteral("17"));
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.save();
    painter.translate(40, 650);
    painter.rotate(-90);
    painter.drawText(0, 0, QStringLiteral("PEF"));
    painter.restore();

    painter.save();
    painter.setClipRect(QRect(100, 720, Width - 400, 60));
    painter.setPen(QPen(Qt::darkGreen, 12));
    for (int x = 100; x < Width - 200; x += 118)
        painter.drawLine(x, 700, x + 118, 800);
    painter.setClipping(false);
    painter.restore();

    painter.setPen(QPen(Qt::black, 1, Qt::DashDotLine));
    painter.drawLine(100, 600, Width - 200, 600);
    painter.setPen(Qt::red);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRect(Width - 180, 100, 80, 80));
    painter.drawRect(QRect(0, 0, Width - 1, Height - 1));
}

std::unique_ptr<TVaskReportPicture> Drawn(bool inPieces)
{
    auto picture = std::make_unique<TVaskReportPicture>(Dpi, Dpi, Width, Height);
    if (inPieces) {
        TPiecewiseRecording recording(*picture);
        QPainter painter(&recording);
        DrawLongGraph(painter);
    } else {
        QPainter painter(picture.get());
        DrawLongGraph(painter);
    }
    return picture;
}

// The picture played onto white at a scale that leaves edges between
// pixels, antialiased, inside the clip when one is given (a clip plays
// through the forwarding of printed pages).
QImage Played(const QPicture& picture, const QRect& clip = QRect())
{
    QImage image(Width * 3 / 10, Height * 3 / 10, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(Dpi / 0.0254));
    image.setDotsPerMeterY(qRound(Dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(0.3, 0.3);
    if (!clip.isNull())
        painter.setClipRect(clip);
    playPicture(painter, QPoint(0, 0), picture);
    return image;
}

// The pixels in which the two images differ (all of them when their sizes do).
int Differing(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return count;
}

} // namespace

// Recorded in pieces, the drawing plays pixel for pixel as recorded in one:
// every piece starts from the state the drawing had there, opaque text is
// filled once, and a clip set before a piece began holds in it.
TEST(PiecewiseRecording, PlaysAsTheDrawingRecordedWhole)
{
    const std::unique_ptr<TVaskReportPicture> whole = Drawn(false);
    const std::unique_ptr<TVaskReportPicture> pieces = Drawn(true);
    ASSERT_TRUE(pieces->hasPieces());
    EXPECT_GT(PieceCount(*pieces), 20);
    for (const TVaskReportPicture::TLayer& layer : pieces->Layers()) {
        ASSERT_TRUE(layer.Bounds.has_value());
        // An inch across, but for a single call wider than that.
        EXPECT_TRUE(layer.Bounds->width() <= Dpi || layer.Bounds->width() >= Width - 400)
            << layer.Bounds->width();
    }
    EXPECT_EQ(Differing(Played(*pieces), Played(*whole)), 0);
    const QRect clip(200, 0, 900, Height);
    EXPECT_EQ(Differing(Played(*pieces, clip), Played(*whole, clip)), 0);
}

// Within an area, only the pieces that reach it are kept; played inside
// the area, they show what the whole shows there.
TEST(PiecewiseRecording, PictureWithinKeepsThePiecesThatReachTheArea)
{
    const std::unique_ptr<TVaskReportPicture> whole = Drawn(false);
    const std::unique_ptr<TVaskReportPicture> pieces = Drawn(true);
    const QRect area(2400, 0, 1200, Height);
    const std::shared_ptr<const QPicture> part = PictureWithin(*pieces, area);
    EXPECT_LT(PieceCount(*part), PieceCount(*pieces) / 2);
    EXPECT_GT(PieceCount(*part), 0);
    EXPECT_EQ(Differing(Played(*part, area), Played(*whole, area)), 0);

    // A picture laid over pieces keeps them in its layers, in their order.
    TVaskReportPicture graph(Dpi, Dpi, Width, Height);
    graph.addLayer(std::shared_ptr<const QPicture>(Drawn(true)));
    const std::shared_ptr<const QPicture> graphPart = PictureWithin(graph, area);
    EXPECT_EQ(PieceCount(*graphPart), PieceCount(*part));
    EXPECT_EQ(Differing(Played(*graphPart, area), Played(*whole, area)), 0);
}
