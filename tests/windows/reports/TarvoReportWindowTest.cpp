/*
 * Tests the patient report window through binding, drawing, commenting, selecting days, copying,
 * previewing and printing. Binding a record makes the window check it and build a picture for each
 * of the five tabs, shown on that tab's panel; the tests then send clicks to the widgets and read
 * back the window's state, its pictures and the daily graph's drawer. A change of the record
 * builds the report again, so buttons, pictures and drawers have to be fetched anew after one.
 * Printing is checked on a PDF written by a child process. The last test replaces the screen
 * report with one that throws, to show that nothing of a failed build stays.
 */
#include "windows/reports/TarvoReport.h"

#include "analysis/CalculateTarvo2bScore.h"
#include "foundation/core/DateRoutines.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/VaskDateRanges.h"
#include "foundation/report/PictureImage.h"
#include "foundation/report/ReportCellFactories.h"
#include "foundation/report/ReportPicture.h"
#include "foundation/report/ReportPrintTarget.h"
#include "foundation/report/ReportPrinterDrawer.h"
#include "foundation/report/ReportScreenPage.h"
#include "foundation/report/widgets/ReportPageControls.h"
#include "foundation/report/widgets/ReportPageSetupDialog.h"
#include "foundation/report/widgets/ReportPrintDialog.h"
#include "foundation/report/widgets/ReportWinControls.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/ShowModal.h"
#include "foundation/ui/VaskForm.h"
#include "foundation/ui/VaskPanel.h"
#include "graphs/MaxMinMeanGraph.h"
#include "record/Interpretation.h"
#include "reports/TarvoPrinterReportGenerator.h"
#include "reports/TarvoScreenCombinedReportGenerator.h"
#include "session/ShellHooks.h"
#include "tests/support/ChildProcesses.h"
#include "tests/support/ChildTestRun.h"
#include "tests/support/PdfPrinting.h"
#include "tests/support/PngProbes.h"
#include "tests/support/ReportFixtures.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UnansweredQuestions.h"
#include "tests/windows/base/ProgramPrinter.h"
#include "tests/windows/base/RecordWindowFixture.h"
#include "windows/base/OutliersCheckOpener.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>
#include <set>
#include <stdexcept>

namespace {

// The window is declared after the record and therefore destroyed before it, so it never outlives
// what it is bound to.
class TarvoReportWindow : public ::testing::Test
{
protected:
    // Fills the record first and hands it over last, so the window builds its report once from
    // complete data, with warnings already suppressed.
    void Bind(TReportFixture variant = TReportFixture::Standard)
    {
        FillReportFixture(record->Editable(), variant);
        window = std::make_unique<TfTarvoReport>(nullptr, nullptr);
        window->SetSupressWarnings(true);
        window->SetSerialSpirometryRecord(*record);
    }

    // The buttons in the order in which the page holds them, or an empty list when there is no
    // daily page. A control of another kind would appear as null and keep its place, so the
    // indexes still match the page. The pointers are good only until the report is built again.
    std::vector<QPushButton*> DailyButtons() const
    {
        std::vector<QPushButton*> buttons;
        if (const TVaskReportScreenPage* page = window->ScreenReport().MaxMinMeanPage())
            for (QWidget* control : WinControls(*page))
                buttons.push_back(qobject_cast<QPushButton*>(control));
        return buttons;
    }

    // The middle of the day's column on the daily panel.
    QPoint DayPoint(int day) const
    {
        // DaysRect answers in page coordinates, and the page lies 20 pixels inside the panel on
        // both axes.
        const QRect days = window->ScreenReport().MaxMinMeanDrawer()->DaysRect(day, day);
        return days.center() + QPoint(20, 20);
    }

    // Needs a drawn daily graph, because the point to click comes from its drawer. The point is
    // worked out at every click, so it also holds after a rebuild.
    void ClickDay(int day, Qt::KeyboardModifiers keys)
    {
        QTest::mouseClick(window->Panels[TfTarvoReport::tabDaily], Qt::LeftButton, keys, DayPoint(day));
    }

    // Gathers the flags into an ordered set, which a test can compare with the expected days in
    // one step.
    std::set<int> Selected() const
    {
        std::set<int> days;
        for (int day = 0; day < window->DaySelected().Count(); ++day)
            if (window->DaySelected().Selected(day))
                days.insert(day);
        return days;
    }

