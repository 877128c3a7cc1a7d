/*
 * Prints a two-page report, portrait then landscape, to a PDF and measures the result with the
 * poppler tools. The parent test starts the disabled child test, hands it the output path in an
 * environment variable and then examines the file. Page sizes come from pdfinfo, and the position
 * of the ink comes from pages rendered by pdftoppm. The box drawn in the child and the pixel
 * numbers in the parent depend on each other and have to change together.
 */
#include "tests/foundation/report/ReportTestSupport.h"
#include "tests/support/ChildTestRun.h"
#include "tests/support/TempFolder.h"

#include "foundation/report/ReportDocument.h"
#include "foundation/report/ReportPrinterDrawer.h"
#include "foundation/report/ReportStyleDefault.h"
#include "foundation/report/widgets/ReportPrinterTarget.h"
#include "tests/support/RequireInstalled.h"
#include "tests/support/ToolRun.h"

#include <gtest/gtest.h>

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// The smallest rectangle holding every dark pixel.
QRect InkBounds(const QImage& image)
{
    // A default QRect is null and uniting it with another gives that other one, so the first dark
    // pixel sets the bounds. A page without dark pixels returns the null rectangle.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

} // namespace

// The PDF is written by a child run of this test program.
TEST(ReportPrinterPdf, PortraitAndLandscapePagesKeepTheirMarginsFromThePaperEdge)
{
    REQUIRE_CHILD_PROCESSES();
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    REQUIRE_INSTALLED(!pdftoppm.isEmpty() && !pdfinfo.isEmpty(), "pdftoppm and pdfinfo", "poppler-utils");
    TempFolder folder;
    const QString pdf = folder.Path() + QStringLiteral("/report.pdf");
    // The child reads the path from this variable. Its DISABLED_ prefix keeps it out of an
    // ordinary run, where the variable is not set.
    ASSERT_TRUE(RunChildTest(QStringLiteral("ReportPrinterPdfChild.DISABLED_PrintsTheTwoPageReport"),
        QStringLiteral("TARVO_REPORT_PDF"), pdf));

    // A4 is 595.276 by 841.89 points.
    const QString info = RunTool(
        pdfinfo, {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("3"), pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << info.toStdString();
    // The second page swaps width and height, so the orientation has to be kept for each page and
    // not once for the whole file.
    for (auto [page, width, height] : {std::tuple{1, 595.276, 841.89}, std::tuple{2, 841.89, 595.276}}) {
        const QRegularExpressionMatch size =
            QRegularExpression(QStringLiteral("Page\\s+%1 size:\\s+([0-9.]+) x ([0-9.]+)").arg(page))
                .match(info);
        ASSERT_TRUE(size.hasMatch()) << info.toStdString();
        EXPECT_NEAR(size.captured(1).toDouble(), width, 0.5) << page;
        EXPECT_NEAR(size.captured(2).toDouble(), height, 0.5) << page;
    }

    // At 60 dots per inch the one-inch left and half-inch top margins are 60
    // and 30 pixels, and the box of one inch by half an inch is 60 by 30.
    RunTool(pdftoppm,
        {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"), pdf,
            folder.Path() + QStringLiteral("/page")});
    // pdftoppm adds the page number to the prefix it was given, without leading zeros for a report
    // of fewer than ten pages.
    const QImage portrait(folder.Path() + QStringLiteral("/page-1.png"));
    const QImage landscape(folder.Path() + QStringLiteral("/page-2.png"));
    ASSERT_FALSE(portrait.isNull());
    ASSERT_FALSE(landscape.isNull());
    EXPECT_LT(portrait.width(), portrait.height());
    EXPECT_GT(landscape.width(), landscape.height());
    // Both pages must give the same numbers: the margins belong to the page as it is read and do
    // not turn with the paper.
    for (const QImage* page : {&portrait, &landscape}) {
        const QRect ink = InkBounds(*page);
        EXPECT_NEAR(ink.left(), 60, 1);
        EXPECT_NEAR(ink.top(), 30, 1);
        EXPECT_NEAR(ink.width(), 60, 1);
        EXPECT_NEAR(ink.height(), 30, 1);
    }
}

// Run only as the child of the test above.
TEST(ReportPrinterPdfChild, DISABLED_PrintsTheTwoPageReport)
{
    const QString pdf = qEnvironmentVariable("TARVO_REPORT_PDF");
    // Started without the variable, the test stops here before it sets up a printer.
    ASSERT_FALSE(pdf.isEmpty());
    RecordedLayoutErrors errors;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    TVaskReportPrinterTarget target(printer);
    // The box below is given in printer dots, so its size in inches holds only at this resolution.
    ASSERT_EQ(target.resolutionX(), 600);
    TVaskReportPrinterDrawer drawer(target);
    TVaskReportStyleDefault sheet;
    TVaskReportDocument document;
    document.AddItem(new TestObject([](TVaskReportPosition& position) {
        for (int row = 0; row < 2; ++row) {
            // The orientation changes before the second page is requested, so that page is created
            // as landscape while the first stays portrait.
            if (row == 1)
                position.Report->setOrientation(position, QPageLayout::Landscape);
            position.PageY = row;
            position.Page = &position.Report->getOrCreatePage(0, row);
            position.Report->setBrush(position, QBrush(Qt::black));
            position.Report->setPen(position, QPen(Qt::black));
            // 600 by 300 dots at 600 per inch is one inch by half an inch, which the parent finds
            // as 60 by 30 pixels at 60 per inch.
            position.Rectangle(600, 300);
        }
    }));
    TVaskReportPageSetup margins;
    // With pmInches the margins count thousandths of an inch: 1000 is one inch and 500 is half an
    // inch.
    margins.MarginLeft = 1000;
    margins.MarginTop = 500;
    margins.MarginRight = 1000;
    margins.MarginBottom = 500;
    margins.Units = pmInches;
    drawer.DrawDocument(document, sheet, margins);
    // A wrong page count ends the test before anything is printed.
    ASSERT_EQ(drawer.SequentialPageCount(), 2);
    drawer.Print(false, -1, -1, 1, true, false);
    EXPECT_TRUE(errors.Messages.isEmpty());
}
