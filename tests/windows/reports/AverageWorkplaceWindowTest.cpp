/*
 * Drives the average workplace window against records held by a file controller, and checks what
 * its lists, graph page, clipboard picture and printed page contain. The fixture fills its own
 * controller with analysed workers first; Show then creates the window, and a test changes the
 * options and leaves their tab to have the records pooled again. Results are read back through the
 * window's workplace data and the first page of its screen report. Printing runs in a child
 * process of this same program, which learns the PDF's path from an environment variable.
 */
#include "windows/reports/AverageWorkplace.h"

#include "analysis/AverageWorkplace.h"
#include "foundation/report/ReportPage.h"
#include "foundation/report/ReportScreenDrawer.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/ValueListEditor.h"
#include "foundation/ui/VaskPanel.h"
#include "reports/AverageWorkplaceReport.h"
#include "session/FileController.h"
#include "session/SessionDialogs.h"
#include "tests/support/ChildProcesses.h"
#include "tests/support/ChildTestRun.h"
#include "tests/support/PdfPrinting.h"
#include "tests/support/PngProbes.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorkplaceRecords.h"
#include "tests/windows/base/ProgramPrinter.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTabWidget>

namespace {

// What Open writes over the header of a generated worker before the record joins the controller.
// An empty suppInfo adds no line at all, so such a record lacks the key rather than having it with
// an empty value.
struct TPlannedWorker
{
    QString workplace;
    QString suppInfo; // a "key=value" line, or none
};

// The four workers of the eleven-day workplace owned by a test registry:
// A, B and C of "Bakery North" (smokers "yes", "No" and "YES"), D of "Mill"
// with no supplemental information; and, for some tests, a record that
// cannot be interpreted as recommended.
class AverageWorkplaceWindow : public ::testing::Test
{
protected:
    AverageWorkplaceWindow()
    {
        // Matched to the workers by index. The loop below runs over the workers, so this table
        // must have a row for each record that ElevenDayWorkplace returns.
        const TPlannedWorker plans[] = {{"Bakery North", "Smoker=yes"}, {"Bakery North", "Smoker=No"},
            {"Bakery North", "Smoker=YES"}, {"Mill", {}}};
        std::vector<std::unique_ptr<TAnalysisRecord>> workers = ElevenDayWorkplace();
        for (size_t w = 0; w < workers.size(); ++w)
            Open(*workers[w], plans[w]);
    }

    ~AverageWorkplaceWindow() override
    {
        // Closing the last record makes the window close itself, but its deletion is only posted,
        // and no event loop runs here to carry it out. The deferred deletes are therefore sent by
        // hand. If that destroyed the window, the QPointer is null and the delete does nothing;
        // otherwise the window still goes before the controller member it works on.
        controller.CloseAllNoCloseQuery();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete window.data();
    }

    // Adds one worker to the controller as an open record. The controller takes ownership, so the
    // returned reference holds only until that record is closed.
    TSpirometryRecordContainer& Open(const TAnalysisRecord& worker, const TPlannedWorker& plan)
    {
        auto record = std::make_unique<TSpirometryRecordContainer>(worker.Patient());
        TDemographic& header = record->Editable().Demographic();
        header.SetWorkplace(plan.workplace);
        if (!plan.suppInfo.isEmpty())
            header.SupplementalInformation().Add(plan.suppInfo);
        // The count is read before the record is added, so the fixture's four files are numbered 0
        // to 3 and one opened later by a test gets 4. Records with equal IDs thus still get
        // different names.
        record->Editable().SetFilename(header.ID() + QString::number(controller.TotalCount()) + ".kxf");
        // Comes after the header edits and the file name, so that the record enters the controller
        // as unmodified.
        record->Editable().SetModified(false);
        // Taken before the move below. Moving the unique_ptr hands over the pointer and leaves the
        // container where it is, so the reference stays good.
        TSpirometryRecordContainer& opened = *record;
        // Read into a local first, because the arguments of the call below may be evaluated in any
        // order and record must not be used once it has been moved from.
        const QString text = record->Locked().Description();
        controller.SrcList().Add(text, std::move(record));
        controller.UpdateFiles();
        return opened;
    }

