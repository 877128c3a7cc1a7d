/*
 * Checks how cells that hold window controls take room in a report, where they put their control
 * and who frees it. The cell answers differently by drawer: on paper it has no width and is not
 * placed, on a screen it takes the widget's size and registers itself with the page. Cells made
 * without a window have to report the same sizes as live ones, so that both layouts agree.
 */
#include "tests/foundation/report/ReportTestSupport.h"

#include "foundation/report/ReportPosition.h"
#include "foundation/report/ReportStyleDefault.h"
#include "foundation/report/widgets/ReportWinControls.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPointer>
#include <QPushButton>

TEST(ReportWinControlCell, GoesOnScreenPagesOnlyAndOutlivesItsControl)
{
    TVaskReportStyleDefault sheet;
    auto* button = new QPushButton(QStringLiteral("Go"));
    button->resize(75, 23);
    // QPointer turns null when the button is destroyed, which lets the test see the deletion after
    // the cell is gone.
    QPointer<QPushButton> watch(button);
    {
        TVaskReportWinControlScreenCell cell(button);
        EXPECT_FALSE(cell.isSplitAcrossAllowed());
        EXPECT_FALSE(cell.isSplitDownAllowed());

        // The last argument chooses the kind of drawer: false stands for paper here and true for a
        // screen further down.
        TestDrawer paper(1000, 2000, false);
        TVaskReportPosition p = paper.startAt(sheet);
        EXPECT_EQ(cell.getWidth(p), 0) << "paper has no room for controls";
        // Moving the position away from zero gives the check on X its meaning: had Draw recorded
        // the position, X would be 40.
        p.X = 40;
        cell.Draw(p, 0, 0);
        EXPECT_EQ(cell.X(), 0);

        TestDrawer screen(1000, 2000, true);
        TVaskReportPosition s = screen.startAt(sheet);
        EXPECT_EQ(cell.getWidth(s), 75);
        EXPECT_EQ(cell.getHeight(s), 23);
        s.X = 40;
        s.Y = 60;
        cell.Draw(s, 75, 23);
        EXPECT_EQ(cell.X(), 40);
        EXPECT_EQ(cell.Y(), 60);
        auto* page = static_cast<TestPage*>(s.Page);
        // The page lists the cell itself and not its widget, so the control is reached through the
        // cell.
        ASSERT_EQ(page->Controls.size(), 1u);
        EXPECT_EQ(page->Controls[0], &cell);
    }
    EXPECT_TRUE(watch.isNull()) << "the cell frees its control";

    // The window may free the controls before the cells.
    auto* early = new QPushButton(QStringLiteral("Early"));
    TVaskReportWinControlScreenCell cell(early);
    // The cell must notice this deletion: from here on it returns no control and a width of zero,
    // and its own destructor must not delete the button again.
    delete early;
    EXPECT_EQ(cell.WinControl(), nullptr);
    TestDrawer screen(1000, 2000, true);
    TVaskReportPosition s = screen.startAt(sheet);
    EXPECT_EQ(cell.getWidth(s), 0);
}

TEST(ReportWinControls, ButtonIsAsWideAsItsCaptionAndTwoMsAndAnswersClicks)
{
    const ReferenceDevice screen(96, 96, 500, 500);
    QPushButton* clicked = nullptr;
    auto cell = CreateButtonCell(
        QStringLiteral("Go"), screen, 7, [&clicked](QPushButton& sender) { clicked = &sender; });
    auto* button = qobject_cast<QPushButton*>(cell->WinControl());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("Go"));
    // The expected width measures the caption and the two letters as one string, with the button's
    // own font on the same reference device the cell was made for.
    EXPECT_EQ(
        button->width(), QFontMetrics(button->font(), &screen).horizontalAdvance(QStringLiteral("GoMM")));
    EXPECT_GT(button->width(), QFontMetrics(button->font(), &screen).horizontalAdvance(QStringLiteral("Go")));
    EXPECT_EQ(button->height(), 25);
    EXPECT_EQ(ButtonTag(*button), 7);
    // The click runs the handler at once, and the handler receives the button that was clicked.
    button->click();
    EXPECT_EQ(clicked, button);
}

// A screen report drawn without a window (the pictures the EPR stores) lays
// its buttons out as the window does: each takes the room of the live button
// of its caption, though it holds no control and puts none on the page.
TEST(ReportControls, ButtonsWithoutAWindowTakeTheRoomOfTheLiveButtons)
{
    TVaskReportStyleDefault sheet;
    const ReferenceDevice screen(96, 96, 800, 600);
    const TVaskReportControls withoutWindow;
    const TVaskReportWinControls inWindow;
    // A short and a long caption keep a single fixed width from passing as the right answer.
    for (const QString& caption : {QStringLiteral("Edit"), QStringLiteral("Set as recommended")}) {
        SCOPED_TRACE(caption.toStdString());
        const std::unique_ptr<TVaskReportControlCell> room =
            withoutWindow.NewButtonCell(caption, screen, 2, {});
        const std::unique_ptr<TVaskReportControlCell> live = inWindow.NewButtonCell(caption, screen, 2, {});
        ASSERT_NE(live->Control(), nullptr);
        EXPECT_EQ(room->Control(), nullptr);
        TestDrawer drawer(1000, 2000, true);
        TVaskReportPosition p = drawer.startAt(sheet);
        // Checked first, because two widths of zero would also be equal.
        EXPECT_GT(room->getWidth(p), 0);
        EXPECT_EQ(room->getWidth(p), live->getWidth(p));
        EXPECT_EQ(room->getHeight(p), 25);
        EXPECT_EQ(live->getHeight(p), 25);
        // Drawn on a screen page, where a live cell would register itself, the cell without a
        // control must leave the page's list empty.
        room->Draw(p, room->getWidth(p), 25);
        EXPECT_TRUE(static_cast<TestPage*>(p.Page)->Controls.empty());
    }
}
