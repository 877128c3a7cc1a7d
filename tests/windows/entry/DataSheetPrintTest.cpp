#include "windows/entry/DataSheet.h"
#include "windows/entry/PrintPreview.h"

#include "entry/PagePrinter.h"
#include "entry/PrintMDE.h"
#include "foundation/report/widgets/ReportPrintDialog.h"
#include "foundation/ui/ModalResult.h"
#include "session/ShellHooks.h"
#include "tests/entry/DataSheetPrintFixture.h"
#include "tests/support/ChildTestRun.h"
#include "tests/support/RequireInstalled.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ToolRun.h"
#include "tests/windows/base/ProgramPrinter.h"
#include "tests/windows/entry/EntryFixture.h"

#include <QComboBox>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Fixed so that the footer can be matched as text: the child prints under this date and the parent
// looks for "17/12/2026".
const TDateTime PrintDate = EncodeDate(2026, 12, 17);

} // namespace

// The PDF is written by a child run of this test program (the leak checker
// and the PDF engine's libraries do not agree at exit).
TEST(DataSheetPrint, PrintsAPageAWeekWithTheFooter)
{
    REQUIRE_CHILD_PROCESSES();
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    REQUIRE_INSTALLED(!pdfinfo.isEmpty() && !pdftotext.isEmpty(), "pdfinfo", "poppler-utils");
    TempFolder folder;
    const QString pdf = folder.Path() + QStringLiteral("/sheet.pdf");
    // The string must match the suite and name of the disabled test below. This is an assertion
    // because everything after it reads the PDF.
    ASSERT_TRUE(RunChildTest(QStringLiteral("DataSheetPrintChild.DISABLED_PrintsTheThreeWeeks"),
        QStringLiteral("TARVO_CHILD_PDF"), pdf));
    // The newline after the 3 keeps a count such as 30 from matching.
    EXPECT_TRUE(RunTool(pdfinfo, {pdf}).contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))));

    const QString page2 = RunTool(pdftotext,
        {QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-l"), QStringLiteral("2"),
            QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // The child's record lives in another process, so the description is taken from a second
    // record made by the same fixture. The trimming matters when the description is empty, as the
    // expected text would then end in a space.
    const QString description = DataSheetPrintFixture::ThreeWeeks()->Locked().LongDescriptionNoDates();
    EXPECT_TRUE(page2.contains((QStringLiteral("17/12/2026, Page 2 of 3, ") + description).trimmed()))
        << page2.toStdString();
    for (const char* text :
        {"Mon", "11/03/2024", "Start work time", "Treatment with", "times", "12 pm", "390", "430"})
        EXPECT_TRUE(page2.contains(QLatin1String(text))) << text;
    const QString page1 = RunTool(pdftotext,
        {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
            QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(page1.contains(QStringLiteral("Over")));
    EXPECT_FALSE(page1.contains(QStringLiteral("410")));
}

// Run only as the child of the test above: the sheet prints every page.
TEST(DataSheetPrintChild, DISABLED_PrintsTheThreeWeeks)
{
    const EntryFixture::TOwnOptions options;
    const TScopedDataSheetPrintDate date([] { return PrintDate; });
    TProgramPrinter program(qEnvironmentVariable("TARVO_CHILD_PDF"));
    int dialogs = 0;
    // Answers in place of the user: true accepts the dialog, and with no page range chosen the
    // whole sheet is printed.
    const TScopedPrintDialogRunner runner([&dialogs](TVaskReportPrintDialog& dialog) {
        ++dialogs;
        EXPECT_EQ(dialog.MinPage, 1);
        EXPECT_EQ(dialog.MaxPage, 3);
        EXPECT_EQ(dialog.ToPage, 3);
        dialog.PageRangeChosen = false;
        return true;
    });
    const auto record = DataSheetPrintFixture::ThreeWeeks();
    TfMDE sheet(nullptr, false, record.get());
    sheet.DoPrint();
    EXPECT_EQ(dialogs, 1);
}

TEST(DataSheetPrint, PreviewNavigatesAndZooms)
{
    const EntryFixture::TOwnOptions options;
    TProgramPrinter program;
    const auto record = DataSheetPrintFixture::ThreeWeeks();
    TfMDE sheet(nullptr, false, record.get());
    int shown = 0;
    // Runs inside DoPrintPreview, while the form exists. The cast is to a reference, so a form of
    // another class throws instead of passing unnoticed.
    const TScopedShowModalHandler user([&shown](TVaskForm& form) {
        ++shown;
        auto& preview = dynamic_cast<TPrintPreviewFrm&>(form);
        EXPECT_EQ(preview.windowTitle(), QStringLiteral("Print Preview"));
        QStringList zooms;
        for (int i = 0; i < preview.ZoomCombo->count(); ++i)
            zooms << preview.ZoomCombo->itemText(i);
        EXPECT_EQ(zooms,
            QStringList({"500%", "200%", "150%", "100%", "75%", "50%", "25%", "10%", "Page Width",
                "Page Height", "Whole Page"}));
        EXPECT_EQ(preview.ZoomCombo->currentText(), QStringLiteral("Whole Page"));
        EXPECT_EQ(preview.PageCount(), 3);
        EXPECT_EQ(preview.Page(), 1);
        // Stepping back from page 1 stays there, and below, stepping on from page 3 stays on 3.
        preview.PreviousPage();
        EXPECT_EQ(preview.Page(), 1);
        preview.LastPage();
        preview.NextPage();
        EXPECT_EQ(preview.Page(), 3);
        preview.PreviousPage();
        EXPECT_EQ(preview.Page(), 2);
        preview.FirstPage();
        EXPECT_EQ(preview.Page(), 1);
        preview.ZoomChange(QStringLiteral("75%"));
        EXPECT_EQ(preview.ZoomPercent(), 75);
        preview.bClose->click();
        return preview.result();
    });
    sheet.DoPrintPreview();
    EXPECT_EQ(shown, 1);

    // Without the program's printer nothing is shown or printed.
    const TScopedShellHooks none(TShellHooks{});
    sheet.DoPrintPreview();
    sheet.DoPrint();
    // Still the one form from the first preview. For DoPrint this part only requires that it
    // returns.
    EXPECT_EQ(shown, 1);
}

TEST(DataSheetPrint, DrawsAPageAWeekAndEndsTheDocument)
{
    TPagePrinter printer(96, 96, QSize(800, 1100));
    auto record = DataSheetPrintFixture::ThreeWeeks();
    TPrintMDE().PrintToPagePrinter(record->Locked(), printer, PrintDate);
    EXPECT_EQ(printer.PageCount(), 3);
    // Nothing in this test ends the document, so an inactive canvas shows that PrintToPagePrinter
    // did.
    EXPECT_FALSE(printer.Canvas().isActive());
}
