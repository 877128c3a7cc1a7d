#include "tests/support/ChildTestRun.h"
#include "tests/support/TempFolder.h"

#include "foundation/report/ReportPages.h"
#include "foundation/report/ReportPicture.h"
#include "foundation/report/ReportStyleDefault.h"
#include "tests/support/ChildProcesses.h"
#include "tests/support/RequireInstalled.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>

namespace {

// A real page of a 600-dpi device.
class PrinterLikePage : public TVaskReportPage
{
public:
    PrinterLikePage(int width, int height, const TVaskReportWatermarks& watermarks = TVaskReportWatermarks())
        : TVaskReportPage(watermarks, crmDrawing)
        , FDevice(600, 600, width, height)
    { }

    const ReferenceDevice& getReferenceDC() const override { return FDevice; }
    TVaskReportPageType getPageType() const override { return crptPrinter; }
    int remainingWidth(int x) const override { return FDevice.width() - x; }
    int remainingHeight(int y) const override { return FDevice.height() - y; }
    int percentageHeight(double percent) const override { return qRound(FDevice.height() * percent); }
    int percentageWidth(double percent) const override { return qRound(FDevice.width() * percent); }
    bool offPageWidth(int x, int offx) const override { return x + offx > FDevice.width(); }
    bool offPageHeight(int y, int offy) const override { return y + offy > FDevice.height(); }
    int getMetafileWidth() const override { return FDevice.width(); }
    int getMetafileHeight() const override { return FDevice.height(); }

private:
    ReferenceDevice FDevice;
};

QImage WhiteImage(int width, int height, int dpi)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    return image;
}

QImage Render(const QPicture& picture, int width, int height, int dpi)
{
    QImage image = WhiteImage(width, height, dpi);
    QPainter painter(&image);
    playPicture(painter, QPoint(0, 0), picture);
    return image;
}

// The smallest rectangle holding every pixel darker than the threshold.
QRect InkBounds(const QImage& image, int threshold = 128)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < threshold)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

TVaskReportTextStyle Arial10()
{
    TVaskReportStyleDefault sheet;
    sheet.CreateStyles(600);
    TVaskReportTextStyle text = sheet.getStyle(0).TextStyle();
    return text;
}

} // namespace

TEST(ReportPicture, TextKeepsItsMetricsThroughRepeatedReopening)
{
    const TVaskReportTextStyle text = Arial10();
    const ReferenceDevice device(600, 600, 1200, 300);
    const QFontMetrics metrics(text.Font, &device);
    const QString hello = QStringLiteral("Hello world");

    // The same text drawn straight onto a 600-dpi image is the reference.
    QImage direct = WhiteImage(1200, 300, 600);
    {
        QPainter painter(&direct);
        painter.setFont(text.Font);
        EXPECT_EQ(painter.fontMetrics().horizontalAdvance(hello), metrics.horizontalAdvance(hello));
        painter.drawText(100, 50 + painter.fontMetrics().ascent(), hello);
    }
    const QRect expected = InkBounds(direct);
    ASSERT_TRUE(expected.isValid());
    EXPECT_LE(expected.width(), metrics.horizontalAdvance(hello));
    EXPECT_GT(expected.width(), metrics.horizontalAdvance(hello) * 9 / 10);

    TVaskReportPages grid;
    grid.PageCacher().setMaxCacheSize(3);
    TVaskReportPage& page = grid.addPage(0, 0, std::make_unique<PrinterLikePage>(1200, 300));
    for (int x = 1; x <= 3; ++x)
        grid.addPage(x, 0, std::make_unique<PrinterLikePage>(1200, 300));
    TVaskReportDrawerStyle style;
    style.TextStyle() = text;
    style.Brush() = QBrush(Qt::NoBrush);
    grid.activatePage(page, style);
    // The most recent page keeps its canvas as it is; the style goes on by hand.
    page.setStyle(style);
    EXPECT_EQ(page.TextSize(hello).width(), metrics.horizontalAdvance(hello));
    EXPECT_EQ(page.TextSize(hello).height(), metrics.height());
    EXPECT_EQ(page.FontHeight(), 83);
    page.TextOut(100, 50, 0, 0, hello);

    QImage afterOne;
    for (int reopening = 1; reopening <= 3; ++reopening) {
        for (int x = 1; x <= 3; ++x)
            grid.activatePage(x, 0, style);
        ASSERT_EQ(page.PageMode(), crpmCanvasInactive);
        grid.activatePage(page, style);
        EXPECT_EQ(page.TextSize(hello).width(), metrics.horizontalAdvance(hello)) << reopening;
        page.DeactivateCanvas();
        const QImage replayed = Render(*page.Metafile(), 1200, 300, 600);
        const QRect ink = InkBounds(replayed);
        EXPECT_NEAR(ink.left(), expected.left(), 2) << reopening;
        EXPECT_NEAR(ink.right(), expected.right(), 2) << reopening;
        EXPECT_NEAR(ink.top(), expected.top(), 2) << reopening;
        EXPECT_NEAR(ink.bottom(), expected.bottom(), 2) << reopening;
        if (reopening == 1)
            afterOne = replayed;
        else
            EXPECT_EQ(replayed, afterOne) << "re-opening " << reopening << " changed the page";
    }
}

