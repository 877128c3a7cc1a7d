/*
 * Checks how screen pages measure, size themselves and route mouse events. DrawCells wraps test
 * cells in a routine, runs a document through a screen drawer and returns page (0, 0), on which
 * the tests then play mouse events. LogSignals turns the signals of a cell's mouse into text lines
 * in a list shared with the test, so one comparison at the end checks targets, coordinates and
 * order together. The sizing tests go the other way round: they measure a document first, then
 * draw it, and compare what a routine inside the document saw in each pass.
 */
#include "ReportTestSupport.h"

#include "foundation/report/ReportCellFactories.h"
#include "foundation/report/ReportCommands.h"
#include "foundation/report/ReportDocument.h"
#include "foundation/report/ReportScreenDrawer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Takes the routine by value and moves it into the object, so a lambda can be handed straight to a
// document's Add. A lambda that captures by reference needs its captures alive for as long as the
// document is measured or drawn.
std::unique_ptr<TestObject> Routine(TestObject::Routine routine)
{
    return std::make_unique<TestObject>(std::move(routine));
}

// Connects listeners to every signal of the mouse that log "<name>:<event>[ details]"; the wheel's
// listeners take the turn.
void LogSignals(TVaskReportCellMouse& mouse, QStringList& log, const QString& name)
{
    // The name is captured by copy because the listeners outlive this call; the log is captured by
    // reference, so it has to outlive any signal the mouse still sends.
    const auto add = [&log, name](const QString& event) { log.append(name + u':' + event); };
    const auto at = [](int x, int y) { return QStringLiteral(" %1,%2").arg(x).arg(y); };
    // The mouse is also the context object of its own connections, so they end together with it
    // and no listener runs after it is freed.
    QObject::connect(&mouse, &TVaskReportCellMouse::MouseEntered, &mouse, [add] { add("enter"); });
    QObject::connect(&mouse, &TVaskReportCellMouse::MouseLeft, &mouse, [add] { add("leave"); });
    QObject::connect(&mouse, &TVaskReportCellMouse::Clicked, &mouse, [add] { add("click"); });
    QObject::connect(&mouse, &TVaskReportCellMouse::DoubleClicked, &mouse, [add] { add("double click"); });
    QObject::connect(&mouse, &TVaskReportCellMouse::MouseMoved, &mouse,
        [add, at](TVaskReportCell&, Qt::KeyboardModifiers, int x, int y) { add("move" + at(x, y)); });
    QObject::connect(&mouse, &TVaskReportCellMouse::MousePressed, &mouse,
        [add, at](TVaskReportCell&, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
            add(QStringLiteral("down %1 %2").arg(int(button)).arg(int(shift)) + at(x, y));
        });
    QObject::connect(&mouse, &TVaskReportCellMouse::MouseReleased, &mouse,
        [add, at](TVaskReportCell&, Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
            add(QStringLiteral("up %1").arg(int(button)) + at(x, y));
        });
    QObject::connect(&mouse, &TVaskReportCellMouse::WheelTurned, &mouse,
        [add, at](TVaskReportCell&, Qt::KeyboardModifiers, int, QPoint pos, bool& handled) {
            add("wheel" + at(pos.x(), pos.y()));
            // The flag is a reference parameter of the signal, so setting it here is what lets the
            // caller of the page's wheel method see that the turn was taken.
            handled = true;
        });
    QObject::connect(&mouse, &TVaskReportCellMouse::WheelTurnedDown, &mouse,
        [add, at](TVaskReportCell&, Qt::KeyboardModifiers, QPoint pos, bool& handled) {
            add("wheel down" + at(pos.x(), pos.y()));
            handled = true;
        });
    QObject::connect(&mouse, &TVaskReportCellMouse::WheelTurnedUp, &mouse,
        [add, at](TVaskReportCell&, Qt::KeyboardModifiers, QPoint pos, bool& handled) {
            add("wheel up" + at(pos.x(), pos.y()));
            handled = true;
        });
}