    // A record that cannot be interpreted as recommended: it ends on a
    // waking, so its events are out of order.
    TSpirometryRecordContainer& OpenUninterpretable(const QString& workplace)
    {
        std::unique_ptr<TAnalysisRecord> worker = WorkplaceWorker("Z", 500,
            WorkplaceDay(1, 480, 480) + WorkplaceDay(2, 480, 470)
                + QStringList{"w 3 07:00", "r 3 07:30 470"});
        return Open(*worker, {workplace, {}});
    }

    void Show()
    {
        // Has no parent and is held by a QPointer, since the window may delete itself when the
        // last record closes; an owning pointer would then delete it twice.
        window = new TFAverageWorkplace;
        window->resize(900, 650);
        window->show();
    }

    // Changing the tab is what applies the options. The window may refuse and go back to the
    // options tab, so tests check which tab is current afterwards.
    void LeaveOptions() { window->pgAll->setCurrentWidget(window->tsDaily); }

    // Gives null when no workplace has this text. Tests that use the result at once must name a
    // workplace that is listed.
    QListWidgetItem* Workplace(const QString& text) const
    {
        const QList<QListWidgetItem*> items = window->clbWorkplaces->findItems(text, Qt::MatchExactly);
        return items.isEmpty() ? nullptr : items.first();
    }

    // Sorted, so that the expected lists do not depend on the order in which the records were
    // pooled.
    QStringList UsedIds() const
    {
        QStringList ids;
        const TSpirometryRecordListReadOnly& used = window->Workplace().UsedRecords();
        for (int i = 0; i < used.Count(); ++i)
            ids << used.getSpirometryRecordReadOnly(i).Demographic().ID();
        ids.sort();
        return ids;
    }

    // Null while the report has no drawer or the drawer has no page, so tests assert on the result
    // before reading its size.
    const TVaskReportPage* FirstPage() const
    {
        const TVaskReportScreenDrawer* drawer = window->ScreenReport().Drawer();
        return drawer && drawer->SequentialPageCount() > 0 ? drawer->getSequentialPage(0) : nullptr;
    }

    // The order of these members matters. They are destroyed from the last to the first, so
    // inPlace lets go of the controller before the controller itself is destroyed, and the dialogs
    // outlast both.
    TScopedSessionDialogs dialogs{TSessionDialogs{}};
    TFileController controller;
    TScopedFileController inPlace{controller};
    QPointer<TFAverageWorkplace> window;
};

} // namespace

TEST_F(AverageWorkplaceWindow, ShowsTheGraphOfEveryOpenRecord)
{
    Show();
    EXPECT_EQ(window->windowTitle(), "Average Workplace");
    EXPECT_EQ(window->pgAll->currentWidget(), window->tsDaily);
    QStringList measures;
    for (int i = 0; i < window->cbMeasure->count(); ++i)
        measures << window->cbMeasure->itemText(i);
    EXPECT_EQ(measures,
        QStringList({"Absolute Value", "Percent Predicted", "Percent of Baseline",
            "Absolute Change from baseline", "Change from baseline as percentage of predicted",
            "Change from baseline as percentage of maximum fall from baseline",
            "Change from baseline as percentage of baseline"}));
    EXPECT_EQ(UsedIds(), QStringList({"A", "B", "C", "D"}));
    EXPECT_EQ(window->clbWorkplaces->count(), 2);
    // Three records carry the key, each with its value spelt differently, and together they make a
    // single row.
    EXPECT_EQ(window->vleSuppInfo->rowCount(), 1);
    EXPECT_EQ(window->vleSuppInfo->Key(0), "Smoker");
    const TVaskReportPage* page = FirstPage();
    ASSERT_NE(page, nullptr);
    // The panel is 40 larger than the page in each direction: a page of 600 by 400 would need a
    // panel of 640 by 440.
    EXPECT_EQ(window->pnlDaily->size(), QSize(page->getMetafileWidth() + 40, page->getMetafileHeight() + 40));
    SaveForReview(window->grab().toImage(), QStringLiteral("average-workplace-window"));
    window->pgAll->setCurrentWidget(window->tsOptions);
    SaveForReview(window->grab().toImage(), QStringLiteral("average-workplace-options"));
}

