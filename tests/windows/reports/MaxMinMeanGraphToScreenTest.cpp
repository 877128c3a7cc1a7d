/*
 * Draws the daily graph into a panel inside a scroll area and checks how the panel's height
 * follows the graph and the view, with data, without data and without a record. Each drawing call
 * sizes the panel, and painting it afterwards must leave that size alone.
 */
#include "windows/reports/MaxMinMeanGraphToScreen.h"
#include "foundation/ui/VaskPanel.h"
#include "tests/support/AnalysedRecord.h"
#include "tests/support/PngProbes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScrollArea>

namespace {

// A scroll area showing a panel as wide as the graph needs.
struct TGraphWindow
{
    TGraphWindow()
        : panel(new TVaskPanel)
    {
        // The scroll area takes ownership of the panel, so the raw pointer is never deleted here.
        area.setWidget(panel);
        area.resize(1200, 300);
        panel->resize(1180, 10);
        area.show();
        // Lets the layout settle, because View reads the height of the viewport.
        QApplication::processEvents();
    }

    bool Draw(const TAnalysedRecord& fixture)
    {
        return graph.DrawGraph(&fixture.Patient(), fixture.analysis.get(), nullptr, 1.0f, true, true, false,
            fixture.solar.get());
    }
    int View() const { return area.viewport()->height(); }

    QScrollArea area;
    TVaskPanel* panel;
    TDrawMaxMinMeanGraphToScreen graph{*panel, area};
};

} // namespace

// The panel takes the graph's height, but never less than the view's.
TEST(MaxMinMeanGraphToScreen, ThePanelFollowsTheGraphAndTheView)
{
    const TAnalysedRecord fixture;
    TGraphWindow window;
    ASSERT_TRUE(window.Draw(fixture));
    const int required = window.graph.RequiredHeight();
    // Makes sure the graph is taller than the view; otherwise the next check could not tell which
    // of the two set the height.
    ASSERT_GT(required, window.View());
    EXPECT_EQ(window.panel->height(), required);

    // With 200 to spare the view is now the taller one, so the panel must fill it.
    window.area.resize(1200, required + 200);
    QApplication::processEvents();
    ASSERT_TRUE(window.Draw(fixture));
    EXPECT_EQ(window.panel->height(), window.View());

    window.area.resize(1200, 300);
    QApplication::processEvents();
    ASSERT_TRUE(window.Draw(fixture));
    EXPECT_EQ(window.panel->height(), required);

    // Painting draws (the shaded exclusion among the rest) and sizes nothing.
    const QImage painted = window.panel->grab().toImage();
    SaveForReview(painted, QStringLiteral("daily-graph-screen"));
    EXPECT_EQ(window.panel->height(), required);
    int shaded = 0;
    for (int y = 0; y < painted.height(); ++y)
        for (int x = 0; x < painted.width(); ++x)
            shaded += painted.pixelColor(x, y) == QColor(0xDC, 0xDC, 0xDC) ? 1 : 0;
    // Counts only pixels of exactly this grey, and asks for more than a few stray ones.
    EXPECT_GT(shaded, 100);
}

TEST(MaxMinMeanGraphToScreen, WithoutDataThePanelCollapses)
{
    const TAnalysedRecord empty(TReportFixture::Empty);
    TGraphWindow window;
    EXPECT_FALSE(window.Draw(empty));
    EXPECT_EQ(window.panel->height(), 0);
    // Before a record is given nothing happens.
    window.panel->resize(1180, 50);
    // No patient at all counts as success and keeps the height of 50, unlike the empty record
    // above, which gives false and a height of 0.
    EXPECT_TRUE(window.graph.DrawGraph(nullptr, nullptr, nullptr, 1.0f, true, true, false, nullptr));
    EXPECT_EQ(window.panel->height(), 50);
}