    std::unique_ptr<TSpirometryRecordContainer> record = std::make_unique<TSpirometryRecordContainer>();
    std::unique_ptr<TfTarvoReport> window;
};

} // namespace

TEST_F(TarvoReportWindow, ShowsTheFiveTabsWithPanelsFortyLargerThanTheirPages)
{
    Bind();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tarvo Report"));
    EXPECT_TRUE(window->lblNoData->isHidden());
    QTabWidget& tabs = *window->pgAll;
    QStringList captions;
    for (int i = 0; i < tabs.count(); ++i)
        if (tabs.isTabVisible(i))
            captions << tabs.tabText(i);
    EXPECT_EQ(
        captions, (QStringList{"Daily", "Time of Day", "Time From Waking", "Shift Trends", "Conclusions"}));
    const TTarvoScreenCombinedReportGenerator& report = window->ScreenReport();
    // Listed in the order of the tabs, since the loop below pairs picture and panel by index.
    const TVaskReportPicture* pictures[] = {report.MaxMinMeanMetafile(), report.HourlyMetafile(),
        report.HourlyFromWakeMetafile(), report.ShiftTrendsMetafile(), report.ConclusionsMetafile()};
    for (int tab = 0; tab < TfTarvoReport::TabCount; ++tab) {
        ASSERT_NE(pictures[tab], nullptr);
        EXPECT_EQ(window->Panels[size_t(tab)]->size(),
            QSize(pictures[tab]->pictureWidth() + 40, pictures[tab]->pictureHeight() + 40));
    }
    // The add buttons sit on the daily panel, at their page places from (20, 20).
    const std::vector<QPushButton*> buttons = DailyButtons();
    ASSERT_FALSE(buttons.empty());
    EXPECT_EQ(buttons[0]->parentWidget(), window->Panels[TfTarvoReport::tabDaily]);
    EXPECT_FALSE(buttons[0]->isHidden());

    // Conclusions is chosen before the window is shown, so that finding Daily in front afterwards
    // proves the first showing resets the tab.
    tabs.setCurrentIndex(4);
    window->resize(1000, 800);
    window->show();
    EXPECT_EQ(tabs.currentIndex(), 0) << "Daily comes first when the window first shows";
    SaveForReview(window->grab().toImage(), QStringLiteral("tarvo-report-daily"));
    tabs.setCurrentIndex(4);
    SaveForReview(window->grab().toImage(), QStringLiteral("tarvo-report-conclusions"));
    window->hide();
}

TEST_F(TarvoReportWindow, ARecordFailingTheChecksShowsOnlyNoDataToShow)
{
    Bind(TReportFixture::Empty);
    EXPECT_FALSE(window->lblNoData->isHidden());
    EXPECT_EQ(window->lblNoData->text(), QStringLiteral("No Data to show"));
    EXPECT_EQ(window->lblNoData->font().pixelSize(), 32);
    EXPECT_TRUE(window->pgAll->isHidden());
}

// The delete runs after the button's click, so the rebuild that retires the
// button cannot free it under its own signal.
TEST_F(TarvoReportWindow, DeletingACommentRebuildsTheReportWithoutIt)
{
    Bind();
    // The order matters: No must leave the comment in place so that Yes still has something to
    // delete in the second pass.
    for (const int answer : {IDNO, IDYES}) {
        QStringList asked;
        const TScopedMessageBoxHandler boxes([&](const QString&, const QString& text, uint32_t flags) {
            asked << text;
            // The low four bits of the flags hold the choice of buttons; the icon and other
            // options lie above them and are not compared.
            EXPECT_EQ(flags & 0xF, MB_YESNO);
            return answer;
        });
        // Fetched in each pass, because a rebuild replaces the buttons.
        const std::vector<QPushButton*> buttons = DailyButtons();
        // Places 0 and 1 are the add buttons, 2 to 5 the Edit and Delete of the two opinions, 6
        // and 7 those of comment 0, which leaves 8 and 9 for one more entry.
        ASSERT_EQ(buttons.size(), 10u);
        // Add comment, add opinion, two opinions, then comment 0's Edit and Delete.
        QPushButton* del = buttons[7];
        ASSERT_EQ(del->text(), QStringLiteral("Delete"));
        // The tag is the index of the comment that the button acts on, the same 0 as is looked up
        // in the record below.
        ASSERT_EQ(ButtonTag(*del), 0);
        QTest::mouseClick(del, Qt::LeftButton);
        // Runs the work that the click put off, including the question to the user.
        QCoreApplication::processEvents();
        // Processing events here does not carry out deferred deletions, so they are sent
        // explicitly to free the retired buttons before the next pass.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(
            asked, QStringList{QStringLiteral("Do you wish to delete this comment?\r\n\r\nChest infection")});
        // A deleted comment stays in the record at its index and is only marked, which is why it
        // can still be looked up after Yes.
        EXPECT_EQ(record->Locked().AllComments().getCommentReadOnly(0).Deleted(), answer == IDYES);
        // Deleting takes away the comment's own Edit and Delete, so 10 buttons become 8.
        EXPECT_EQ(DailyButtons().size(), answer == IDYES ? 8u : 10u);
    }
}