TEST(ReportPicture, RectanglesCoverExactlyTheirBoxAndTextFillsWithTheBrush)
{
    PrinterLikePage page(200, 100);
    page.ActivateCanvas();
    TVaskReportDrawerStyle style;
    style.Brush() = QBrush(Qt::NoBrush);
    page.setStyle(style);
    page.Rectangle(10, 20, 30, 40);
    page.DeactivateCanvas();
    EXPECT_EQ(InkBounds(Render(*page.Metafile(), 200, 100, 600)), QRect(10, 20, 30, 40));

    // A solid brush fills the text cell, as the heading bars rely on.
    PrinterLikePage filled(600, 200);
    filled.ActivateCanvas();
    style.TextStyle() = Arial10();
    style.TextStyle().FontColour = Qt::white;
    style.Brush() = QBrush(Qt::black);
    filled.setStyle(style);
    const QSize size = filled.TextSize(QStringLiteral("Bar"));
    filled.TextOut(50, 40, 0, 0, QStringLiteral("Bar"));
    filled.DeactivateCanvas();
    const QImage image = Render(*filled.Metafile(), 600, 200, 600);
    EXPECT_EQ(qGray(image.pixel(51, 41)), 0);
    EXPECT_EQ(qGray(image.pixel(50 + size.width() - 2, 40 + size.height() - 2)), 0);
    EXPECT_EQ(qGray(image.pixel(50 + size.width() + 3, 40 + size.height() / 2)), 255);
}

TEST(ReportPicture, PlaybackKeepsPhysicalSizeOnOtherResolutions)
{
    PrinterLikePage page(600, 600);
    page.ActivateCanvas();
    TVaskReportDrawerStyle style;
    style.Brush() = QBrush(Qt::black);
    page.setStyle(style);
    page.Rectangle(0, 0, 300, 300);
    page.DeactivateCanvas();
    // On a device of the same resolution one pixel stays one pixel, whatever
    // resolution Qt assumes for pictures by default.
    for (int dpi : {96, 300, 600, 1200})
        EXPECT_EQ(InkBounds(Render(*page.Metafile(), 600, 600, dpi)), QRect(0, 0, 300, 300)) << dpi;
}

namespace {

// A page whose lower half is black, with a grey-and-white watermark over all.
std::unique_ptr<PrinterLikePage> WatermarkedPage()
{
    QImage mark(2, 1, QImage::Format_RGB32);
    mark.setPixel(0, 0, qRgb(128, 128, 128));
    mark.setPixel(1, 0, qRgb(255, 255, 255));
    TVaskReportWatermarks marks;
    marks.Add(mark);
    auto page = std::make_unique<PrinterLikePage>(400, 200, marks);
    page->ActivateCanvas();
    TVaskReportDrawerStyle style;
    style.Brush() = QBrush(Qt::black);
    page->setStyle(style);
    page->Rectangle(0, 100, 400, 100);
    page->drawWatermark();
    page->DeactivateCanvas();
    return page;
}

void ExpectAndDarkening(const QImage& image)
{
    // Left half grey over white, grey AND black is black; the right half is
    // white in the watermark and leaves the page as it was.
    EXPECT_NEAR(qGray(image.pixel(100, 50)), 128, 3);
    EXPECT_LE(qGray(image.pixel(100, 150)), 3);
    EXPECT_GE(qGray(image.pixel(300, 50)), 252);
    EXPECT_LE(qGray(image.pixel(300, 150)), 3);
}

} // namespace

TEST(ReportPicture, WatermarkDarkensThePageInAnImage)
{
    const auto page = WatermarkedPage();
    const QImage image = Render(*page->Metafile(), 400, 200, 600);
    ExpectAndDarkening(image);
    TempFolder folder;
    EXPECT_TRUE(image.save(folder.Path() + QStringLiteral("/watermark.png")));
}

