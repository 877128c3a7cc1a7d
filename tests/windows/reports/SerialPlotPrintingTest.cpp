#include "windows/reports/SerialPlot.h"

#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/ShowModal.h"
#include "tests/support/ChildProcesses.h"
#include "tests/support/ChildTestRun.h"
#include "tests/support/PdfPrinting.h"
#include "tests/support/ReportFixtures.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UnansweredQuestions.h"
#include "tests/windows/base/ProgramPrinter.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

// The PDF is written by a child run of this test program.
TEST(SerialPlotPrinting, PrintsLandscapePagesOfTheScaledGraphs)
{
    REQUIRE_CHILD_PROCESSES();
    REQUIRE_PDF_TOOLS();
    TempFolder folder;
    const QString pdf = folder.File(QStringLiteral("serial.pdf"));
    ASSERT_TRUE(RunChildTest(QStringLiteral("SerialPlotPrintingChild.DISABLED_PrintsTheSixWeeks"),
        QStringLiteral("TARVO_SERIAL_WINDOW_PDF"), pdf));
    const QString text = PdfInfo(pdf);
    // The standard settings: 14 days across a page and 2 graphs down it, so
    // the 42 days take 3 graphs on 2 pages.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("842 x 595 pts"))) << text.toStdString();
    const QString printed = PdfText(pdf);
    EXPECT_EQ(printed.count(QStringLiteral("Serial Plot")), 3) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Page 2 of 2")));
}

// Run only as the child of the test above.
TEST(SerialPlotPrintingChild, DISABLED_PrintsTheSixWeeks)
{
    const QString pdf = qEnvironmentVariable("TARVO_SERIAL_WINDOW_PDF");
    ASSERT_FALSE(pdf.isEmpty());
    const TScopedMessageBoxHandler messages(NoMessage());
    TProgramPrinter program(pdf);
    TPrintWholeDocument prints;

    TSpirometryRecordContainer record;
    FillReportFixture(record.Editable());
    TfSerialPlot window(nullptr, &record);
    window.SetSupressWarnings(true);
    window.DoPrint();
    EXPECT_EQ(prints.Dialogs, 1);
}
