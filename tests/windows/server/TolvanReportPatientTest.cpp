// "Tolvan Report": the audit-scheme report of the current server patient,
// following the patient notifier, copied and printed.

#include "windows/server/TolvanReportPatient.h"

#include "foundation/report/ReportDocument.h"
#include "foundation/report/ReportPage.h"
#include "foundation/report/ReportScreenDrawer.h"
#include "foundation/report/widgets/ReportPrintDialog.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/ReportPreviewForm.h"
#include "foundation/ui/ShowModal.h"
#include "foundation/ui/VaskPanel.h"
#include "server/PatientChangeNotifier.h"
#include "server/TolvanPatientReport.h"
#include "session/ShellHooks.h"
#include "tests/reports/DocumentWalker.h"
#include "tests/server/AuditPatientFixture.h"
#include "tests/support/ChildProcesses.h"
#include "tests/support/PngProbes.h"
#include "tests/support/RequireInstalled.h"
#include "tests/windows/base/ProgramPrinter.h"
#include "tests/windows/server/AuditReportPrintProbes.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QScrollArea>

#include <gtest/gtest.h>

namespace {

// The window takes no arguments, so it learns of patients through the notifier that Acquire()
// hands out here as well. Each test builds its own window as a local, which is destroyed before
// the patient data held in this fixture.
class TolvanReportPatientWindow : public ::testing::Test
{
protected:
    // The walker gives one string for each element of the document, which lets a test compare
    // either the whole report or a part of one line. ScreenReport() returns a const reference,
    // hence the cast before Document() is called.
    static QStringList Lines(const TfTolvanReportPatient& window)
    {
        return WalkDocument(const_cast<TTolvanPatientScreenReport&>(window.ScreenReport()).Document());
    }

    static bool HasLine(const QStringList& lines, const QString& part)
    {
        return std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.contains(part); });
    }

    std::shared_ptr<TPatientChangeNotifier> Notifier = TPatientChangeNotifier::Acquire();
    TInternetPersonalDetails Personal = AuditPatientDetails();
    TAnonymousPatientDetailsContainer Anon;
};

} // namespace

TEST_F(TolvanReportPatientWindow, FollowsTheCurrentPatientAndHisChanges)
{
    TfTolvanReportPatient window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Tolvan Report"));
    // The whole list is compared, so with no patient the document must hold nothing beyond its
    // style and this one paragraph.
    EXPECT_EQ(Lines(window),
        (QStringList{QStringLiteral("style 0"),
            QStringLiteral("paragraph No patient details available at the moment.")}));

    Notifier->newPatient(906, &Personal, &Anon.Locked());
    EXPECT_TRUE(HasLine(Lines(window), QStringLiteral("| Name | Smith, Ida |")));
    const TVaskReportScreenDrawer* drawer = window.ScreenReport().Drawer();
    // A failed ASSERT leaves the test here, before the null drawer or the missing first page would
    // be used below.
    ASSERT_TRUE(drawer && drawer->SequentialPageCount() > 0);
    const TVaskReportPage& page = *drawer->getSequentialPage(0);
    // The panel is 40 larger than the page in both directions: a page of 600 by 800 needs a panel
    // of 640 by 840.
    EXPECT_EQ(window.pnlGraph->size(), QSize(page.getMetafileWidth() + 40, page.getMetafileHeight() + 40));
    // The window itself is not shown in this test, so isVisible() would be false for its children.
    // isVisibleTo() asks whether the scroll area would appear if the window did.
    EXPECT_TRUE(window.sbGraph->isVisibleTo(&window));

    // The objects already handed to the notifier are edited in place; the report is read again
    // after patientChanged() has announced the edit.
    Personal.FirstName = QStringLiteral("Ada");
    Anon.Editable().SetPD20AtWork(QStringLiteral("0.5 mg"));
    Notifier->patientChanged(ipctAllDetailsWithData, &Personal, &Anon.Locked());
    EXPECT_TRUE(HasLine(Lines(window), QStringLiteral("| Name | Smith, Ada |")));
    EXPECT_TRUE(HasLine(Lines(window), QStringLiteral("| PD20 at work | 0.5 mg |")));
}

TEST_F(TolvanReportPatientWindow, CopiesItsPage)
{
    TfTolvanReportPatient window;
    Notifier->newPatient(906, &Personal, &Anon.Locked());
    QStringList told;
    // Answers the message box at once with OK and keeps its text. The handler stays in force until
    // the end of the test.
    const TScopedMessageBoxHandler boxes([&told](const QString&, const QString& text, uint32_t) {
        told << text;
        return IDOK;
    });
    ASSERT_TRUE(window.CanEditCopy());
    window.EditCopy();
    const TVaskReportPage& page = *window.ScreenReport().Drawer()->getSequentialPage(0);
    // The copied image has the bare page size, without the 40 that the panel adds on screen.
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(),
        QSize(page.getMetafileWidth(), page.getMetafileHeight()));
    // Exactly one message is expected, and the check also guards the use of told[0] below.
    ASSERT_EQ(told.size(), 1);
    // Height comes before width in the message: for a page 600 wide and 800 high it ends in "set
    // the height to 800 and the width to 600".
    EXPECT_TRUE(told[0].endsWith(QStringLiteral("set the height to %1 and the width to %2")
                                     .arg(page.getMetafileHeight())
                                     .arg(page.getMetafileWidth())))
        << told[0].toStdString();
    // The new size affects just the saved picture, as the checks on the copy are already done.
    window.resize(700, 900);
    SaveForReview(window.grab().toImage(), QStringLiteral("tolvan-report-patient"));
}