// The PDF is written by a child run of this test program.
TEST(ReportPicture, WatermarkDarkensThePageInAPdf)
{
    REQUIRE_CHILD_PROCESSES();
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    REQUIRE_INSTALLED(!pdftoppm.isEmpty(), "pdftoppm", "poppler-utils");
    TempFolder folder;
    const QString pdf = folder.Path() + QStringLiteral("/watermark.pdf");
    ASSERT_TRUE(RunChildTest(QStringLiteral("ReportPictureChild.DISABLED_WritesTheWatermarkPdf"),
        QStringLiteral("TARVO_WATERMARK_PDF"), pdf));

    QProcess render;
    render.start(pdftoppm,
        {QStringLiteral("-r"), QStringLiteral("600"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
            pdf, folder.Path() + QStringLiteral("/out")});
    ASSERT_TRUE(render.waitForFinished(60000));
    ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
    const QImage image(folder.Path() + QStringLiteral("/out.png"));
    ASSERT_FALSE(image.isNull());
    ExpectAndDarkening(image);
}

// Run only as the child of ReportPicture.WatermarkDarkensThePageInAPdf.
TEST(ReportPictureChild, DISABLED_WritesTheWatermarkPdf)
{
    const QString pdf = qEnvironmentVariable("TARVO_WATERMARK_PDF");
    ASSERT_FALSE(pdf.isEmpty());
    const auto page = WatermarkedPage();
    QPdfWriter writer(pdf);
    writer.setResolution(600);
    writer.setPageSize(QPageSize(QSizeF(400.0 / 600, 200.0 / 600), QPageSize::Inch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    playPicture(painter, QPoint(0, 0), *page->Metafile());
}

namespace {

// Opens the page's canvas, draws one box filled with the brush, and closes it.
void DrawBoxInOneOpening(TVaskReportPage& page, const QBrush& brush, const QRect& box)
{
    TVaskReportDrawerStyle style;
    style.Brush() = brush;
    page.ActivateCanvas();
    page.setStyle(style);
    page.Rectangle(box.x(), box.y(), box.width(), box.height());
    page.DeactivateCanvas();
}

} // namespace

TEST(ReportPicture, AReopenedPageKeepsWhatWasDrawnBeneathWhatFollows)
{
    PrinterLikePage page(300, 100);
    DrawBoxInOneOpening(page, Qt::black, QRect(10, 10, 50, 50));
    DrawBoxInOneOpening(page, Qt::gray, QRect(40, 40, 50, 50));
    const QImage image = Render(*page.Metafile(), 300, 100, 600);
    EXPECT_EQ(qGray(image.pixel(20, 20)), 0);
    EXPECT_EQ(image.pixel(50, 50), QColor(Qt::gray).rgb()) << "the later drawing lies on top";
    EXPECT_EQ(qGray(image.pixel(89, 70)), 0) << "outline of the later box";
    EXPECT_EQ(qGray(image.pixel(200, 50)), 255);
}

namespace {

// A 200 x 100 graph at 600 dpi: a grey square on its left, a word on its right.
std::unique_ptr<TVaskReportPicture> GraphPicture()
{
    auto graph = std::make_unique<TVaskReportPicture>(600, 600, 200, 100);
    QPainter painter(graph.get());
    painter.fillRect(QRect(0, 0, 100, 100), Qt::gray);
    painter.setFont(Arial10().Font);
    painter.drawText(110, 20 + painter.fontMetrics().ascent(), QStringLiteral("Hi"));
    return graph;
}

} // namespace

TEST(ReportPicture, AGraphicLiesBetweenWhatCameBeforeAndAfterAsItWasRecorded)
{
    const auto graph = GraphPicture();
    PrinterLikePage page(400, 200);
    TVaskReportDrawerStyle style;
    style.Brush() = QBrush(Qt::black);
    page.ActivateCanvas();
    page.setStyle(style);
    page.Rectangle(0, 0, 60, 60);
    page.DrawGraphic(50, 50, *graph);
    // No style between: the canvas keeps its black brush across the graphic.
    page.Rectangle(120, 120, 20, 20);
    page.DeactivateCanvas();
    EXPECT_FALSE(page.CanvasEmpty());

    const QImage image = Render(*page.Metafile(), 400, 200, 600);
    EXPECT_EQ(qGray(image.pixel(20, 20)), 0) << "drawn before the graphic";
    EXPECT_EQ(image.pixel(55, 55), QColor(Qt::gray).rgb()) << "the graphic lies over what came before";
    EXPECT_EQ(qGray(image.pixel(130, 130)), 0) << "what follows lies over the graphic, in the same brush";
    EXPECT_EQ(image.pixel(145, 145), QColor(Qt::gray).rgb());

    // The word is where the graph alone, played at the same place, puts it.
    QImage alone = WhiteImage(400, 200, 600);
    {
        QPainter painter(&alone);
        playPicture(painter, QPoint(50, 50), *graph);
    }
    const QRect word(155, 50, 245, 100);
    ASSERT_TRUE(InkBounds(alone.copy(word)).isValid());
    EXPECT_EQ(image.copy(word), alone.copy(word));
}

TEST(ReportPicture, AGraphicKeepsWhatLayBeneathItsOwnRecording)
{
    // A page closed and opened again, as a printed body is, drawn on another page.
    PrinterLikePage body(300, 100);
    DrawBoxInOneOpening(body, Qt::black, QRect(10, 10, 20, 20));
    DrawBoxInOneOpening(body, Qt::black, QRect(200, 10, 20, 20));

    PrinterLikePage page(300, 200);
    page.ActivateCanvas();
    page.DrawGraphic(0, 100, *body.Metafile());
    page.DeactivateCanvas();
    const QImage image = Render(*page.Metafile(), 300, 200, 600);
    EXPECT_EQ(qGray(image.pixel(20, 120)), 0) << "the body's first recording";
    EXPECT_EQ(qGray(image.pixel(210, 120)), 0) << "the body's second recording";
    EXPECT_EQ(qGray(image.pixel(20, 20)), 255);
}

namespace {

// A graph that clips part of its drawing and then draws on with its clip
// dropped, as the daily graph does around its strip: a black box over the
// whole picture inside the clip, then a black bar along its bottom.
TVaskReportPicture ClippingGraph()
{
    TVaskReportPicture graph(600, 600, 100, 100);
    {
        QPainter painter(&graph);
        painter.setClipRect(QRect(0, 0, 100, 50));
        painter.fillRect(QRect(0, 0, 100, 100), Qt::black);
        painter.setClipping(false);
        painter.fillRect(QRect(0, 90, 100, 10), Qt::black);
    }
    return graph;
}

} // namespace

TEST(ReportPicture, APictureStaysInsideTheClipOfThePainterItIsPlayedInto)
{
    const TVaskReportPicture graph = ClippingGraph();
    QImage image = WhiteImage(200, 200, 600);
    {
        QPainter painter(&image);
        painter.setClipRect(QRect(10, 10, 60, 60));
        playPicture(painter, QPoint(10, 10), graph);
        painter.fillRect(QRect(150, 150, 10, 10), Qt::black);
    }
    EXPECT_EQ(InkBounds(image), QRect(10, 10, 60, 50))
        << "neither the picture's own clip nor dropping it lets it draw beyond the painter's";
}

TEST(ReportPicture, AGraphicOnAClippedPageStaysOnThePageWhenThePageIsComposed)
{
    // The printed body: the graph hangs over the page's bottom and right edges.
    const TVaskReportPicture graph = ClippingGraph();
    PrinterLikePage body(80, 60);
    body.ActivateCanvas();
    body.Canvas("test").setClipRect(QRect(0, 0, 80, 60));
    body.DrawGraphic(0, 0, graph);
    body.DeactivateCanvas();
    // Composed into a page with a band below it, as a footer has.
    PrinterLikePage page(80, 100);
    page.ActivateCanvas();
    page.Canvas("test").setClipRect(QRect(0, 0, 80, 100));
    page.DrawGraphic(0, 0, *body.Metafile());
    page.DeactivateCanvas();
    const QImage image = Render(*page.Metafile(), 200, 200, 600);
    EXPECT_EQ(InkBounds(image), QRect(0, 0, 80, 50));
}

TEST(ReportPicture, PensPlayedAsPrintedScaleWithThePage)
{
    // A 600-dpi page shown at a tenth of its size: a line 40 pixels wide is
    // 4 pixels wide, a one-pixel line keeps one pixel.
    TVaskReportPicture page(600, 600, 1000, 1000);
    {
        QPainter painter(&page);
        painter.setPen(QPen(Qt::black, 40));
        painter.drawLine(0, 300, 1000, 300);
        QPen thin(Qt::black, 1);
        thin.setCosmetic(true);
        painter.setPen(thin);
        painter.drawLine(0, 705, 1000, 705);
    }
    QImage image = WhiteImage(100, 100, 96);
    {
        QPainter painter(&image);
        painter.scale(0.1, 0.1);
        playPictureAsPrinted(painter, QPoint(0, 0), page);
    }
    EXPECT_EQ(InkBounds(image.copy(0, 20, 100, 20)), QRect(0, 8, 100, 4)) << "the wide line";
    EXPECT_EQ(InkBounds(image.copy(0, 60, 100, 20)).height(), 1) << "the thin line";
}
