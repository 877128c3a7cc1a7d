#include "foundation/report/GraphCanvas.h"
#include "foundation/report/PictureImage.h"
#include "foundation/report/ReferenceDevice.h"
#include "graphs/HalfScaleBitmaps.h"
#include "record/TarvoOptions.h"
#include "tests/graphs/GraphFixtures.h"
#include "tests/support/ChildTestRun.h"
#include "tests/support/PngProbes.h"
#include "tests/support/RequireInstalled.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ToolRun.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <map>

namespace {

// The peak-flow test graph rendered into a picture for the resolution.
std::unique_ptr<TMetafileGraphPFPCategoryXValueY> PeakFlowPicture(const TSmallRecord& fixture, int dpi)
{
    auto drawer = std::make_unique<TTestPeakFlowGraph>();
    drawer->setVariables(&fixture.record.Patient(), &fixture.analysis, nullptr);
    auto graph = std::make_unique<TMetafileGraphPFPCategoryXValueY>(std::move(drawer));
    graph->DrawGraph(ReferenceDevice(dpi, dpi, 5000, 5000));
    return graph;
}

// A red area of the size with a half-scale graph of the same size drawn
// over it, the graph's watermark being the program's widest tile (400 x 100).
std::unique_ptr<TVaskReportPicture> WatermarkOverRed(int dpi, QSize size, const QImage& tile)
{
    auto picture = std::make_unique<TVaskReportPicture>(dpi, dpi, size.width(), size.height());
    QPainter painter(picture.get());
    TGraphCanvas canvas(painter);
    canvas.SetBrush(QBrush(Qt::red));
    canvas.FillRect(QRect(QPoint(0, 0), size));
    TWatermarkedGraph graph(size.width(), size.height(), 0.5f);
    graph.SetWatermark(&tile);
    graph.GraphSize(canvas);
    // The graph's own clearing would paint the area white: draw only the tiles.
    graph.DrawTilesOnly();
    return picture;
}

// Every pixel of the area keeps the red: no green or blue (white would bring
// both), and the tile's grey text darkens some of it.
void ExpectDarkenedRed(const QImage& image, const QRect& area)
{
    int darkened = 0;
    int whitened = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qGreen(pixel) > 60 || qBlue(pixel) > 60)
                ++whitened;
            if (qRed(pixel) < 230)
                ++darkened;
        }
    EXPECT_EQ(whitened, 0);
    EXPECT_GT(darkened, 0);
}

constexpr int PdfDpi = 600;
const QPoint GraphAt(600, 600);
const QPoint RedAt(600, 3000);
const QSize RedSize(2400, 1200);

} // namespace

TEST(GraphPictures, TheScreenPictureKeepsThirtyEightPixelsPerMajorUnit)
{
    TSmallRecord fixture;
    const auto graph = PeakFlowPicture(fixture, 96);
    const QImage image = RenderPictureToImage(*graph->Metafile());
    SaveForReview(image, QStringLiteral("peak-flow-graph-96dpi"));
    // The ticks run left of the axis: their column crosses four of them,
    // from the top label (260) down to the bottom one (200).
    const auto& drawer = static_cast<const TTestPeakFlowGraph&>(graph->Drawer());
    const std::vector<int> ticks = DarkRunsDown(image, drawer.Left() - 2);
    const int bottom = drawer.Bottom();
    EXPECT_EQ(ticks, std::vector<int>({bottom - 114, bottom - 76, bottom - 38, bottom}));
}

TEST(GraphPictures, TheWatermarkDarkensWhatLiesUnderItOnScreen)
{
    TTarvoOptions options;
    LoadHalfScaleBitmaps(options);
    const auto picture = WatermarkOverRed(96, QSize(800, 400), options.HalfScaleBitmaps()[0]);
    const QImage image = RenderPictureToImage(*picture);
    SaveForReview(image, QStringLiteral("half-scale-watermark-over-red"));
    ExpectDarkenedRed(image, QRect(0, 0, 800, 400));
}

// The PDF is written by a child run of this test program.
TEST(GraphPictures, PrintedAtPrinterResolutionTheGraphKeepsItsPhysicalSize)
{
    REQUIRE_CHILD_PROCESSES();
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    REQUIRE_INSTALLED(!pdftotext.isEmpty() && !pdftoppm.isEmpty(), "pdftotext and pdftoppm", "poppler-utils");
    TempFolder folder;
    const QString pdf = folder.File(QStringLiteral("graph.pdf"));
    ASSERT_TRUE(RunChildTest(QStringLiteral("GraphPicturesChild.DISABLED_PrintsTheGraphAndTheWatermark"),
        QStringLiteral("TARVO_GRAPH_PDF"), pdf));

    // One centimetre is 28.35 points: the labels 200 to 260 stand that far apart.
    const QString words = RunTool(pdftotext, {QStringLiteral("-bbox-layout"), pdf, QStringLiteral("-")});
    std::map<QString, double> tops;
    const QRegularExpression word(
        QStringLiteral("<word xMin=\"[0-9.]+\" yMin=\"([0-9.]+)\"[^>]*>([0-9]+)</word>"));
    for (auto match = word.globalMatch(words); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        tops.emplace(m.captured(2), m.captured(1).toDouble());
    }
    for (const auto& [lower, upper] :
        {std::pair{"200", "220"}, std::pair{"220", "240"}, std::pair{"240", "260"}}) {
        ASSERT_TRUE(tops.count(lower) && tops.count(upper)) << words.toStdString();
        EXPECT_NEAR(tops[lower] - tops[upper], 28.35, 0.5) << lower;
    }

    RunTool(pdftoppm,
        {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"), pdf,
            folder.File(QStringLiteral("page"))});
    const QImage page(folder.File(QStringLiteral("page-1.png")));
    ASSERT_FALSE(page.isNull());
    SaveForReview(page, QStringLiteral("graph-and-watermark-printed"));
    // The red area at 96 dpi, less a pixel at each edge for the smoothing.
    const QRect red(RedAt * 96 / PdfDpi, RedSize * 96 / PdfDpi);
    ExpectDarkenedRed(page, red.adjusted(2, 2, -2, -2));
}

// Run only as the child of the test above.
TEST(GraphPicturesChild, DISABLED_PrintsTheGraphAndTheWatermark)
{
    const QString pdf = qEnvironmentVariable("TARVO_GRAPH_PDF");
    ASSERT_FALSE(pdf.isEmpty());
    TSmallRecord fixture;
    const auto graph = PeakFlowPicture(fixture, PdfDpi);
    TTarvoOptions options;
    LoadHalfScaleBitmaps(options);
    const auto watermark = WatermarkOverRed(PdfDpi, RedSize, options.HalfScaleBitmaps()[0]);

    QPrinter printer(QPrinter::HighResolution);
    printer.setResolution(PdfDpi);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setFullPage(true);
    QPainter painter(&printer);
    ASSERT_EQ(printer.logicalDpiY(), PdfDpi);
    playPicture(painter, GraphAt, *graph->Metafile());
    playPicture(painter, RedAt, *watermark);
    EXPECT_TRUE(painter.end());
}
