/*
 * Checks how a child window prints, previews and sets up its report, with scoped handlers
 * answering in place of the print dialog, forms and message boxes. The handlers are installed
 * before the window is used and apply until the test's scope ends. TPrintingChild counts the
 * rebuilds of its report, which shows whether a command got past its dialog. Page counts come from
 * the drawer or, for the real PDF, from pdfinfo, which reads the file a child process has written.
 */
#include "tests/support/ChildTestRun.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UnansweredQuestions.h"
#include "tests/windows/base/ProgramPrinter.h"

#include "foundation/core/Exceptions.h"
#include "foundation/report/ReportCellFactories.h"
#include "foundation/report/ReportDocument.h"
#include "foundation/report/ReportPrinterDrawer.h"
#include "foundation/report/ReportStyleDefault.h"
#include "foundation/report/widgets/ReportPageSetupDialog.h"
#include "foundation/report/widgets/ReportPrintDialog.h"
#include "foundation/report/widgets/ReportPrinterTarget.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/FormCache.h"
#include "foundation/ui/ReportPreviewForm.h"
#include "foundation/ui/ShowModal.h"
#include "session/ShellHooks.h"
#include "tests/support/ChildProcesses.h"
#include "tests/support/RequireInstalled.h"
#include "windows/base/VaskMDIChild.h"

#include <gtest/gtest.h>

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// A document of the number of pages: one short paragraph on each.
void FillDocument(TVaskReportDocument& document, int pages)
{
    // Every paragraph but the first asks for a new page, so 2 gives exactly two pages and not a
    // blank one in front. With 0 the document stays empty.
    for (int page = 0; page < pages; ++page)
        AddParagraph(document, QStringLiteral("Page %1").arg(page + 1), 100, cmtRmg, crpBelow,
            page == 0 ? TVaskReportChangePositionTypes{} : TVaskReportChangePositionTypes{crpPageDown}, false,
            false);
}

// A child window that counts the rebuilds of its report.
class TPrintingChild : public TVaskMDIChild
{
public:
    // Stays 0 when a command is cancelled or never starts.
    int Redraws = 0;

    // Only counts. The pointers passed by reference are left as they came, so no new document,
    // style or drawer is handed to the caller.
    void RedrawVaskReport(TVaskReportPageSetupDialog&, TVaskReportDocument*&, TVaskReportStyle*&,
        TVaskReportPrinterDrawer*&) override
    {
        ++Redraws;
    }
    using TVaskMDIChild::SetDefaultOrientationValue;
};

// A printer whose jobs fail as they start.
class TFailingTarget : public TVaskReportPrinterTarget
{
public:
    using TVaskReportPrinterTarget::TVaskReportPrinterTarget;
    void beginJob(QPageLayout::Orientation, const QString&) override
    {
        // This text must reach the user: the printer failure test expects it at the end of the
        // window's own message.
        throw Exception(QStringLiteral("The printer is out of paper."));
    }
};

// Fails the test on any form it did not expect.
TShowModalHandler NoForm()
{
    // Returning a result after noting the failure lets the test run on to its end instead of
    // waiting for a user.
    return [](TVaskForm& form) {
        ADD_FAILURE() << "unexpected form " << form.windowTitle().toStdString();
        return 2;
    };
}

} // namespace

// The PDF is written by a child run of this test program.
TEST(ChildPrinting, PrintsEveryPageOfTheDocument)
{
    REQUIRE_CHILD_PROCESSES();
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    REQUIRE_INSTALLED(!pdfinfo.isEmpty(), "pdfinfo", "poppler-utils");
    TempFolder folder;
    const QString pdf = folder.Path() + QStringLiteral("/report.pdf");
    // The name must match the suite and test below exactly, and the variable must be the one that
    // test reads. Without a successful child run there is no file to inspect, hence the ASSERT.
    ASSERT_TRUE(RunChildTest(QStringLiteral("ChildPrintingPdf.DISABLED_PrintsTheTwoPageDocument"),
        QStringLiteral("TARVO_CHILD_PDF"), pdf));
    QProcess info;
    info.start(pdfinfo, {pdf});
    // The time limit is in milliseconds, so one minute. The call also returns false if pdfinfo
    // could not be started.
    ASSERT_TRUE(info.waitForFinished(60000));
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    // The line end in the pattern keeps a count such as 20 from passing as 2.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << text.toStdString();
}

