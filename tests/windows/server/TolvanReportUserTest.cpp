// "Tarvo Audit Report": the period's figures from the personal-details file,
// the audit figures from the record server, and what a failure leaves.

#include "windows/server/TolvanReportUser.h"

#include "foundation/report/ReportDocument.h"
#include "foundation/report/ReportPage.h"
#include "foundation/report/ReportScreenDrawer.h"
#include "foundation/report/widgets/ReportPrintDialog.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/VaskPanel.h"
#include "server/TolvanUserReport.h"
#include "tests/reports/DocumentWalker.h"
#include "tests/support/ChildProcesses.h"
#include "tests/support/PngProbes.h"
#include "tests/support/RequireInstalled.h"
#include "tests/windows/base/ProgramPrinter.h"
#include "tests/windows/server/AuditReportPrintProbes.h"
#include "tests/windows/server/ServerListsFixture.h"

#include <QClipboard>
#include <QDateEdit>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Scripts both outcomes of the call: success carries an empty message and the audit XML from the
// fixtures, failure a message for the user and no data.
FakeReply AuditReply(bool result)
{
    return FakeReply::Values({"Result", "messageforuser", "auditdata"},
        {FakeValue::Bool(result), Says(result ? "" : "No audit data for you"),
            FakeValue::Bin(
                result ? ReadFixture(QStringLiteral("reports/audit-details.xml")) : QByteArray())});
}

// The ids of an "integers" array as the fake server decoded them: numbers in
// the binary format, their decimal text in SOAP.
std::vector<int32_t> Ids(const FakeRequest& sent, const char* name)
{
    // The order of the array is kept, so callers can compare the result with an exact list.
    std::vector<int32_t> ids;
    for (const FakeValue& item : sent.Param(QString::fromLatin1(name)).items) {
        if (item.kind == FakeValue::Kind::Integer) {
            ids.push_back(item.integer);
            continue;
        }
        // The text "101" becomes 101. Text that is no number adds 0 and fails the test with that
        // text shown, while the loop goes on to the remaining items.
        bool ok = false;
        ids.push_back(item.bytes.toInt(&ok));
        EXPECT_TRUE(ok) << item.bytes.constData();
    }
    return ids;
}

// Sets up a scripted server and a details file through ServerListsFixture, then the window that
// reads from both. The print child at the end inherits the same setup.
class TolvanReportUserWindow : public ::testing::Test, public ServerListsFixture
{
protected:
    TolvanReportUserWindow()
    {
        // The reply is scripted before the window exists, so a getAuditData call finds an answer
        // even if it is made while the window is being built.
        F.Server.Server.Script(QStringLiteral("getAuditData"), AuditReply(true));
        Window = std::make_unique<TfTolvanReportUser>();
    }

    // The period from 1 May 2023 to 1 March 2024, entered by Return in the end picker.
    void ChoosePeriod()
    {
        // Both dates are set before the key is sent, so the update that Return starts sees the
        // complete period. sendEvent() delivers the key directly, and callers can read the report
        // as soon as this method returns.
        Window->dtpStartDate->setDate(QDate(2023, 5, 1));
        Window->dtpenddate->setDate(QDate(2024, 3, 1));
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(Window->dtpenddate, &key);
    }

    QStringList Lines() const
    {
        return WalkDocument(const_cast<TTolvanUserScreenReport&>(Window->ScreenReport()).Document());
    }

    // Held by pointer because a plain member would be built before the constructor body, and so
    // before the reply is scripted.
    std::unique_ptr<TfTolvanReportUser> Window;
};

bool HasLine(const QStringList& lines, const QString& part)
{
    return std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.contains(part); });
}

} // namespace

// Follows one period from the pickers through the request to the report: first what is sent, then
// what is shown.
TEST_F(TolvanReportUserWindow, SendsOnlyTheServerIdsOfThePeriodAndShowsTheFigures)
{
    EXPECT_EQ(Window->windowTitle(), QStringLiteral("Tarvo Audit Report"));
    // The default period is the whole of last year, with the end day left out: in 2024 it runs
    // from 1 January 2023 to 1 January 2024.
    EXPECT_EQ(Window->dtpStartDate->date(), QDate(QDate::currentDate().year() - 1, 1, 1));
    EXPECT_EQ(Window->dtpenddate->date(), QDate(QDate::currentDate().year(), 1, 1));
    ChoosePeriod();

    // 102 starts on the first day; 105 on the end day is out. Patient 1's
    // first record is in the period, patient 2's too; 3 and 4 started before.
    const FakeRequest sent = F.Server.Server.Requests().back();
    EXPECT_EQ(sent.method, QStringLiteral("getAuditData"));
    // The lists are compared exactly, so an extra id, a repeated one or another order fails as
    // well.
    EXPECT_EQ(Ids(sent, "internetrecordids"), (std::vector<int32_t>{101, 102}));
    EXPECT_EQ(Ids(sent, "internetpatientids"), (std::vector<int32_t>{1, 2}));
    // No name, identifier or workplace of the file goes to the server.
    for (const char* secret : {"Smith", "A123", "Bakery", "Brown"})
        EXPECT_FALSE(sent.body.contains(secret)) << secret;

    const QStringList lines = Lines();
    // Dates are written with the day first, so 1 May 2023 appears as 01/05/2023.
    EXPECT_TRUE(HasLine(lines, QStringLiteral("Tarvo Audit Report for 01/05/2023 to 01/03/2024")));
    // These are the two records sent above, 101 and 102.
    EXPECT_TRUE(HasLine(lines, QStringLiteral("Number of Records | 2")));
    // Patient 1 has two records in all, patient 2 one.
    EXPECT_TRUE(HasLine(lines, QStringLiteral("Average Records per New Patient | 1.50 from 2 patients")));
    // One of three is 33.3 percent, shown as a whole number.
    EXPECT_TRUE(HasLine(lines, QStringLiteral("Occupational history taken | 1 of 3 (33%)")));
    // The report names the details file it was made from.
    EXPECT_TRUE(HasLine(lines, F.Kpd.KpdFile));

    const TVaskReportScreenDrawer* drawer = Window->ScreenReport().Drawer();
    // Stops the test before a null drawer or an absent first page is used for the width.
    ASSERT_TRUE(drawer && drawer->SequentialPageCount() > 0);
    EXPECT_EQ(Window->pnlGraph->width(), drawer->getSequentialPage(0)->getMetafileWidth() + 40);
}

