#include "reports/MaxMinMeanReport.h"
#include "foundation/report/widgets/ReportPrinterTarget.h"
#include "graphs/HalfScaleBitmaps.h"
#include "record/TarvoOptions.h"
#include "tests/reports/DocumentWalker.h"
#include "tests/support/AnalysedRecord.h"
#include "tests/support/ChildTestRun.h"
#include "tests/support/PicturePieces.h"
#include "tests/support/PngProbes.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RequireInstalled.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ToolRun.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <map>

namespace {

// The six-week record (a variant) with its analysis under its own settings
// and its calendar-day analysis.

// The program's half-scale tiles in the options for the life of the scope.
struct THalfScaleTiles
{
    THalfScaleTiles() { LoadHalfScaleBitmaps(TarvoOptions()); }
    ~THalfScaleTiles() { ResetTarvoOptions(); }
};

QPrinter& PdfPrinter(QPrinter& printer, const QString& file)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    // Six weeks of half-centimetre days and the legend take some 29 cm.
    printer.setPageSize(QPageSize(QPageSize::A3));
    printer.setPageOrientation(QPageLayout::Landscape);
    return printer;
}

// Prints the daily graph report of the record variant to the PDF file.
void PrintReport(TReportFixture variant, const QString& file)
{
    const THalfScaleTiles tiles;
    const TAnalysedRecord fixture(variant);
    QPrinter printer(QPrinter::HighResolution);
    PdfPrinter(printer, file);
    TVaskReportPrinterTarget target(printer);
    TMaxMinMeanReport report(target);
    report.UpdateReport(fixture.Patient(), *fixture.analysis, nullptr, false, fixture.solar.get());
    TVaskReportPageSetup margins;
    margins.MarginLeft = 500;
    margins.MarginTop = 500;
    margins.MarginRight = 500;
    margins.MarginBottom = 500;
    margins.Units = pmInches;
    report.Drawer().DrawDocument(report.Document(), report.Style(), margins);
    report.Drawer().Print(false, -1, -1, 1, true, false);
    report.FreeReport();
}

