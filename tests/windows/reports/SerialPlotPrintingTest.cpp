#include "windows/reports/SerialPlot.h"

#include "foundation/report/ReportPrintDialog.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/ShowModal.h"
#include "session/ShellHooks.h"
#include "tests/support/ChildTestRun.h"
#include "tests/support/ReportFixtures.h"
#include "tests/support/RequireInstalled.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

// The PDF is written by a child run of this test program.
TEST(SerialPlotPrinting, PrintsLandscapePagesOfTheScaledGraphs)
{
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    REQUIRE_INSTALLED(!pdfinfo.isEmpty() && !pdftotext.isEmpty(), "pdfinfo", "poppler-utils");
    TempFolder folder;
    const QString pdf = folder.File(QStringLiteral("serial.pdf"));
    ASSERT_TRUE(RunChildTest(QStringLiteral("SerialPlotPrintingChild.DISABLED_PrintsTheSixWeeks"),
        QStringLiteral("TARVO_SERIAL_WINDOW_PDF"), pdf));
    QProcess info;
    info.start(pdfinfo, {pdf});
    ASSERT_TRUE(info.waitForFinished(60000));
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    // The standard settings: 14 days across a page and 2 graphs down it, so
    // the 42 days take 3 graphs on 2 pages.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("842 x 595 pts"))) << text.toStdString();
    QProcess words;
    words.start(pdftotext, {pdf, QStringLiteral("-")});
    ASSERT_TRUE(words.waitForFinished(60000));
    const QString printed = QString::fromUtf8(words.readAllStandardOutput());
    EXPECT_EQ(printed.count(QStringLiteral("Serial Plot")), 3) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Page 2 of 2")));
}

// Run only as the child of the test above.
TEST(SerialPlotPrintingChild, DISABLED_PrintsTheSixWeeks)
{
    const QString pdf = qEnvironmentVariable("TARVO_SERIAL_WINDOW_PDF");
    ASSERT_FALSE(pdf.isEmpty());
    const TScopedMessageBoxHandler messages([](const QString&, const QString& text, uint32_t) {
        ADD_FAILURE() << "unexpected message " << text.toStdString();
        return IDOK;
    });
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    TVaskReportPrintDialog dialog;
    TShellHooks hooks = ShellHooks();
    hooks.PrintDialog = [&] { return TProgramPrintDialog{&printer, &dialog}; };
    const TScopedShellHooks program(hooks);
    int runs = 0;
    const TScopedPrintDialogRunner runner([&](TVaskReportPrintDialog& shown) {
        ++runs;
        shown.PageRangeChosen = false;
        return true;
    });

    TSpirometryRecordContainer record;
    FillReportFixture(record.Editable());
    TfSerialPlot window(nullptr, &record);
    window.SetSupressWarnings(true);
    window.DoPrint();
    EXPECT_EQ(runs, 1);
}