TEST_F(TolvanReportUserWindow, AFailedCallShowsTheSingleParagraph)
{
    // Replaces the successful reply scripted by the fixture, so the click below is answered with a
    // failure.
    F.Server.Server.Script(QStringLiteral("getAuditData"), AuditReply(false));
    Window->bupdate->click();
    // Comparing the whole document shows that no heading or figure is left beside the paragraph.
    EXPECT_EQ(Lines(),
        (QStringList{QStringLiteral("style 0"),
            QStringLiteral("paragraph No audit details available at the moment.")}));
    // The server's own message must reach the user as the latest popup.
    EXPECT_EQ(Popups->Texts().last(), QStringLiteral("No audit data for you"));
}

// Differs from a failed call: here the update stops before the server is asked, and the report on
// screen stays as it was.
TEST_F(TolvanReportUserWindow, AMissingDetailsFileIsReportedAndKeepsTheLastReport)
{
    ChoosePeriod();
    // The report and the number of requests are noted while the file still exists, as the state to
    // compare with after the failed update.
    const QStringList before = Lines();
    const int requests = static_cast<int>(F.Server.Server.Requests().size());
    ASSERT_TRUE(QFile::remove(F.Kpd.KpdFile));
    Window->bupdate->click();
    // back() on an empty list is undefined, so the test must stop here if nothing was reported.
    ASSERT_FALSE(Popups->Messages().empty());
    EXPECT_EQ(Popups->Messages().back().caption, QStringLiteral("Cannot find the patient details file"));
    EXPECT_EQ(Lines(), before);
    // An unchanged count proves that no request went out without the file.
    EXPECT_EQ(static_cast<int>(F.Server.Server.Requests().size()), requests);
}

TEST_F(TolvanReportUserWindow, CopiesItsFirstPage)
{
    ChoosePeriod();
    // Answers the message box that the copy may raise, so the test does not wait for a user.
    const TScopedMessageBoxHandler boxes([](const QString&, const QString&, uint32_t) { return IDOK; });
    ASSERT_TRUE(Window->CanEditCopy());
    Window->EditCopy();
    const TVaskReportPage& page = *Window->ScreenReport().Drawer()->getSequentialPage(0);
    // The image has the size of the page itself, without the margin of the panel around it.
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(),
        QSize(page.getMetafileWidth(), page.getMetafileHeight()));
    SaveForReview(Window->grab().toImage(), QStringLiteral("tolvan-report-user"));
}

// The PDF is written by a child run of this test program.
TEST_F(TolvanReportUserWindow, PrintsOnePageWithTheLogoAtItsScreenSize)
{
    REQUIRE_CHILD_PROCESSES();
    REQUIRE_INSTALLED(PopplerInstalled(), "pdfinfo, pdftotext and pdftoppm", "poppler-utils");
    // The child suite has a name of its own, and this string must follow it if either part is
    // renamed.
    const AuditReportPrintout printout =
        PrintInChild(QStringLiteral("TolvanReportUserPrintChild.DISABLED_PrintsThePeriod"),
            QStringLiteral("tolvan-report-user-print"));
    ASSERT_FALSE(printout.Page.isNull());
    EXPECT_EQ(printout.Pages, 1);
    // The period and the figures are those of the on-screen test, since the child chooses the same
    // dates on the same fixture. The whole text is printed on a failure because the PDF comes from
    // another process.
    for (const char* text : {"Tarvo Audit Scheme", "Tarvo Audit Report for 01/05/2023 to 01/03/2024",
             "No personal details are ever sent to", "Number of Records", "1.50 from 2 patients",
             "Occupational history taken", "1 of 3 (33%)"})
        EXPECT_TRUE(printout.Text.contains(QLatin1String(text))) << text << "\n"
                                                                 << printout.Text.toStdString();
    ExpectLogoAtScreenSize(printout.Page);
}

namespace {

// Adds nothing to the fixture but a separate suite name, the one that PrintInChild() above asks
// for.
class TolvanReportUserPrintChild : public TolvanReportUserWindow
{ };

} // namespace

// Kept out of ordinary runs by its prefix, as it needs the PDF path that the parent passes in the
// environment.
TEST_F(TolvanReportUserPrintChild, DISABLED_PrintsThePeriod)
{
    TProgramPrinter program(qEnvironmentVariable(AuditReportPdfVariable));
    // Stands in for the print dialog: it leaves the page range unchosen, so the report is printed
    // whole, and returns true to let the printing go ahead.
    const TScopedPrintDialogRunner runner([](TVaskReportPrintDialog& dialog) {
        dialog.PageRangeChosen = false;
        return true;
    });
    // The period must be chosen before printing, since the parent looks for its dates and figures
    // in the text of the PDF.
    ChoosePeriod();
    Window->DoPrint();
}