TEST_F(TarvoReportWindow, DaysAreSelectedByClickShiftAndCtrl)
{
    Bind();
    ASSERT_NE(window->ScreenReport().MaxMinMeanDrawer(), nullptr);
    // One click and the state expected after it. The anchor is the day from which a click with
    // Shift measures its range.
    struct TStep
    {
        int day;
        Qt::KeyboardModifiers keys;
        std::set<int> selected;
        int anchor;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    // Each step starts from the selection left by the one before, so the steps cannot be reordered
    // or run singly. With the anchor at 10, Shift on day 6 selects 6 to 10, and Shift on day 8
    // then replaces that range by 8 to 10.
    const TStep steps[] = {
        {10, none, {10}, 10},
        {10, shift, {10}, 10}, // Shift on the anchor: nothing
        {6, shift, {6, 7, 8, 9, 10}, 10}, // to the left of the anchor
        {8, shift, {8, 9, 10}, 10}, // nearer: shrinks
        {9, ctrl, {8, 10}, 10}, // Ctrl on a selected day: off, anchor stays
        {12, ctrl | shift, {8, 10}, 10}, // both: nothing
        {12, ctrl, {8, 10, 12}, 12}, // Ctrl on a day not selected: on, new anchor
        {3, none, {3}, 3},
    };
    for (const TStep& step : steps) {
        ClickDay(step.day, step.keys);
        EXPECT_EQ(Selected(), step.selected) << "after day " << step.day;
        EXPECT_EQ(window->DaySelected().LastDaySelected(), step.anchor) << "after day " << step.day;
    }
    // One flag per analysed day and one more never set.
    EXPECT_EQ(window->DaySelected().Count(), window->Data().PseudoDays().Count() + 1);
    const QImage shown = window->Panels[TfTarvoReport::tabDaily]->grab().toImage();
    SaveForReview(shown, QStringLiteral("tarvo-report-selection"));

    // A change of the record clears the selection.
    window->Refresh();
    EXPECT_TRUE(Selected().empty());
    // The report built again (twice here) tells each click once: Ctrl turns a day on, not on and off.
    window->Refresh();
    ClickDay(4, ctrl);
    // A click handled twice would turn day 4 on and off again and leave the set empty.
    EXPECT_EQ(Selected(), std::set<int>{4});
}

TEST_F(TarvoReportWindow, EachRunOfSelectedDaysIsOfferedBeforeTheWholeRecord)
{
    Bind();
    // The three clicks select 3, then 3 to 5, then 3 to 5 and 8. That makes two runs, and with the
    // whole record three ranges.
    ClickDay(3, Qt::NoModifier);
    ClickDay(5, Qt::ShiftModifier);
    ClickDay(8, Qt::ControlModifier);
    TVaskDateRangeListContainer container;
    window->SuggestDateRanges(container.Editable());
    const auto& ranges = container.Locked();
    ASSERT_EQ(ranges.Count(), 3);
    const TPseudoDayListReadOnly& days = window->Data().PseudoDays();
    // The expected wording for a run, from the start of its first day to the end of its last, so
    // the same function serves a run of one day.
    const auto text = [&](int first, int last) {
        return DateRangeToText(days.getPseudoDayReadOnly(first).StartDT(),
            days.getPseudoDayReadOnly(last).EndDT(), true, false, QStringLiteral("mmmm"),
            QStringLiteral("yyyy"), QString(), QString());
    };
    // The first run carries no number, which leaves two spaces before the bracket; numbering
    // starts with 2 at the second run.
    EXPECT_EQ(
        ranges.getDateRangeReadOnly(0).Description(), QStringLiteral("Selected Days  (") + text(3, 5) + u')');
    EXPECT_EQ(ranges.getDateRangeReadOnly(1).Description(),
        QStringLiteral("Selected Days 2 (") + text(8, 8) + u')');
    EXPECT_EQ(ranges.getDateRangeReadOnly(0).StartDT(), days.getPseudoDayReadOnly(3).StartDT());
    EXPECT_EQ(ranges.getDateRangeReadOnly(0).EndDT(), days.getPseudoDayReadOnly(5).EndDT());
    EXPECT_TRUE(ranges.getDateRangeReadOnly(2).Description().startsWith(QStringLiteral("Whole Record (")));
}

TEST_F(TarvoReportWindow, CopyPutsTheActiveTabsPageOnTheClipboard)
{
    Bind();
    const TTarvoScreenCombinedReportGenerator& report = window->ScreenReport();
    // In tab order, because the loop uses one index for both the tab and its picture.
    const TVaskReportPicture* pictures[] = {report.MaxMinMeanMetafile(), report.HourlyMetafile(),
        report.HourlyFromWakeMetafile(), report.ShiftTrendsMetafile(), report.ConclusionsMetafile()};
    for (int tab = 0; tab < TfTarvoReport::TabCount; ++tab) {
        QStringList shown;
        const TScopedMessageBoxHandler boxes([&](const QString&, const QString& text, uint32_t) {
            shown << text;
            return IDOK;
        });
        window->pgAll->setCurrentIndex(tab);
        ASSERT_TRUE(window->CanEditCopy());
        window->EditCopy();
        // The bare picture, without the 40 pixels that the panel adds.
        const QSize size(pictures[tab]->pictureWidth(), pictures[tab]->pictureHeight());
        EXPECT_EQ(QGuiApplication::clipboard()->image().size(), size) << tab;
        // The message names the height first and the width second, the reverse of the order in
        // QSize.
        EXPECT_EQ(shown,
            QStringList{
                QStringLiteral("Some programs are unable to read the size of these graphics. In these "
                               "cases set the height to %1 and the width to %2")
                    .arg(size.height())
                    .arg(size.width())});
    }
}

// The mode getter answers basic, so research mode is tried on the routine.
TEST(TarvoReportWarning, TheTextFollowsTheSettingsTheAnalysisUsed)
{
    TInterpretationContainer settings;
    settings.Editable().setAsReccomended();
    EXPECT_EQ(TfTarvoReport::WarningText(settings.Locked(), false), QString());
    // Switching off Day alone is enough to depart from the recommended settings.
    settings.Editable().SetDay(false);
    EXPECT_EQ(TfTarvoReport::WarningText(settings.Locked(), false),
        QStringLiteral("Warning - The Interpretation is not as reccomended. "));
    // Day is still off here, yet only the research text appears: it replaces the milder warning
    // and is not added to it.
    settings.Editable().SetWakeBed(true);
    EXPECT_EQ(TfTarvoReport::WarningText(settings.Locked(), false),
        QStringLiteral("Research Interpretation Warning - This interpretation is for research purposes only "
                       "and should not be used clinically."));
    // The same settings give no warning in research mode.
    EXPECT_EQ(TfTarvoReport::WarningText(settings.Locked(), true), QString());
}

TEST_F(TarvoReportWindow, PreviewOpensAndClosesHeadless)
{
    Bind();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    TVaskReportPrintDialog dialog;
    TShellHooks hooks = ShellHooks();
    // Supplies the PDF printer and dialog in place of those the application would offer. Both are
    // captured by reference and must outlive the hook.
    hooks.PrintDialog = [&] { return TProgramPrintDialog{&printer, &dialog}; };
    const TScopedShellHooks program(hooks);
    const TScopedMessageBoxHandler messages(NoMessage());
    QStringList forms;
    // Notes the title of each form that would open modally and returns at once, so the preview
    // closes without a user.
    const TScopedShowModalHandler shown([&](TVaskForm& form) {
        forms << form.windowTitle();
        return 2;
    });
    window->DoPrintPreview();
    // Comparing the whole list shows that the preview was the only form opened.
    EXPECT_EQ(forms, QStringList{QStringLiteral("Print Preview")});
    EXPECT_EQ(window->ScreenReport().Drawer() != nullptr, true) << "the screen report stays";
}

// The PDF is written by a child run of this test program.
TEST(TarvoReportPrinting, PrintsThePatientReportWithItsFooters)
{
    REQUIRE_CHILD_PROCESSES();
    REQUIRE_PDF_TOOLS();
    TempFolder folder;
    const QString pdf = folder.File(QStringLiteral("report.pdf"));
    // The child finds the path of the PDF in the environment variable, and the parent reads the
    // file only after the child has succeeded.
    ASSERT_TRUE(RunChildTest(QStringLiteral("TarvoReportPrintingChild.DISABLED_PrintsTheSixWeeks"),
        QStringLiteral("TARVO_REPORT_WINDOW_PDF"), pdf));
    const QString text = PdfInfo(pdf);
    // The number of pages is read from the file and not fixed here, because the footers below have
    // to name the same total.
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)\\n")).match(text);
    ASSERT_TRUE(pages.hasMatch()) << text.toStdString();
    const int count = pages.captured(1).toInt();
    EXPECT_GE(count, 3);
    const QString printed = PdfText(pdf);
    // A total that was wrong on even one page would leave that page's footer text missing.
    for (int page = 1; page <= count; ++page)
        EXPECT_TRUE(printed.contains(QStringLiteral("Page %1 of %2").arg(page).arg(count))) << page;
    EXPECT_TRUE(printed.contains(QStringLiteral("Opinions And Comments")));
    EXPECT_FALSE(printed.contains(QStringLiteral("Add Comment"))) << "no buttons on paper";
}