// Draws the cells at their places on one screen page and answers it.
TVaskReportScreenPage* DrawCells(
    TVaskReportScreenDrawer& drawer, std::vector<std::pair<TestCell*, QPoint>> cells)
{
    // Sheet and document live just for this call, while the page that is returned is fetched from
    // the drawer and used by the tests afterwards. The drawer must therefore outlive the use of
    // the page.
    OneFontSheet sheet;
    TVaskReportDocument document;
    AddSetStyle(document, 0);
    document.Add(Routine([&](TVaskReportPosition& position) {
        for (const auto& [cell, place] : cells) {
            // Each cell starts from a fresh copy of the routine's position, so the places are
            // absolute and one cell cannot shift the next. The cells may overlap, and their order
            // in the vector is the drawing order.
            TVaskReportPosition at = position;
            at.X = place.x();
            at.Y = place.y();
            // Draws the cell directly at its own size, without a positioner. A 100 x 50 cell
            // placed at (10, 10) thus covers x 10 to 110 and y 10 to 60, the box the mouse tests
            // count with.
            cell->Draw(at, cell->Width, cell->Height);
        }
    }));
    drawer.DrawDocument(document, sheet);
    return drawer.getScreenPage(0, 0);
}

} // namespace

TEST(ReportScreenPage, GrowsWithoutEdges)
{
    const ReferenceDevice screen(96, 96, 800, 600);
    // The page is 500 wide and 400 high, and the expected values below follow from that: 500 - 100
    // = 400 remains, while 500 - 600 would be -100 and is cut to 0.
    TVaskReportScreenPage page(screen, TVaskReportWatermarks(), crmMeasuring, 500, 400);
    EXPECT_EQ(page.getPageType(), crptScreen);
    EXPECT_EQ(page.remainingWidth(100), 400);
    EXPECT_EQ(page.remainingWidth(600), 0) << "never negative";
    EXPECT_EQ(page.remainingHeight(450), 0);
    // The percentage is a fraction of the full page side, not a number out of 100: 0.5 x 500 = 250
    // and 0.25 x 400 = 100.
    EXPECT_EQ(page.percentageWidth(0.5), 250);
    EXPECT_EQ(page.percentageHeight(0.25), 100);
    // The offsets lie far before, at, just inside and far beyond the nominal edge. Even 450 with
    // 499, together 949 on a page of 500, does not count as off the page, since a screen page can
    // grow.
    for (int offset : {-100000, 0, 499, 100000}) {
        EXPECT_FALSE(page.offPageWidth(450, offset)) << offset;
        EXPECT_FALSE(page.offPageHeight(450, offset)) << offset;
    }
}

TEST(ReportScreenDrawer, DrawingUsesTheMeasuredPageSizes)
{
    RecordedLayoutErrors errors;
    const ReferenceDevice screen(96, 96, 800, 600);
    // The two 500s are the default page size, which stands until a page has been measured.
    TVaskReportScreenDrawer drawer(screen, 500, 500, 96);
    OneFontSheet sheet;
    // Page sizes as each pass finds them when it first reaches the page.
    std::vector<QSize> sizesSeen;
    TVaskReportDocument document;
    AddSetStyle(document, 0);
    // This rectangle alone gives page (0, 0) its extent, because the routine after it draws
    // nothing there. Both numbers are in pixels, so no conversion blurs the 300 x 120 expected
    // later.
    AddRectangle(document, 300, 120, crpBelow, {}, true, true, cmtPxls, cmtPxls);
    document.Add(Routine([&](TVaskReportPosition& position) {
        sizesSeen.push_back(QSize(position.remainingWidth(), position.remainingHeight()));
        // Only the drawing pass goes on to the page on the right.
        if (position.Report->DrawingMode() == crmDrawing) {
            TVaskReportPosition right = position;
            // The step to the right is made on a copy, which leaves the routine's own position on
            // page (0, 0).
            right.pageRight(false);
            sizesSeen.push_back(QSize(right.remainingWidth(), right.remainingHeight()));
            right.Rectangle(10, 10);
        }
    }));

    // The routine runs once in this pass and once in the drawing pass. If DrawDocument measured
    // again, a second 500 x 500 would stand before the 300 x 120 in sizesSeen.
    drawer.MeasureDocument(document, sheet);
    EXPECT_EQ(drawer.DrawingMode(), crmMeasuring);
    // One column of widths, as the measuring pass did not go to the right-hand page. The ASSERT
    // guards the indexed reads that follow.
    ASSERT_EQ(drawer.ApproxWidths().Width(), 1);
    EXPECT_EQ(drawer.ApproxWidths().getInteger(0, 0), 300);
    EXPECT_EQ(drawer.ApproxHeights().getInteger(0, 0), 120);

    drawer.DrawDocument(document, sheet);
    EXPECT_TRUE(errors.Messages.isEmpty());
    // The routine stands at the page's top-left. Measuring: the default
    // 500 x 500. Drawing: page (0, 0) is exactly its extent; page (1, 0) was
    // never measured and starts at the default size.
    const std::vector<QSize> expected = {QSize(500, 500), QSize(300, 120), QSize(500, 500)};
    EXPECT_EQ(sizesSeen, expected);
    const TVaskReportScreenPage* first = drawer.getScreenPage(0, 0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->Metafile(), nullptr);
    EXPECT_EQ(first->Metafile()->pictureWidth(), 300);
    EXPECT_EQ(first->Metafile()->pictureHeight(), 120);
    EXPECT_EQ(first->PageMode(), crpmCanvasInactive);
    EXPECT_EQ(drawer.SequentialPageCount(), 2);
    // Page (1, 0), which came into being during drawing, is counted too and follows (0, 0) in the
    // sequence.
    EXPECT_EQ(drawer.getSequentialScreenPage(1), drawer.getScreenPage(1, 0));
}

