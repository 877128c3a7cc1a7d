/*
 * Checks the footer's text in real PDF output, where page number and count are filled in. The
 * parent test starts the disabled child test in a separate process and passes it a temporary
 * folder through an environment variable. The child prints a short and a long report there, and
 * the parent then reads the text back with pdftotext.
 */
#include "foundation/report/ReportCellFactories.h"
#include "foundation/report/ReportDocument.h"
#include "foundation/report/ReportPrinterDrawer.h"
#include "foundation/report/widgets/ReportPrinterTarget.h"
#include "reports/ReportFooter.h"
#include "reports/ReportStyles.h"
#include "tests/support/AnalysisRecord.h"
#include "tests/support/ChildProcesses.h"
#include "tests/support/ChildTestRun.h"
#include "tests/support/PngProbes.h"
#include "tests/support/RequireInstalled.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>

namespace {

// A report of the number of short paragraphs with the footer, printed to the PDF file.
void PrintReport(const QString& pdf, int paragraphs)
{
    TAnalysisRecord record;
    // All events fall on day 1, so the period in the footer starts and ends on the same date,
    // 01/03/2024.
    record.Fill({"w 1 07:00", "r 1 07:30 400", "b 1 22:00"});
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    TVaskReportPrinterTarget target(printer);
    TVaskReportPrinterDrawer drawer(target);
    TReportStyle sheet;
    TVaskReportDocument document;
    for (int i = 0; i < paragraphs; ++i)
        AddParagraph(document, QStringLiteral("Line %1").arg(i + 1), 100, cmtRmg, crpBelow, {}, false, false);
    AddReportFooter(document.Footer(), record.Patient());
    TVaskReportPageSetup margins;
    // The margins count in thousandths of an inch, so 1000 is one inch on each side.
    margins.MarginLeft = 1000;
    margins.MarginTop = 1000;
    margins.MarginRight = 1000;
    margins.MarginBottom = 1000;
    margins.Units = pmInches;
    // The document is laid out into pages first; Print then sends those pages to the PDF file.
    drawer.DrawDocument(document, sheet, margins);
    drawer.Print(false, -1, -1, 1, true, false);
}

} // namespace

// The PDFs are written by a child run of this test program.
TEST(ReportFooterPdf, ThePrinterFillsInThePageNumberAndCount)
{
    REQUIRE_CHILD_PROCESSES();
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    REQUIRE_INSTALLED(!pdftotext.isEmpty(), "pdftotext", "poppler-utils");
    TempFolder folder;
    // The test name and the variable must match the child test below and the variable it reads.
    ASSERT_TRUE(RunChildTest(QStringLiteral("ReportFooterPdfChild.DISABLED_PrintsOneAndTwoPages"),
        QStringLiteral("TARVO_FOOTER_PDFS"), folder.Path()));
    // The "-" makes pdftotext write to standard output. If the tool can't start, the text stays
    // empty and the checks below fail.
    const auto text = [&](const QString& name) {
        QProcess process;
        process.start(pdftotext, {folder.File(name), QStringLiteral("-")});
        process.waitForFinished(60000);
        return QString::fromUtf8(process.readAllStandardOutput());
    };
    const QString one = text(QStringLiteral("one.pdf"));
    EXPECT_TRUE(one.contains(QStringLiteral("Page 1 of 1"))) << one.toStdString();
    EXPECT_TRUE(one.contains(QStringLiteral("01/03/2024 - 01/03/2024, No Name"))) << one.toStdString();
    const QString two = text(QStringLiteral("two.pdf"));
    // The total already stands on the first page, so it can't come from counting pages as they are
    // printed.
    EXPECT_TRUE(two.contains(QStringLiteral("Page 1 of 2"))) << two.toStdString();
    EXPECT_TRUE(two.contains(QStringLiteral("Page 2 of 2"))) << two.toStdString();

    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    // The image is only for looking at and no check depends on it, so a missing pdftoppm just
    // skips this step. The tool adds the page number to the stem: "one" becomes "one-1.png".
    if (!pdftoppm.isEmpty()) {
        QProcess::execute(pdftoppm,
            {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"),
                folder.File(QStringLiteral("one.pdf")), folder.File(QStringLiteral("one"))});
        SaveForReview(
            QImage(folder.File(QStringLiteral("one-1.png"))), QStringLiteral("report-footer-printed"));
    }
}

// Run only as the child of the test above.
TEST(ReportFooterPdfChild, DISABLED_PrintsOneAndTwoPages)
{
    const QString folder = qEnvironmentVariable("TARVO_FOOTER_PDFS");
    // QDir takes an empty path as the current directory, so without this check a run outside the
    // parent would write its PDFs there.
    ASSERT_FALSE(folder.isEmpty());
    // Three paragraphs fit on one page and 80 run on to a second; the parent's "of 1" and "of 2"
    // depend on these numbers.
    PrintReport(QDir(folder).filePath(QStringLiteral("one.pdf")), 3);
    PrintReport(QDir(folder).filePath(QStringLiteral("two.pdf")), 80);
}
