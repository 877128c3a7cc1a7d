/*
 * Exercises the daily graph window through real mouse clicks, scroll bar moves and actions, and
 * checks the selection, the memos, the offered date ranges, the full screen layout, copying and
 * printing. The fixture fills a record, shows the window and only then hands the record over; from
 * there a click on a day changes the selection, which in turn decides the outline, the memo texts
 * and the ranges. Days are counted from 0 at the start of the record, wherever the view is
 * scrolled to. The printed page comes from a child process that builds its own record and window.
 */
#include "windows/reports/MaxMinMeanGraphWindow.h"

#include "foundation/core/VaskDateRanges.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/VaskPanel.h"
#include "record/SpirometryRecord.h"
#include "tests/support/ChildProcesses.h"
#include "tests/support/ChildTestRun.h"
#include "tests/support/PdfPrinting.h"
#include "tests/support/PngProbes.h"
#include "tests/support/ReportFixtures.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UnansweredQuestions.h"
#include "tests/windows/base/ProgramPrinter.h"
#include "windows/reports/MaxMinMeanGraphToScreen.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>

#include <memory>
#include <set>

namespace {

// Eight calendar days of four readings each, from 3 March 2025.
void FillShortRecord(TSpirometryRecord& record)
{
    TUpdateBracket<TSpirometryRecord> bracket(record);
    record.Demographic().SetMeterType(omMiniWrightLinear);
    for (int day = 0; day < 8; ++day) {
        const TDateTime date = ReportFixtureDay(day);
        // Times are fractions of a day, so 7 / 24.0 is 07:00; the divisor must be a floating
        // value, as 7 / 24 would give 0. The four readings fall at 08:00, 12:00, 16:00 and 20:00
        // with values 500, 510, 520 and 530, all between waking at 07:00 and bedtime at 23:00.
        record.AddEvent(date + 7 / 24.0, oeWakeUp);
        for (int i = 0; i < 4; ++i)
            record.AddReading(date + (8 + 4 * i) / 24.0, {float(500 + 10 * i)}, {ortPEF});
        record.AddEvent(date + 23 / 24.0, oeGoToBed);
    }
}

class DailyGraphWindow : public ::testing::Test
{
protected:
    // Must be called before the other helpers, which use the window without checking it. A failed
    // assertion in here returns from Bind only; the test that called it goes on.
    void Bind(TReportFixture variant = TReportFixture::Standard, bool shortRecord = false)
    {
        if (shortRecord)
            FillShortRecord(record->Editable());
        else
            FillReportFixture(record->Editable(), variant);
        window = std::make_unique<TMaxMinMeanGraph>(nullptr, nullptr);
        // Turned off before the record is handed over, so that no warning can interrupt the
        // set-up.
        window->SetSupressWarnings(true);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->SetSerialSpirometryRecord(*record);
        // The scroll area lays out its scroll bars from posted events.
        QApplication::processEvents();
    }

    // Clicks the middle of a day's rectangle. The day is an index into the record, so one outside
    // the view must be scrolled to first.
    void Click(int day, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        const QPoint at = window->Drawer().DayRect(day).center();
        QTest::mouseClick(window->GraphPanel, Qt::LeftButton, keys, at);
    }

    std::set<int> Selected() const
    {
        std::set<int> days;
        for (int day = 0; day < window->DaysSelectable(); ++day)
            if (window->DaySelected(day))
                days.insert(day);
        return days;
    }