TEST(ReportScreenDrawer, ControlSizesFollowTheScreenResolution)
{
    // The size is scaled by screen resolution / 96 and rounded: 75 x 120 / 96 = 93.75 gives 94, 75
    // x 96 / 96 stays 75, and 75 x 144 / 96 = 112.5 gives 113.
    for (auto [dpi, expected] : {std::pair{120, 94}, {96, 75}, {144, 113}}) {
        const ReferenceDevice screen(dpi, dpi, 800, 600);
        // The form resolution passed does not count: controls are designed at 96.
        TVaskReportScreenDrawer drawer(screen, 500, 500, 144);
        EXPECT_EQ(drawer.SizeWinControl(75), expected) << dpi;
    }
    // 2 x 120 / 96 = 2.5: halves go away from zero.
    const ReferenceDevice screen(120, 120, 800, 600);
    TVaskReportScreenDrawer drawer(screen, 500, 500, 96);
    EXPECT_EQ(drawer.SizeWinControl(2), 3);
    EXPECT_EQ(drawer.SizeWinControl(-2), -3);
}

TEST(ReportScreenPage, FirstDrawnCellUnderTheMouseGetsTheEvents)
{
    RecordedLayoutErrors errors;
    const ReferenceDevice screen(96, 96, 800, 600);
    TVaskReportScreenDrawer drawer(screen, 500, 500, 96);
    OneFontSheet sheet;
    QStringList log;
    TVaskReportCellMouse firstMouse;
    LogSignals(firstMouse, log, QStringLiteral("first"));
    TVaskReportCellMouse secondMouse;
    LogSignals(secondMouse, log, QStringLiteral("second"));
    TestCell first(100, 50);
    first.setMouse(&firstMouse);
    TestCell second(100, 50);
    second.setMouse(&secondMouse);
    TestCell silent(20, 20);
    // The boxes of first (x 10 to 110) and second (x 50 to 150) overlap from x 50 to 110, so the
    // drawing order decides there. The silent cell stands apart and has no mouse.
    TVaskReportScreenPage* page =
        DrawCells(drawer, {{&first, {10, 10}}, {&second, {50, 10}}, {&silent, {300, 300}}});
    EXPECT_TRUE(errors.Messages.isEmpty());
    ASSERT_NE(page, nullptr);

    page->MouseMove({}, 60, 30); // in both boxes
    // (110, 60) is also inside the second box, yet the first cell keeps the event, at 100,50: the
    // far edges belong to the box.
    page->MouseMove({}, 110, 60); // the first box's far corner
    page->MouseMove({}, 140, 30); // only in the second box
    // Moving off the second cell tells its leave at once and clears the mouse cell, so the click
    // that follows has no target and logs nothing.
    page->MouseMove({}, 250, 250); // in none
    page->Click();
    bool handled = false;
    page->MouseWheel({}, 120, 250, 250, handled);
    EXPECT_FALSE(handled) << "the wheel over no cell does nothing";
    page->MouseMove({}, 310, 310); // a cell without a mouse
    // A cell without a mouse still becomes the mouse cell; it just has nobody to tell.
    EXPECT_EQ(page->MouseCell(), &silent);
    // The wheel looks up the cell by its own point, so the second cell is entered without a move
    // first: 120 - 50 = 70 and 20 - 10 = 10.
    page->MouseWheel({}, 120, 120, 20, handled);
    EXPECT_TRUE(handled);
    page->Click();
    page->MouseLeave();
    EXPECT_EQ(page->MouseCell(), &second) << "leaving keeps the mouse cell";

    const QStringList expected = {
        QStringLiteral("first:enter"),
        QStringLiteral("first:move 50,20"),
        QStringLiteral("first:move 100,50"),
        QStringLiteral("first:leave"),
        QStringLiteral("second:enter"),
        QStringLiteral("second:move 90,20"),
        QStringLiteral("second:leave"),
        QStringLiteral("second:enter"),
        QStringLiteral("second:wheel 70,10"),
        QStringLiteral("second:click"),
        QStringLiteral("second:leave"),
    };
    EXPECT_EQ(log, expected);
}

