#include "ReportTestSupport.h"

#include "foundation/report/ReportCellFactories.h"
#include "foundation/report/ReportCommands.h"
#include "foundation/report/ReportDocument.h"
#include "foundation/report/ReportScreenDrawer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace {

// One style without spacings.
class PlainSheet : public TVaskReportStyle
{
public:
    int getStyleCount() const override { return 1; }
    void CreateStyles(int pixperinch) override
    {
        TVaskReportStyle::CreateStyles(pixperinch);
        AddStyles(1);
        setFont(0, QStringLiteral("Arial"), 10, {}, 1, craLeft, Qt::black);
    }
};

std::unique_ptr<TestObject> Routine(TestObject::Routine routine)
{
    return std::make_unique<TestObject>(std::move(routine));
}

// Mouse handlers that log "<cell>:<event>[ x,y]".
TMouseEvents LoggingEvents(QStringList& log, const QString& name)
{
    TMouseEvents events;
    events.OnMouseEnter = [&log, name](TVaskReportCell&) { log.append(name + QStringLiteral(":enter")); };
    events.OnMouseLeave = [&log, name](TVaskReportCell&) { log.append(name + QStringLiteral(":leave")); };
    events.OnMouseMove = [&log, name](TVaskReportCell&, Qt::KeyboardModifiers, int x, int y) {
        log.append(name + QStringLiteral(":move %1,%2").arg(x).arg(y));
    };
    events.OnClick = [&log, name](TVaskReportCell&) { log.append(name + QStringLiteral(":click")); };
    events.OnMouseWheel = [&log, name](
                              TVaskReportCell&, Qt::KeyboardModifiers, int, QPoint at, bool& handled) {
        log.append(name + QStringLiteral(":wheel %1,%2").arg(at.x()).arg(at.y()));
        handled = true;
    };
    return events;
}

} // namespace

TEST(ReportScreenPage, GrowsWithoutEdges)
{
    const ReferenceDevice screen(96, 96, 800, 600);
    TVaskReportScreenPage page(screen, TVaskReportWatermarks(), crmMeasuring, 500, 400);
    EXPECT_EQ(page.getPageType(), crptScreen);
    EXPECT_EQ(page.remainingWidth(100), 400);
    EXPECT_EQ(page.remainingWidth(600), 0) << "never negative";
    EXPECT_EQ(page.remainingHeight(450), 0);
    EXPECT_EQ(page.percentageWidth(0.5), 250);
    EXPECT_EQ(page.percentageHeight(0.25), 100);
    for (int offset : {-100000, 0, 499, 100000}) {
        EXPECT_FALSE(page.offPageWidth(450, offset)) << offset;
        EXPECT_FALSE(page.offPageHeight(450, offset)) << offset;
    }
}

TEST(ReportScreenDrawer, DrawingUsesTheMeasuredPageSizes)
{
    RecordedLayoutErrors errors;
    const ReferenceDevice screen(96, 96, 800, 600);
    TVaskReportScreenDrawer drawer(screen, 500, 500, 96);
    PlainSheet sheet;
    // Page sizes as each pass finds them when it first reaches the page.
    std::vector<QSize> sizesSeen;
    TVaskReportDocument document;
    AddSetStyle(document, 0);
    AddRectangle(document, 300, 120, crpBelow, {}, true, true, cmtPxls, cmtPxls);
    document.Add(Routine([&](TVaskReportPosition& position) {
        sizesSeen.push_back(QSize(position.remainingWidth(), position.remainingHeight()));
        // Only the drawing pass goes on to the page on the right.
        if (position.Report->DrawingMode() == crmDrawing) {
            TVaskReportPosition right = position;
            right.pageRight(false);
            sizesSeen.push_back(QSize(right.remainingWidth(), right.remainingHeight()));
            right.Rectangle(10, 10);
        }
    }));

    drawer.MeasureDocument(document, sheet);
    EXPECT_EQ(drawer.DrawingMode(), crmMeasuring);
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
    EXPECT_EQ(drawer.getSequentialScreenPage(1), drawer.getScreenPage(1, 0));
}

TEST(ReportScreenDrawer, ControlSizesFollowTheScreenResolution)
{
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
    PlainSheet sheet;
    QStringList log;
    TestCell first(100, 50);
    first.setMouseEvents(LoggingEvents(log, QStringLiteral("first")));
    TestCell second(100, 50);
    second.setMouseEvents(LoggingEvents(log, QStringLiteral("second")));
    TestCell silent(20, 20);
    TVaskReportDocument document;
    AddSetStyle(document, 0);
    document.Add(Routine([&](TVaskReportPosition& position) {
        const auto drawAt = [&](TestCell& cell, int x, int y) {
            TVaskReportPosition at = position;
            at.X = x;
            at.Y = y;
            cell.Draw(at, cell.Width, cell.Height);
        };
        drawAt(first, 10, 10);
        drawAt(second, 50, 10);
        drawAt(silent, 300, 300);
    }));
    drawer.DrawDocument(document, sheet);
    EXPECT_TRUE(errors.Messages.isEmpty());
    TVaskReportScreenPage* page = drawer.getScreenPage(0, 0);
    ASSERT_NE(page, nullptr);

    page->MouseMove({}, 60, 30); // in both boxes
    page->MouseMove({}, 110, 60); // the first box's far corner
    page->MouseMove({}, 140, 30); // only in the second box
    page->MouseMove({}, 250, 250); // in none
    page->Click();
    bool handled = false;
    page->MouseWheel({}, 120, 250, 250, handled);
    EXPECT_FALSE(handled) << "the wheel over no cell does nothing";
    page->MouseMove({}, 310, 310); // a cell without handlers
    EXPECT_EQ(page->MouseCell(), &silent);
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
