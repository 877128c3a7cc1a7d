/*
 * Takes a button cell through layout, drawing and placement on a real widget, then through hiding,
 * disabling, moving and deletion. The document is measured and drawn before the drawer is asked
 * for its screen page, and that page lists the button which PositionWinControls puts into the
 * window. The cell goes on returning the button until Qt has carried out the deferred deletion.
 */
#include "tests/foundation/report/ReportTestSupport.h"

#include "foundation/report/ReportCellFactories.h"
#include "foundation/report/ReportCommands.h"
#include "foundation/report/ReportDocument.h"
#include "foundation/report/ReportScreenDrawer.h"
#include "foundation/report/widgets/ReportPageControls.h"
#include "foundation/report/widgets/ReportWinControls.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QWidget>

TEST(ReportScreenDrawer, ButtonsArePlacedShownEnabledAndFreedByTheWindow)
{
    RecordedLayoutErrors errors;
    const ReferenceDevice screen(96, 96, 800, 600);
    TVaskReportScreenDrawer drawer(screen, 500, 500, 96);
    OneFontSheet sheet;
    TVaskReportDocument document;
    AddSetStyle(document, 0);
    AddRectangle(document, 40, 30, crpBelow, {}, true, true, cmtPxls, cmtPxls);
    auto owned = CreateButtonCell(QStringLiteral("Next"), screen, 3, {});
    TVaskReportWinControlScreenCell* cell = owned.get();
    const QSize designed = cell->WinControl()->size();
    document.Add(std::move(owned), CreatePositioner(crpRight, {}));
    drawer.MeasureDocument(document, sheet);
    drawer.DrawDocument(document, sheet);
    EXPECT_TRUE(errors.Messages.isEmpty());

    TVaskReportScreenPage* page = drawer.getScreenPage(0, 0);
    ASSERT_NE(page, nullptr);
    // Side by side the widths add up, while the height stays the rectangle's 30.
    EXPECT_EQ(drawer.ApproxWidths().getInteger(0, 0), 40 + designed.width());
    EXPECT_EQ(drawer.ApproxHeights().getInteger(0, 0), 30);
    QWidget* button = cell->WinControl();
    ASSERT_EQ(WinControls(*page), std::vector<QWidget*>{button});

    QWidget window;
    PositionWinControls(*page, 20, 20, &window);
    EXPECT_EQ(button->parentWidget(), &window);
    // The origin passed in is added to the cell's place on the page, giving 60 across and 20 down.
    EXPECT_EQ(button->pos(), QPoint(20 + 40, 20 + 0));
    EXPECT_FALSE(button->isHidden());
    VisibleWinControls(drawer, false);
    EnableWinControls(drawer, false);
    EXPECT_TRUE(button->isHidden());
    EXPECT_FALSE(button->isEnabled());
    // Each call places the button from its page position again, so the earlier origin of 20 leaves
    // no trace.
    PositionWinControls(*page, 0, -50, &window);
    EXPECT_EQ(button->pos(), QPoint(40, -50));
    EXPECT_TRUE(button->isHidden()) << "hidden controls stay hidden when moved";

    FreeWinControls(*page);
    EXPECT_TRUE(button->isHidden());
    EXPECT_EQ(cell->WinControl(), button) << "a placed control is deleted from the event loop";
    // No event loop runs here, so the pending deletion has to be delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(cell->WinControl(), nullptr);
    EXPECT_TRUE(WinControls(*page).empty());
    // Placing the page again must cope with the control being gone.
    PositionWinControls(*page, 20, 20, &window);
}