// Each event of the page is told once, through the mouse of the cell under it, at the point
// relative to the cell; a cell whose mouse is freed tells nothing.
TEST(ReportScreenPage, EachEventIsToldOnceThroughTheCellsMouse)
{
    RecordedLayoutErrors errors;
    const ReferenceDevice screen(96, 96, 800, 600);
    TVaskReportScreenDrawer drawer(screen, 500, 500, 96);
    QStringList log;
    // Held by pointer so that the last step can free it while the cell that was given it lives on.
    auto mouse = std::make_unique<TVaskReportCellMouse>();
    LogSignals(*mouse, log, QStringLiteral("graph"));
    int wheelDelta = 0;
    // A second listener on the same signal keeps the delta, which the log leaves out. Qt lets a
    // slot take fewer arguments than the signal sends.
    QObject::connect(mouse.get(), &TVaskReportCellMouse::WheelTurned, mouse.get(),
        [&wheelDelta](TVaskReportCell&, Qt::KeyboardModifiers, int delta) { wheelDelta = delta; });
    TestCell graph(100, 50);
    graph.setMouse(mouse.get());
    TVaskReportScreenPage* page = DrawCells(drawer, {{&graph, {10, 10}}});
    ASSERT_NE(page, nullptr);

    bool handled = false;
    // The steps share one page and depend on their order, since each starts with the mouse where
    // the one before left it. That is why "move out" logs a second leave: MouseLeave told one but
    // kept the mouse cell.
    const struct
    {
        const char* name;
        std::function<void()> event;
        QStringList told;
    } steps[] = {
        {"move in", [&] { page->MouseMove({}, 40, 30); }, {"graph:enter", "graph:move 30,20"}},
        {"press", [&] { page->MouseDown(Qt::LeftButton, Qt::ShiftModifier, 40, 30); },
            {QStringLiteral("graph:down %1 %2 30,20").arg(int(Qt::LeftButton)).arg(int(Qt::ShiftModifier))}},
        {"release", [&] { page->MouseUp(Qt::RightButton, {}, 45, 35); },
            {QStringLiteral("graph:up %1 35,25").arg(int(Qt::RightButton))}},
        {"click", [&] { page->Click(); }, {"graph:click"}},
        {"double click", [&] { page->DblClick(); }, {"graph:double click"}},
        {"wheel", [&] { page->MouseWheel({}, -120, 110, 60, handled); }, {"graph:wheel 100,50"}},
        {"wheel down", [&] { page->MouseWheelDown({}, 10, 10, handled); }, {"graph:wheel down 0,0"}},
        {"wheel up", [&] { page->MouseWheelUp({}, 11, 12, handled); }, {"graph:wheel up 1,2"}},
        {"leave", [&] { page->MouseLeave(); }, {"graph:leave"}},
        {"move out", [&] { page->MouseMove({}, 200, 200); }, {"graph:leave"}},
        {"move in again", [&] { page->MouseMove({}, 10, 60); }, {"graph:enter", "graph:move 0,50"}},
        {"mouse freed",
            [&] {
                // The point (20, 20) is still inside the cell's box, so the silence expected here
                // comes from the missing mouse and not from a miss.
                mouse.reset();
                page->Click();
                page->MouseMove({}, 20, 20);
            },
            {}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        log.clear();
        handled = false;
        step.event();
        EXPECT_EQ(log, step.told);
        // The expectation is read from the step's name, so a new step may start with "wheel" just
        // when it is meant to be handled.
        EXPECT_EQ(handled, QString(step.name).startsWith("wheel"));
    }
    EXPECT_EQ(wheelDelta, -120);
    EXPECT_TRUE(errors.Messages.isEmpty());
}