TEST_F(AverageWorkplaceWindow, NoRecordLeftKeepsTheOptionsTab)
{
    Show();
    QStringList shown;
    // Answers the message in place of a user, so that the tab change does not wait for a click,
    // and keeps the text for the checks below.
    const TScopedMessageBoxHandler boxes([&](const QString&, const QString& text, uint32_t) {
        shown << text;
        return IDOK;
    });
    window->pgAll->setCurrentWidget(window->tsOptions);
    for (int i = 0; i < window->clbWorkplaces->count(); ++i)
        window->clbWorkplaces->item(i)->setCheckState(Qt::Unchecked);
    LeaveOptions();
    EXPECT_EQ(shown, QStringList({"No records to show data for."}));
    EXPECT_EQ(window->pgAll->currentWidget(), window->tsOptions);
    // The tab change was refused, yet the pooling behind it has taken place: the four records used
    // at the start are down to none.
    EXPECT_EQ(window->Workplace().CountRecords(), 0);

    // Ticking one again lets the user leave, with that workplace's records.
    Workplace("Mill")->setCheckState(Qt::Checked);
    LeaveOptions();
    // Still the one message from the first attempt; a successful change of tab adds none.
    EXPECT_EQ(shown.size(), 1);
    EXPECT_EQ(window->pgAll->currentWidget(), window->tsDaily);
    EXPECT_EQ(UsedIds(), QStringList({"D"}));
}

TEST_F(AverageWorkplaceWindow, SupplementalValuesMatchWithoutRegardToCase)
{
    Show();
    window->pgAll->setCurrentWidget(window->tsOptions);
    // The row is looked up in lower case although the editor shows "Smoker", so the test also
    // relies on FindRow ignoring the case of keys.
    window->vleSuppInfo->SetValue(window->vleSuppInfo->FindRow("smoker"), "Yes");
    // Nothing changes until the user leaves the tab.
    EXPECT_EQ(UsedIds(), QStringList({"A", "B", "C", "D"}));
    LeaveOptions();
    // "yes" and "YES" match; "No" does not; D has no such key.
    EXPECT_EQ(UsedIds(), QStringList({"A", "C"}));
}

TEST_F(AverageWorkplaceWindow, NewWorkplaceComesTickedAndOthersKeepTheirState)
{
    Show();
    Workplace("Mill")->setCheckState(Qt::Unchecked);
    // The unticked workplace and the typed value are both set before the next record arrives, and
    // the window has to carry them over when it takes in the new workplace.
    window->vleSuppInfo->SetValue(0, "yes");
    OpenUninterpretable("Quarry");
    // A record that cannot be interpreted still brings its workplace into the list, making three.
    ASSERT_EQ(window->clbWorkplaces->count(), 3);
    EXPECT_EQ(Workplace("Bakery North")->checkState(), Qt::Checked);
    EXPECT_EQ(Workplace("Mill")->checkState(), Qt::Unchecked);
    EXPECT_EQ(Workplace("Quarry")->checkState(), Qt::Checked);
    EXPECT_EQ(window->vleSuppInfo->Value(0), "yes");
}

TEST_F(AverageWorkplaceWindow, RecordsThatCannotBeInterpretedAreListedAsExcluded)
{
    // Opened before the window is created, and placed in a workplace that also has a usable
    // record. Mill stays in use through D while this record is left out.
    TSpirometryRecordContainer& unknown = OpenUninterpretable("Mill");
    Show();
    ASSERT_EQ(window->lbexcludedrecords->count(), 1);
    EXPECT_EQ(window->lbexcludedrecords->item(0)->text(), unknown.Locked().Description());
    EXPECT_EQ(UsedIds(), QStringList({"A", "B", "C", "D"}));
}