TEST_F(TolvanReportPatientWindow, PreviewShowsThePrintedReportAndRebuildsItForANewPageSetup)
{
    TProgramPrinter program;
    TfTolvanReportPatient window;
    Notifier->newPatient(906, &Personal, &Anon.Locked());
    int shown = 0;
    // Runs in place of the modal form, so the preview is examined inside DoPrintPreview() while it
    // is still alive.
    const TScopedShowModalHandler forms([&](TVaskForm& form) {
        ++shown;
        auto* preview = dynamic_cast<TfCRPreview*>(&form);
        EXPECT_NE(preview, nullptr);
        // An ASSERT cannot be used in a lambda that returns a value, so a failed cast is recorded
        // above and the rest is skipped by this test.
        if (preview) {
            TVaskReportDocument* document = nullptr;
            TVaskReportStyle* style = nullptr;
            TVaskReportPrinterDrawer* drawer = nullptr;
            // Calls the refresh callback directly with the window's page setup. The three pointers
            // start as null and must be filled in by the callback.
            preview->DocumentRefreshCallback()(*window.dPageSetup(), document, style, drawer);
            EXPECT_TRUE(style && drawer);
            EXPECT_TRUE(
                document && HasLine(WalkDocument(*document), QStringLiteral("| Name | Smith, Ida |")));
        }
        return 2;
    });
    window.DoPrintPreview();
    // Without this count the expectations in the handler would pass unnoticed if no form had been
    // opened at all.
    EXPECT_EQ(shown, 1);

    // Without the program's printer nothing is shown.
    const TScopedShellHooks none(TShellHooks{});
    window.DoPrintPreview();
    EXPECT_EQ(shown, 1);
}

// The PDF is written by a child run of this test program.
TEST_F(TolvanReportPatientWindow, PrintsOnePageWithTheLogoAtItsScreenSizeAndTheMissingAnswersMarked)
{
    REQUIRE_CHILD_PROCESSES();
    REQUIRE_INSTALLED(PopplerInstalled(), "pdfinfo, pdftotext and pdftoppm", "poppler-utils");
    // The suite and test name must match the child test below to the letter, as the child run is
    // asked for it by this string.
    const AuditReportPrintout printout =
        PrintInChild(QStringLiteral("TolvanReportPatientWindowChild.DISABLED_PrintsThePatientWithoutAnswers"),
            QStringLiteral("tolvan-patient-print"));
    // The later checks look into the page image, so there is no point in going on without one.
    ASSERT_FALSE(printout.Page.isNull());
    EXPECT_EQ(printout.Pages, 1);
    for (const char* text : {"Tarvo Audit Scheme", "Patient Details", "Smith, Ida", "Clinical Data",
             "Pre Existing Asthma", "Compensation advice given:", "Specific Inhalation Challenge", "4:"})
        EXPECT_TRUE(printout.Text.contains(QLatin1String(text))) << text;
    ExpectLogoAtScreenSize(printout.Page);
    // The ground of the missing answers prints.
    EXPECT_GT(LightBluePixels(printout.Page), 1000);
}

// The DISABLED_ prefix keeps the test out of an ordinary run, where no parent has named a PDF. It
// has no fixture and so acquires its own notifier.
TEST(TolvanReportPatientWindowChild, DISABLED_PrintsThePatientWithoutAnswers)
{
    // The path of the PDF comes from the environment variable through which parent and child agree
    // on it.
    TProgramPrinter program(qEnvironmentVariable(AuditReportPdfVariable));
    const TScopedPrintDialogRunner runner([](TVaskReportPrintDialog& dialog) {
        dialog.PageRangeChosen = false;
        return true;
    });
    const std::shared_ptr<TPatientChangeNotifier> notifier = TPatientChangeNotifier::Acquire();
    const TInternetPersonalDetails personal = AuditPatientDetails();
    TAnonymousPatientDetailsContainer anon;
    // A job is the one detail filled in; the answers stay unset so that the parent finds their
    // marked ground on the page.
    anon.Editable().Jobs().Add(QStringLiteral("Baker"));
    TfTolvanReportPatient window;
    notifier->newPatient(906, &personal, &anon.Locked());
    window.DoPrint();
}