// Run only as the child of the test above.
TEST(TarvoReportPrintingChild, DISABLED_PrintsTheSixWeeks)
{
    const QString pdf = qEnvironmentVariable("TARVO_REPORT_WINDOW_PDF");
    ASSERT_FALSE(pdf.isEmpty());
    const TScopedMessageBoxHandler messages(NoMessage());
    TProgramPrinter program(pdf);
    TPrintWholeDocument prints;
    TSpirometryRecordContainer record;
    FillReportFixture(record.Editable());
    // The record goes in through the constructor here, and it is declared before the window so
    // that it outlives it.
    TfTarvoReport window(nullptr, &record);
    window.SetSupressWarnings(true);
    window.DoPrint();
    // One print asks the user once.
    EXPECT_EQ(prints.Dialogs, 1);
}

TEST_F(TarvoReportWindow, PageSetupMarginsAreHalfAnInchAllRound)
{
    Bind();
    const TProgramPrinter program;
    const TVaskReportPageSetupDialog* pageSetup = window->dPageSetup();
    ASSERT_NE(pageSetup, nullptr);
    const TVaskReportPageSetup& setup = pageSetup->Setup;
    // 12.7 mm is 300 pixels at 600 dpi.
    for (const int margin : {setup.MarginLeft, setup.MarginTop, setup.MarginRight, setup.MarginBottom})
        EXPECT_EQ(MarginToPixels(margin, 600, setup.Units), 300);
    EXPECT_EQ(setup.Units, pmInches);
}