// Run only as the child of the test above.
TEST(ChildPrintingPdf, DISABLED_PrintsTheTwoPageDocument)
{
    // The DISABLED_ prefix keeps this test out of ordinary runs. If it is started without the
    // variable, it stops here before a printer is set up.
    const QString pdf = qEnvironmentVariable("TARVO_CHILD_PDF");
    ASSERT_FALSE(pdf.isEmpty());
    TScopedShowModalHandler forms(NoForm());
    TScopedMessageBoxHandler messages(NoMessage());
    TProgramPrinter program(pdf);
    TScopedPrintDialogRunner runner([](TVaskReportPrintDialog& dialog) {
        EXPECT_EQ(dialog.MinPage, 1);
        EXPECT_EQ(dialog.MaxPage, 2);
        EXPECT_EQ(dialog.FromPage, 1);
        EXPECT_EQ(dialog.ToPage, 2);
        // With no range chosen the whole document is printed, and returning true accepts the
        // dialog.
        dialog.PageRangeChosen = false;
        return true;
    });
    TVaskReportPrinterTarget target(program.Printer);
    TVaskReportPrinterDrawer drawer(target);
    TVaskReportStyleDefault style;
    TVaskReportDocument document;
    FillDocument(document, 2);
    TPrintingChild child;
    child.PrintReport(drawer, document, false, false, style);
    EXPECT_EQ(child.Redraws, 1);
}

TEST(ChildPrinting, ADocumentOfNoPagesOffersPageOneToOne)
{
    TScopedShowModalHandler forms(NoForm());
    TScopedMessageBoxHandler messages(NoMessage());
    TProgramPrinter program;
    // The checks inside the runner would go unnoticed if the dialog never ran, so its runs are
    // counted.
    int runs = 0;
    TScopedPrintDialogRunner runner([&](TVaskReportPrintDialog& dialog) {
        ++runs;
        EXPECT_EQ(dialog.MinPage, 1);
        // The last page is held at 1 for an empty document; otherwise the range would read 1 to 0.
        EXPECT_EQ(dialog.MaxPage, 1);
        EXPECT_EQ(dialog.FromPage, 1);
        EXPECT_EQ(dialog.ToPage, 1);
        return false;
    });
    TVaskReportPrinterTarget target(program.Printer);
    TVaskReportPrinterDrawer drawer(target);
    TVaskReportStyleDefault style;
    TVaskReportDocument document;
    TPrintingChild child;
    child.PrintReport(drawer, document, false, false, style);
    EXPECT_EQ(runs, 1);
    // Cancelled: nothing rebuilt, nothing printed.
    EXPECT_EQ(child.Redraws, 0);
}

TEST(ChildPrinting, APrinterFailureIsShownAndTheWindowStays)
{
    TScopedShowModalHandler forms(NoForm());
    QStringList shown;
    // Collects each text and answers at once, so the test can compare the complete list
    // afterwards.
    TScopedMessageBoxHandler messages([&](const QString&, const QString& text, uint32_t) {
        shown << text;
        return IDOK;
    });
    TProgramPrinter program;
    // Accepting the dialog lets printing go on to beginJob, where the target throws.
    TScopedPrintDialogRunner runner([](TVaskReportPrintDialog&) { return true; });
    TFailingTarget target(program.Printer);
    TVaskReportPrinterDrawer drawer(target);
    TVaskReportStyleDefault style;
    TVaskReportDocument document;
    FillDocument(document, 1);
    TPrintingChild child;
    child.PrintReport(drawer, document, false, false, style);
    // The whole list is compared, so a second message would fail the test as well. Reaching this
    // line also shows that the exception did not leave PrintReport.
    EXPECT_EQ(shown,
        QStringList{QStringLiteral("There seems to be a problem printing right now, please try again later. "
                                   "Message returned: The printer is out of paper.")});
}