TEST_F(AverageWorkplaceWindow, ClosingTheLastRecordClosesTheWindow)
{
    // The only record of Quarry, so closing it takes the workplaces from three to two and empties
    // the excluded list. The pool is the same four records before and after.
    TSpirometryRecordContainer& uninterpretable = OpenUninterpretable("Quarry");
    Show();
    // One record closing pools the others again and drops its workplace.
    ASSERT_TRUE(controller.CloseRecord(uninterpretable));
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(window->clbWorkplaces->count(), 2);
    EXPECT_EQ(window->lbexcludedrecords->count(), 0);
    EXPECT_EQ(UsedIds(), QStringList({"A", "B", "C", "D"}));
    controller.CloseAllNoCloseQuery();
    // The window has only posted its deletion at this point; the pointer turns null once the
    // deferred delete is delivered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

TEST_F(AverageWorkplaceWindow, CopyPutsTheGraphOnTheClipboardAndNamesItsSize)
{
    Show();
    const TVaskReportPage* page = FirstPage();
    ASSERT_NE(page, nullptr);
    QStringList shown;
    const TScopedMessageBoxHandler boxes([&](const QString&, const QString& text, uint32_t) {
        shown << text;
        return IDOK;
    });
    ASSERT_TRUE(window->CanEditCopy());
    window->EditCopy();
    const QImage copied = QGuiApplication::clipboard()->image();
    // The picture has the size of the page itself, without the 40 that the panel on screen adds.
    EXPECT_EQ(copied.size(), QSize(page->getMetafileWidth(), page->getMetafileHeight()));
    EXPECT_EQ(shown,
        QStringList(
            {QStringLiteral("Some programs are unable to read the size of these graphics. In these cases "
                            "set the height to %1 and the width to %2")
                    .arg(page->getMetafileHeight())
                    .arg(page->getMetafileWidth())}));
}

// The PDF is written by a child run of this test program.
TEST(AverageWorkplacePrinting, PrintsOneLandscapePageWithoutFooter)
{
    REQUIRE_CHILD_PROCESSES();
    REQUIRE_PDF_TOOLS();
    TempFolder folder;
    const QString pdf = folder.File(QStringLiteral("workplace.pdf"));
    // The name must match the disabled test below exactly, prefix included, and the variable must
    // be the one that test reads. A change to either has to be made in both places.
    ASSERT_TRUE(RunChildTest(QStringLiteral("AverageWorkplaceWindow.DISABLED_PrintsToPdf"),
        QStringLiteral("TARVO_WORKPLACE_PDF"), pdf));
    const QString text = PdfInfo(pdf);
    // The line break in the pattern makes the count exactly 1; without it 10 pages would match as
    // well.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << text.toStdString();
    // A4 in points with the long side across, which is what makes the page landscape.
    EXPECT_TRUE(text.contains(QStringLiteral("842 x 595 pts"))) << text.toStdString();
    const QString printed = PdfText(pdf);
    EXPECT_TRUE(printed.contains(QStringLiteral("Hours Exposed:"))) << printed.toStdString();
    EXPECT_FALSE(printed.contains(QStringLiteral("Page 1"))) << printed.toStdString();
    // The picture is an extra: where the tool is not installed, the checks above still decide the
    // test.
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (!pdftoppm.isEmpty()) {
        QProcess::execute(pdftoppm,
            {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"), pdf,
                folder.File(QStringLiteral("workplace"))});
        // The tool appends a dash and the page number to the name it was given, so page 1 of
        // "workplace" becomes workplace-1.png.
        SaveForReview(QImage(folder.File(QStringLiteral("workplace-1.png"))),
            QStringLiteral("average-workplace-printed"));
    }
}

// Run only as the child of the test above.
TEST_F(AverageWorkplaceWindow, DISABLED_PrintsToPdf)
{
    const QString pdf = qEnvironmentVariable("TARVO_WORKPLACE_PDF");
    // Without the path there is nowhere to print to, so a run that was not started by the parent
    // test stops here.
    ASSERT_FALSE(pdf.isEmpty());
    // The printer and the answer to the print dialog must both be in place before DoPrint, which
    // would otherwise have no one to answer it.
    TProgramPrinter program(pdf);
    TPrintWholeDocument prints;
    Show();
    window->DoPrint();
    EXPECT_EQ(prints.Dialogs, 1);
}