// The whole record excluded through the window's own suggestion: every day
// is shaded on the daily page, working days under their shift pattern too,
// every day is marked commented and excluded, and the days' values come from
// the analysis with the range included, so the lines are drawn as before.
TEST_F(TarvoReportWindow, AWholeRecordExclusionShadesEveryDayOfTheDailyPage)
{
    Bind();
    TVaskDateRangeListContainer ranges;
    window->SuggestDateRanges(ranges.Editable());
    // The whole record is offered last, after any runs of selected days.
    const TVaskDateRangeReadOnly& whole = ranges.Locked().getDateRangeReadOnly(ranges.Locked().Count() - 1);
    ASSERT_TRUE(whole.Description().startsWith(QStringLiteral("Whole Record (")));
    // The final argument marks the range as excluded. The window is bound to this record and
    // builds its report again, so the pictures and the drawer are fetched only after this call.
    record->Editable().AddComment(
        whole.StartDT(), whole.EndDT(), QStringLiteral("Dr A"), QStringLiteral("Away"), true);

    const TTarvoScreenCombinedReportGenerator& report = window->ScreenReport();
    ASSERT_NE(report.MaxMinMeanMetafile(), nullptr);
    // The picture is rendered without the panel, so DaysRect applies to the image directly and
    // needs no shift by 20.
    const QImage page = RenderPictureToImage(*report.MaxMinMeanMetafile());
    SaveForReview(page, QStringLiteral("tarvo-report-whole-exclusion"));
    const TDrawMaxMinMeanGraph& graph = *report.MaxMinMeanDrawer();
    // This analysis keeps the excluded ranges in; without them an exclusion of the whole record
    // would leave no values to draw.
    const TPseudoDayListReadOnly& days = graph.DataIncludeRanges()->PseudoDays();
    ASSERT_GE(days.Count(), 28);
    int weekdays = 0;
    for (int day = 0; day < days.Count(); ++day) {
        const TPseudoDayReadOnly& shown = days.getPseudoDayReadOnly(day);
        EXPECT_GT(shown.Comments().Count(), 0) << day;
        EXPECT_TRUE(shown.Excluded()) << day;
        // The shading shows between the pattern's lines: most of the column.
        const QRect column = graph.DaysRect(day, day).adjusted(1, 1, -1, -1);
        // Counts the pixels of the shading's exact grey in the column, which was trimmed by one
        // pixel on each side to leave out its border.
        int shaded = 0;
        for (int y = column.top(); y <= column.bottom(); ++y)
            for (int x = column.left(); x <= column.right(); ++x)
                shaded += page.pixelColor(x, y) == QColor(0xDC, 0xDC, 0xDC);
        // A third is enough because the lines of the shift pattern and the graph cover part of the
        // column.
        EXPECT_GT(shaded, column.width() * column.height() / 3) << day;
        if (shown.Shift() != osRest && shown.Shift() != osBlank) {
            ++weekdays;
            // The day still has readings in its average although it is excluded, so its point on
            // the graph can be drawn.
            EXPECT_GT(graph.DataIncludeRanges()->AverageDay().getByIndex(day).PEF().Count(), 0) << day;
        }
    }
    // Guards the check above, which would pass unnoticed if no day counted as worked.
    EXPECT_GE(weekdays, 15);
}