    // Takes a point in pnlAll, where the edges are known, and turns it into the graph panel's own
    // coordinates, since that panel is the one that receives the event. The event is sent
    // directly, so the real mouse pointer plays no part.
    void MoveMouse(QPoint inWindow)
    {
        const QPoint local = window->GraphPanel->mapFrom(window->pnlAll, inWindow);
        QMouseEvent move(QEvent::MouseMove, local, window->GraphPanel->mapToGlobal(local), Qt::NoButton,
            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(window->GraphPanel, &move);
    }

    // Declared before the window so that it is destroyed after it: the window works on this record
    // until its end.
    std::unique_ptr<TSpirometryRecordContainer> record = std::make_unique<TSpirometryRecordContainer>();
    std::unique_ptr<TMaxMinMeanGraph> window;
};

TEST_F(DailyGraphWindow, SixWeeksScrollAWeekAtATime)
{
    Bind();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Max / Min / Mean Graph"));
    EXPECT_EQ(window->minimumSize(), QSize(320, 240));
    // The maximum is the full number of days, six weeks of seven, and a page is one week.
    EXPECT_EQ(window->GraphScrollBar->maximum(), 42);
    EXPECT_EQ(window->GraphScrollBar->pageStep(), 7);
    EXPECT_EQ(window->ScrollBarPanel->height(), 16);
    EXPECT_GT(window->GraphPanel->height(), 0);
    EXPECT_EQ(window->DaysSelectable(), 42);

    window->GraphScrollBar->setValue(7);
    EXPECT_EQ(window->Drawer().FirstDayIndex(), 7);
}

TEST_F(DailyGraphWindow, ShortRecordFitsWithoutScrollBar)
{
    Bind(TReportFixture::Standard, true);
    EXPECT_EQ(window->DaysSelectable(), 8);
    // Eight days fit in the view, so the panel holding the scroll bar is given no height.
    EXPECT_EQ(window->ScrollBarPanel->height(), 0);
    EXPECT_EQ(window->Drawer().FirstDayIndex(), 0);
    EXPECT_GT(window->GraphPanel->height(), 0);
}

TEST_F(DailyGraphWindow, ClicksSelectByKeysHeld)
{
    Bind();
    struct Step
    {
        const char* what;
        int day;
        Qt::KeyboardModifiers keys;
        std::set<int> selected;
        int anchor;
    };
    // The steps build on each other and cannot be reordered: each expected set is the whole
    // selection after the click, starting from what the step before left. The anchor is where the
    // next shift range begins. Ctrl on day 10 moves it there, while deselecting day 4 leaves it at
    // 10.
    const Step steps[] = {
        {"plain click selects one day", 5, Qt::NoModifier, {5}, 5},
        {"shift on the anchor changes nothing", 5, Qt::ShiftModifier, {5}, 5},
        {"shift selects from the anchor", 8, Qt::ShiftModifier, {5, 6, 7, 8}, 5},
        {"a second shift range replaces the first", 3, Qt::ShiftModifier, {3, 4, 5}, 5},
        {"ctrl adds a day and makes it the anchor", 10, Qt::ControlModifier, {3, 4, 5, 10}, 10},
        {"ctrl on a selected day deselects it, anchor kept", 4, Qt::ControlModifier, {3, 5, 10}, 10},
        {"ctrl and shift together do nothing", 12, Qt::ControlModifier | Qt::ShiftModifier, {3, 5, 10}, 10},
        {"a plain click starts again", 1, Qt::NoModifier, {1}, 1},
    };
    for (const Step& step : steps) {
        // Names the step in a failure message, as all of them share the same two checks.
        SCOPED_TRACE(step.what);
        Click(step.day, step.keys);
        EXPECT_EQ(Selected(), step.selected);
        EXPECT_EQ(window->SelectionAnchor(), step.anchor);
    }
}

TEST_F(DailyGraphWindow, SelectedRunsAreOutlinedDotted)
{
    Bind();
    // Taken before anything is selected, so that each pixel differing from the second picture is
    // due to the selection.
    const QImage before = window->GraphPanel->grab().toImage();
    Click(2);
    Click(4, Qt::ShiftModifier);
    const QImage after = window->GraphPanel->grab().toImage();
    SaveForReview(window->grab().toImage(), QStringLiteral("daily-graph-window"));
    ASSERT_EQ(before.size(), after.size());
    // The outline runs along the border pixels of the days' rectangle.
    const QRect run = window->Drawer().DaysRect(2, 4);
    int onOutline = 0;
    int elsewhere = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x) {
            if (before.pixel(x, y) == after.pixel(x, y))
                continue;
            // The right and bottom of a QRect are its last pixels inside, not one past them, so
            // comparing for equality finds the border.
            const bool outline = (x == run.left() || x == run.right()) && y >= run.top() && y <= run.bottom();
            const bool across = (y == run.top() || y == run.bottom()) && x >= run.left() && x <= run.right();
            (outline || across ? onOutline : elsewhere)++;
        }
    EXPECT_EQ(elsewhere, 0);
    // Dotted: changed pixels along the outline, but not all of it.
    const int perimeter = 2 * (run.width() + run.height());
    EXPECT_GT(onOutline, perimeter / 4);
    EXPECT_LT(onOutline, perimeter);
}

TEST_F(DailyGraphWindow, MemosFollowTheSelection)
{
    Bind();
    // With nothing selected, the scores cover the whole record and both of its comments are
    // listed.
    EXPECT_TRUE(
        window->mData->toPlainText().startsWith(QStringLiteral("Showing data for entire\nrecord\n\n")));
    EXPECT_TRUE(window->CommentsMemo->toPlainText().contains(QStringLiteral("Chest infection")));
    EXPECT_TRUE(window->CommentsMemo->toPlainText().contains(QStringLiteral("New meter")));

    // Days 15 to 17 meet the chest infection (15 and 16) only.
    window->GraphScrollBar->setValue(14);
    // The view now starts at day 14, which brings days 15 to 17 within reach of the mouse.
    Click(15);
    Click(17, Qt::ShiftModifier);
    const QStringList lines = window->mData->toPlainText().split(u'\n');
    ASSERT_GT(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("Showing data for 3 days"));
    // A blank line separates the heading from the scores, which therefore begin at the third line.
    EXPECT_EQ(lines[1], QString());
    EXPECT_FALSE(lines[2].isEmpty());
    EXPECT_TRUE(window->CommentsMemo->toPlainText().contains(QStringLiteral("Chest infection")));
    EXPECT_FALSE(window->CommentsMemo->toPlainText().contains(QStringLiteral("New meter")));

    // Back to the start, so that day 3 can be clicked. The plain click replaces the earlier
    // selection, and no comment touches this day.
    window->GraphScrollBar->setValue(0);
    Click(3);
    EXPECT_EQ(
        window->CommentsMemo->toPlainText(), QStringLiteral("There are no comments for the selected days"));
}

TEST_F(DailyGraphWindow, FailingRecordEmptiesTheMemosAndCollapsesTheGraph)
{
    // A range of readings far beyond 100 major units fails the checks.
    record->Editable().AddReading(ReportFixtureDay(4) + 0.5, {2540}, {ortPEF});
    // The odd reading, at noon of day 4, went in first and Bind adds the ordinary fixture to it,
    // so the window is given a record that already fails.
    Bind();
    EXPECT_TRUE(window->mData->toPlainText().isEmpty());
    EXPECT_TRUE(window->CommentsMemo->toPlainText().isEmpty());
    EXPECT_EQ(window->GraphPanel->height(), 0);
}

TEST_F(DailyGraphWindow, SelectedRunsAreOfferedAsDateRanges)
{
    Bind(TReportFixture::Standard, true);
    // Asks the window afresh at each call, because the ranges it suggests depend on the days
    // selected at that moment.
    const auto names = [&] {
        TVaskDateRangeListContainer ranges;
        window->SuggestDateRanges(ranges.Editable());
        QStringList texts;
        for (int i = 0; i < ranges.Locked().Count(); ++i)
            texts << ranges.Locked().ReadOnlyItem(i).Description();
        return texts;
    };
    Click(0);
    Click(7, Qt::ShiftModifier);
    QStringList offered = names();
    // Selecting all eight days offers the whole record once and no separate range for the
    // selection.
    ASSERT_EQ(offered.size(), 1);
    EXPECT_TRUE(offered[0].startsWith(QStringLiteral("Whole Record ("))) << offered[0].toStdString();

    // Day 0 is 3 March, so days 1 to 3 are the 4th to the 6th. The last of them runs until the
    // next waking, which puts the end of the range on the 7th.
    Click(1);
    Click(3, Qt::ShiftModifier);
    offered = names();
    ASSERT_EQ(offered.size(), 2);
    // Days from waking to waking: 4 March 07:00 to 7 March 07:00.
    EXPECT_EQ(offered[0], QStringLiteral("Selected Days  (4th to the 7th of March 2025)"));
}

TEST_F(DailyGraphWindow, FullScreenShowsThePanelsAtTheirEdges)
{
    Bind();
    window->actnFullScreen->trigger();
    EXPECT_EQ(window->pData->width(), 0);
    EXPECT_EQ(window->CommentsPanel->height(), 0);
    // With both side panels at zero size, the graph takes up all the room there is.
    EXPECT_EQ(window->GraphAndScrollBarPanel->size(), window->pnlAll->size());
    const int width = window->pnlAll->width();
    const int height = window->pnlAll->height();

    // Five pixels from the right edge at half height brings in the scores; the bottom edge below
    // brings in the comments and sends the scores away, so only one of the two shows at a time.
    MoveMouse(QPoint(width - 5, height / 2));
    EXPECT_GT(window->pData->width(), 0);
    EXPECT_EQ(window->CommentsPanel->height(), 0);
    MoveMouse(QPoint(width / 2, height - 5));
    EXPECT_EQ(window->pData->width(), 0);
    EXPECT_GT(window->CommentsPanel->height(), 0);
    // Near the right edge but at the top: not the scores.
    MoveMouse(QPoint(width - 5, 5));
    EXPECT_EQ(window->pData->width(), 0);

    // The same action switches back, and both panels return without any mouse move.
    window->actnFullScreen->trigger();
    EXPECT_GT(window->pData->width(), 0);
    EXPECT_GT(window->CommentsPanel->height(), 0);
}

TEST_F(DailyGraphWindow, CopyPutsTheGraphPictureOnTheClipboard)
{
    Bind();
    QString told;
    const TScopedMessageBoxHandler messages([&](const QString&, const QString& text, uint32_t) {
        told = text;
        return IDOK;
    });
    EXPECT_TRUE(window->CanEditCopy());
    window->EditCopy();
    const QImage image = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(image.isNull());
    // The numbers in the message are compared with the picture really on the clipboard, height
    // first.
    EXPECT_TRUE(told.contains(
        QStringLiteral("height to %1 and the width to %2").arg(image.height()).arg(image.width())))
        << told.toStdString();
    // Wider than the panel on screen, so the picture is drawn for copying and is not a grab of
    // what is visible.
    EXPECT_GT(image.width(), window->GraphPanel->width());
}

} // namespace