TEST(ChildPrinting, WithoutAPrintDialogNothingPrintsPreviewsOrSetsUp)
{
    TScopedShowModalHandler forms(NoForm());
    TScopedMessageBoxHandler messages(NoMessage());
    // The current hooks are copied and just the print dialog is replaced, so the other hooks keep
    // working.
    TShellHooks hooks = ShellHooks();
    hooks.PrintDialog = [] { return TProgramPrintDialog{}; };
    TScopedShellHooks none(hooks);
    TScopedPrintDialogRunner runner([](TVaskReportPrintDialog&) {
        ADD_FAILURE() << "the print dialog ran";
        return false;
    });
    QPrinter printer(QPrinter::HighResolution);
    TVaskReportPrinterTarget target(printer);
    TVaskReportPrinterDrawer drawer(target);
    TVaskReportStyleDefault style;
    TVaskReportDocument document;
    FillDocument(document, 1);
    TPrintingChild child;
    // There is no page setup without a print dialog, so all five calls below have to cope with a
    // null one.
    EXPECT_EQ(child.dPageSetup(), nullptr);
    child.PrintReport(drawer, document, false, false, style);
    child.PreviewReport(drawer, document, false, false, style);
    child.DoPrintSetup();
    child.DoPrint();
    child.DoPrintPreview();
    EXPECT_EQ(child.Redraws, 0);
    // No page was laid out either; in the preview test the same drawer call gives 2.
    EXPECT_EQ(drawer.SequentialPageCount(), 0);
}

TEST(ChildPrinting, PreviewShowsThePrintPreviewAndGivesItBack)
{
    TScopedMessageBoxHandler messages(NoMessage());
    TProgramPrinter program;
    TPrintingChild child;
    // Taken before the preview opens and compared at the end, so a form that is not given back to
    // the cache is noticed.
    const int formsInUse = GlobalFormCache().ActiveCount();
    int shown = 0;
    TScopedShowModalHandler forms([&](TVaskForm& form) {
        ++shown;
        auto* preview = dynamic_cast<TfCRPreview*>(&form);
        EXPECT_NE(preview, nullptr);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Print Preview"));
        // The callback returns a value, which rules out ASSERT, so a null pointer has to be
        // skipped by hand.
        if (preview) {
            // PreviewReport is called below with true as its fourth argument, and the preview has
            // to report it as reverse printing.
            EXPECT_TRUE(preview->ReversePrinting());
            // A change of page setup rebuilds the window's report.
            TVaskReportDocument* rebuiltDocument = nullptr;
            TVaskReportStyle* rebuiltStyle = nullptr;
            TVaskReportPrinterDrawer* rebuiltDrawer = nullptr;
            preview->DocumentRefreshCallback()(
                *child.dPageSetup(), rebuiltDocument, rebuiltStyle, rebuiltDrawer);
        }
        return 2;
    });
    TVaskReportPrinterTarget target(program.Printer);
    TVaskReportPrinterDrawer drawer(target);
    TVaskReportStyleDefault style;
    TVaskReportDocument document;
    FillDocument(document, 2);
    child.PreviewReport(drawer, document, false, true, style);
    EXPECT_EQ(shown, 1);
    // The one rebuild is the one asked for through the callback, so opening the preview must not
    // cause another.
    EXPECT_EQ(child.Redraws, 1);
    EXPECT_EQ(drawer.SequentialPageCount(), 2);
    EXPECT_EQ(GlobalFormCache().ActiveCount(), formsInUse);
}

TEST(ChildPrinting, ThePreferredOrientationIsAppliedOnceAndMarginsStartAt25mm)
{
    TScopedShowModalHandler forms(NoForm());
    TScopedMessageBoxHandler messages(NoMessage());
    TProgramPrinter program;
    TPrintingChild child;
    child.SetDefaultOrientationValue(QPageLayout::Landscape);
    ASSERT_NE(child.dPageSetup(), nullptr);
    const TVaskReportPageSetup& setup = child.dPageSetup()->Setup;
    EXPECT_EQ(setup.Units, pmMillimeters);
    // The setup holds hundredths of a millimetre: 2500 is 25 mm.
    for (int margin : {setup.MarginLeft, setup.MarginTop, setup.MarginRight, setup.MarginBottom})
        EXPECT_EQ(margin, 2500);

    // The first print applies the window's landscape preference to the printer.
    child.DoPrint();
    EXPECT_EQ(program.Printer.pageLayout().orientation(), QPageLayout::Landscape);
    // The user turns the paper; the window leaves it so.
    program.Printer.setPageOrientation(QPageLayout::Portrait);
    // Both commands run again because either could put the preference back; portrait has to
    // survive the two of them.
    child.DoPrintPreview();
    child.DoPrint();
    EXPECT_EQ(program.Printer.pageLayout().orientation(), QPageLayout::Portrait);
}