// Check All opens "Outlying readings", a data-entry dialog, through the opener
// the application puts in place, for the analysis and the window's record.
TEST_F(TarvoReportWindow, CheckAllOpensTheOutliersCheckThroughTheOpener)
{
    Bind();
    // Far above the fixture's readings of 460 to 545.
    record->Editable().AddReading(ReportFixtureDay(14) + 11 / 24.0, {900.0f}, {ortPEF});
    std::vector<TSpirometryRecord*> opened;
    // Takes the place of the dialog: it looks at the analysis and notes which record it was given,
    // and nothing waits for a user.
    const TScopedOutliersCheckOpener opener(
        [&](const TCalculateTarvo2bScore& analysis, TSpirometryRecord& shown) {
            EXPECT_GT(analysis.ExtremeValues().Count(), 0);
            opened.push_back(&shown);
        });
    QPushButton* checkAll = nullptr;
    // The button is found by its caption among all the window's descendants.
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Check All"))
            checkAll = button;
    ASSERT_NE(checkAll, nullptr);

    QTest::mouseClick(checkAll, Qt::LeftButton);
    // Lets any work that the click put off run before the result is read.
    QCoreApplication::processEvents();

    // Equality with a list of one shows that the opener was called once, and with the window's own
    // record and not a copy.
    EXPECT_EQ(opened, std::vector<TSpirometryRecord*>{&record->Editable()});
}