// The first page at 72 dpi (one pixel a point).
QImage PageImage(const QString& pdftoppm, const QString& pdf, const QString& reviewName)
{
    const QString stem = pdf.chopped(4);
    RunTool(pdftoppm, {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"), pdf, stem});
    const QImage page(stem + QStringLiteral("-1.png"));
    SaveForReview(page, reviewName);
    return page;
}

// The box of the page's dark pixels above the row.
QRect DarkBox(const QImage& page, int aboveRow)
{
    QRect box;
    for (int y = 0; y < aboveRow; ++y)
        for (int x = 0; x < page.width(); ++x)
            if (page.pixelColor(x, y).lightness() < 100)
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

// The document: (for a half-scale record the watermark), a zero spacing,
// the graph; the footer holds the summary table.
TEST(MaxMinMeanReport, DocumentCommands)
{
    const THalfScaleTiles tiles;
    for (TReportFixture variant : {TReportFixture::Standard, TReportFixture::HalfScale}) {
        const TAnalysedRecord fixture(variant);
        QPrinter printer(QPrinter::HighResolution);
        TVaskReportPrinterTarget target(printer);
        TMaxMinMeanReport report(target);
        report.UpdateReport(fixture.Patient(), *fixture.analysis, nullptr, true, fixture.solar.get());
        const TDrawMaxMinMeanGraphToMetaFile* graph = report.GraphDrawer();
        ASSERT_NE(graph, nullptr);
        EXPECT_EQ(graph->DVGraph().DaysToDraw, 42);
        const QString picture = QStringLiteral("picture %1x%2")
                                    .arg(graph->MetaFile().pictureWidth())
                                    .arg(graph->MetaFile().pictureHeight());
        QStringList expected = {QStringLiteral("spacing left=0 right=0 above=0 below=0"), picture};
        if (variant == TReportFixture::HalfScale)
            expected.prepend(QStringLiteral("watermark 8 bitmaps"));
        EXPECT_EQ(WalkDocument(report.Document()), expected);
        EXPECT_FALSE(WalkDocument(report.Document().Footer()).isEmpty());
        // 236 pixels a centimetre at 600 dpi; 118 for half scale.
        EXPECT_EQ(graph->OneCM(), variant == TReportFixture::HalfScale ? 118 : 236);
        EXPECT_EQ(graph->HalfCM(), 118);

        report.FreeReport();
        EXPECT_EQ(report.Document().Count(), 0);
        EXPECT_EQ(report.GraphDrawer(), nullptr);
    }
}

// A graph wider than the paper prints across pages, each of which holds the
// pieces of the graph that reach its own part, not the whole graph.
TEST(MaxMinMeanReport, EachPageOfAGraphWiderThanThePaperHoldsItsOwnPart)
{
    const TAnalysedRecord fixture;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A5));
    printer.setPageOrientation(QPageLayout::Portrait);
    TVaskReportPrinterTarget target(printer);
    TMaxMinMeanReport report(target);
    report.UpdateReport(fixture.Patient(), *fixture.analysis, nullptr, false, fixture.solar.get());
    TVaskReportPageSetup margins;
    margins.Units = pmInches;
    report.Drawer().DrawDocument(report.Document(), report.Style(), margins);

    const int whole = PieceCount(report.GraphDrawer()->MetaFile());
    const int pages = report.Drawer().SequentialPageCount();
    ASSERT_GE(pages, 2);
    int laid = 0;
    for (int i = 0; i < pages; ++i) {
        const int held = PieceCount(*report.Drawer().getPrinterSequentialPage(i)->Metafile());
        EXPECT_GT(held, 0) << "page " << i + 1;
        EXPECT_LT(held, whole * 2 / 3)
            << "page " << i + 1 << " of " << pages << " holds " << held << " of " << whole;
        laid += held;
    }
    // Only what crosses a page's edge is laid on both pages.
    EXPECT_LT(laid, whole * 3 / 2) << laid << " of " << whole;
}

// The PDFs are written by a child run of this test program.
TEST(MaxMinMeanReportPdf, OnePageWithTheGraphCentredAndTheFooter)
{
    REQUIRE_CHILD_PROCESSES();
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    REQUIRE_INSTALLED(!pdftotext.isEmpty() && !pdftoppm.isEmpty(), "pdftotext and pdftoppm", "poppler-utils");
    TempFolder folder;
    ASSERT_TRUE(RunChildTest(QStringLiteral("MaxMinMeanReportPdfChild.DISABLED_PrintsFullAndHalfScale"),
        QStringLiteral("TARVO_DAILY_GRAPH_PDFS"), folder.Path()));

    const QString full = folder.File(QStringLiteral("full.pdf"));
    const QString text = RunTool(pdftotext, {full, QStringLiteral("-")});
    EXPECT_EQ(text.count(u'\f'), 1) << "pages: " << text.count(u'\f');
    EXPECT_TRUE(text.contains(QStringLiteral("Page 1 of 1"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Daily Max")));

    // The graph (above the footer's two lines) stands in the middle across.
    const QImage page = PageImage(pdftoppm, full, QStringLiteral("daily-graph-report-printed"));
    ASSERT_FALSE(page.isNull());
    const QRect graph = DarkBox(page, page.height() - 36 - 40);
    EXPECT_NEAR(graph.left(), page.width() - 1 - graph.right(), 3);
    EXPECT_GT(graph.top(), 36 + 40);

    // Half scale: 14.17 points (half a centimetre) from one label to the next.
    const QString half = folder.File(QStringLiteral("half.pdf"));
    const QString words = RunTool(pdftotext, {QStringLiteral("-bbox-layout"), half, QStringLiteral("-")});
    std::map<QString, double> tops;
    const QRegularExpression word(
        QStringLiteral("<word xMin=\"[0-9.]+\" yMin=\"([0-9.]+)\"[^>]*>([0-9]+)</word>"));
    for (auto match = word.globalMatch(words); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        tops.emplace(m.captured(2), m.captured(1).toDouble());
    }
    for (const auto& [lower, upper] : {std::pair{"580", "600"}, std::pair{"420", "440"}}) {
        ASSERT_TRUE(tops.count(lower) && tops.count(upper)) << words.toStdString();
        EXPECT_NEAR(tops[lower] - tops[upper], 14.2, 0.5) << lower;
    }
    // The watermark's grey letters cover the left of the graph, where the
    // full-scale page has only the axis title's black.
    const QImage halfPage =
        PageImage(pdftoppm, half, QStringLiteral("daily-graph-report-half-scale-printed"));
    ASSERT_FALSE(halfPage.isNull());
    const auto greyLeftOfTheAxis = [](const QImage& image) {
        const QRect box = DarkBox(image, image.height() - 36 - 40);
        int grey = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = 40; x < box.left() + 20; ++x) {
                const QColor c = image.pixelColor(x, y);
                grey +=
                    c.lightness() > 120 && c.lightness() < 235 && std::abs(c.red() - c.blue()) < 10 ? 1 : 0;
            }
        return grey;
    };
    EXPECT_GT(greyLeftOfTheAxis(halfPage), greyLeftOfTheAxis(page) + 500);
}

// Run only as the child of the test above.
TEST(MaxMinMeanReportPdfChild, DISABLED_PrintsFullAndHalfScale)
{
    const QString folder = qEnvironmentVariable("TARVO_DAILY_GRAPH_PDFS");
    ASSERT_FALSE(folder.isEmpty());
    PrintReport(TReportFixture::Standard, QDir(folder).filePath(QStringLiteral("full.pdf")));
    PrintReport(TReportFixture::HalfScale, QDir(folder).filePath(QStringLiteral("half.pdf")));
}