// The PDF is written by a child run of this test program.
TEST(DailyGraphPrinting, PrintsOnePageWithTheFooter)
{
    REQUIRE_CHILD_PROCESSES();
    REQUIRE_PDF_TOOLS();
    TempFolder folder;
    const QString pdf = folder.File(QStringLiteral("daily.pdf"));
    // Suite, test and variable names must agree with the child test below, since nothing but these
    // strings connects the two.
    ASSERT_TRUE(RunChildTest(QStringLiteral("DailyGraphPrintingChild.DISABLED_PrintsEightDays"),
        QStringLiteral("TARVO_DAILY_WINDOW_PDF"), pdf));
    const QString text = PdfInfo(pdf);
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << text.toStdString();
    const QString printed = PdfText(pdf);
    // Unlike the average workplace page, this one carries a footer with the page number.
    EXPECT_TRUE(printed.contains(QStringLiteral("Page 1 of 1"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Daily Max"))) << printed.toStdString();
}

// Run only as the child of the test above.
TEST(DailyGraphPrintingChild, DISABLED_PrintsEightDays)
{
    const QString pdf = qEnvironmentVariable("TARVO_DAILY_WINDOW_PDF");
    ASSERT_FALSE(pdf.isEmpty());
    const TScopedMessageBoxHandler messages(NoMessage());
    TProgramPrinter program(pdf);
    TPrintWholeDocument prints;

    TSpirometryRecordContainer record;
    FillShortRecord(record.Editable());
    // The record is passed straight to the constructor and the window is never shown, so printing
    // must work without either Bind or a visible graph. The record is declared first and so
    // outlives the window.
    TMaxMinMeanGraph window(nullptr, &record);
    window.SetSupressWarnings(true);
    window.DoPrint();
    EXPECT_EQ(prints.Dialogs, 1);
}