namespace {

// A report window whose report raises in the analysis that keeps the
// excluded ranges in, which both drawers of the daily graph take.
class TFailingReportWindow : public TfTarvoReport
{
public:
    // FRaise is set before the body runs, so the CreateReports called here can pass it on. The
    // call made while the base class was being constructed could not reach the override below.
    explicit TFailingReportWindow(std::function<void()> raise)
        : TfTarvoReport(nullptr, nullptr)
        , FRaise(std::move(raise))
    {
        // The report window made its own generators before this class existed.
        CreateReports();
    }

protected:
    // Behaves like the real screen report except at one point, so the failure strikes in the
    // middle of a build and not before it.
    class TFailingReport : public TTarvoScreenCombinedReportGenerator
    {
    public:
        explicit TFailingReport(std::function<void()> raise)
            : FRaise(std::move(raise))
        { }

    protected:
        // Throws only for the analysis that keeps the excluded ranges and leaves the other kinds
        // to the base class. If the function returned normally, that analysis would be made as
        // usual too.
        std::unique_ptr<TCalculateTarvo2bScore> MakeBesideAnalysis(TBesideAnalysis kind,
            const TSpirometryRecordReadOnly& patient, const TInterpretationReadOnly& settings, int exposure,
            IProcessUserMessage* messages) const override
        {
            if (kind == TBesideAnalysis::KeptRanges)
                FRaise();
            return TTarvoScreenCombinedReportGenerator::MakeBesideAnalysis(
                kind, patient, settings, exposure, messages);
        }

    private:
        std::function<void()> FRaise;
    };

    // Replaces both generators, then connects the daily graph again, which has to come last
    // because it is the new screen report that must be connected.
    void CreateReports() override
    {
        printerreport = std::make_unique<TTarvoPrinterReportGenerator>();
        // The report receives its own copy of the function, so it does not depend on the window's
        // member.
        screenReport = std::make_unique<TFailingReport>(FRaise);
        ConnectDailyGraph();
    }

private:
    std::function<void()> FRaise;
};

} // namespace

// A report whose work raises, the program's error or another, leaves the
// window with no report at all, and the user hears the error's own text
// once, in the window's warning.
TEST(TarvoReportWindowFailure, TheWorksErrorIsToldOnceAndNoHalfReportIsShown)
{
    const QString text = QStringLiteral("The analysis ran out of room.");
    // The first pass throws the program's own exception type and the second a standard one, which
    // the window must catch as well.
    for (const bool programError : {true, false}) {
        // Made afresh in each pass, so the count of one below covers a single failure.
        TRecordedWarnings warnings;
        auto record = std::make_unique<TSpirometryRecordContainer>();
        FillReportFixture(record->Editable());
        // The function captures the text and the flag by reference; both are declared outside the
        // window's scope and outlive it.
        TFailingReportWindow window([&] {
            if (programError)
                throw Exception(text);
            throw std::runtime_error(text.toStdString());
        });
        // The build fails inside this call. The exception must not come out of it, or the test
        // would end here.
        window.SetSerialSpirometryRecord(*record);
        // Warnings were not suppressed for this window, and this call asks for the problem to be
        // shown. The count below proves that binding and asking together tell it once.
        window.ShowProblemWarning(true);

        EXPECT_FALSE(window.lblNoData->isHidden()) << programError;
        EXPECT_TRUE(window.pgAll->isHidden()) << programError;
        const TTarvoScreenCombinedReportGenerator& report = window.ScreenReport();
        // Pictures completed before the error must be gone as well, not just the one that was
        // being made.
        EXPECT_EQ(report.MaxMinMeanMetafile(), nullptr);
        EXPECT_EQ(report.HourlyMetafile(), nullptr);
        EXPECT_EQ(report.ConclusionsMetafile(), nullptr);
        EXPECT_EQ(report.MaxMinMeanDrawer(), nullptr) << "no graph of the failed build stays";
        ASSERT_EQ(warnings.Messages.size(), 1) << warnings.Messages.join(QLatin1Char('\n')).toStdString();
        // The text must not be repeated within the one message either.
        EXPECT_EQ(warnings.Messages[0].count(text), 1) << warnings.Messages[0].toStdString();
        // Only the standard exception is introduced as unexpected; the program's own error is told
        // in its own words.
        EXPECT_EQ(warnings.Messages[0].contains(QStringLiteral("Unexpected Error: ") + text), !programError)
            << warnings.Messages[0].toStdString();
    }
}
