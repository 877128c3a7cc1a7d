/*
 * Checks how report pages record drawing while their canvas is open, and how a grid of pages
 * limits how many canvases are open at once. Pages enter the grid through addPage, and
 * activatePage opens one and may close the page that has gone longest without activation. A closed
 * page keeps its picture, and opening it again carries the earlier drawing into a new one. The
 * later tests drive single pages directly, covering style changes, measuring, unit conversion and
 * the time limit on a replay.
 */
#include "ReportTestSupport.h"

#include "foundation/report/ReportExceptions.h"
#include "foundation/report/ReportPages.h"
#include "foundation/report/ReportStyleDefault.h"

#include <gtest/gtest.h>

namespace {

// The clock is handed on as a plain pointer, so a caller that passes one must keep it alive longer
// than the page.
std::unique_ptr<TestPage> NewPage(
    TVaskReportMode mode = crmDrawing, const std::function<qint64()>* clock = nullptr)
{
    return std::make_unique<TestPage>(0, 0, 400, 300, false, TVaskReportWatermarks(), mode, nullptr, clock);
}

} // namespace

TEST(ReportPageCache, LeastRecentlyActivatedPageIsClosedAndReplayedOnDemand)
{
    TVaskReportPages grid;
    grid.PageCacher().setMaxCacheSize(3);
    for (int x = 0; x < 4; ++x)
        grid.addPage(x, 0, NewPage());
    const TVaskReportDrawerStyle style;
    auto page = [&](int x) { return grid.getPage(x, 0); };

    for (int x = 0; x < 3; ++x)
        grid.activatePage(x, 0, style);
    // Drawing does not count as use: page 0 has the latest drawing but still the oldest
    // activation, so it is the one closed next.
    page(0)->Rectangle(10, 10, 20, 20);
    EXPECT_EQ(page(0)->PageMode(), crpmCanvasActive);
    EXPECT_EQ(page(3)->PageMode(), crpmMetafileNil);

    // The order becomes 3, 2, 1, 0 with room for three, so page 0 falls off the end.
    grid.activatePage(3, 0, style);
    EXPECT_EQ(page(0)->PageMode(), crpmCanvasInactive);
    EXPECT_EQ(page(1)->PageMode(), crpmCanvasActive);
    EXPECT_EQ(page(3)->PageMode(), crpmCanvasActive);

    // Only the address is kept, for comparison; nothing is read through it after the page is
    // opened again.
    const TVaskReportPicture* closed = page(0)->Metafile();
    // Page 0 moves to the front, giving 0, 3, 2, 1, and now page 1 is the fourth and closes.
    grid.activatePage(0, 0, style);
    EXPECT_EQ(page(0)->PageMode(), crpmCanvasActive);
    EXPECT_NE(page(0)->Metafile(), closed) << "a re-opened page records into a new picture";
    EXPECT_EQ(page(1)->PageMode(), crpmCanvasInactive);
    EXPECT_EQ(page(2)->PageMode(), crpmCanvasActive);
    EXPECT_EQ(grid.PageCacher().getByIndex(0), page(0));
    EXPECT_EQ(grid.PageCacher().getByIndex(1), page(3));

    grid.DeactivateAll();
    for (int x = 0; x < 4; ++x)
        EXPECT_NE(page(x)->PageMode(), crpmCanvasActive) << x;
}

TEST(ReportPageCache, SmallCacheSizesAreIgnoredAndShrinkingClosesTheTail)
{
    TVaskReportPages grid;
    EXPECT_EQ(grid.PageCacher().MaxCacheSize(), 1024);
    // A limit of 2 is dropped without an error and the old one stays, while 3, used below, is
    // accepted.
    grid.PageCacher().setMaxCacheSize(2);
    EXPECT_EQ(grid.PageCacher().MaxCacheSize(), 1024);

    const TVaskReportDrawerStyle style;
    for (int x = 0; x < 5; ++x) {
        grid.addPage(x, 0, NewPage());
        grid.activatePage(x, 0, style);
    }
    // Shrinking takes effect at once, without waiting for the next activation.
    grid.PageCacher().setMaxCacheSize(3);
    // Most recent first: pages 4, 3, 2 stay open.
    EXPECT_EQ(grid.getPage(4, 0)->PageMode(), crpmCanvasActive);
    EXPECT_EQ(grid.getPage(2, 0)->PageMode(), crpmCanvasActive);
    EXPECT_EQ(grid.getPage(1, 0)->PageMode(), crpmCanvasInactive);
    EXPECT_EQ(grid.getPage(0, 0)->PageMode(), crpmCanvasInactive);

    // This page never went through addPage, so the cache has no entry to move to the front and
    // must refuse it.
    TestPage stranger(0, 0, 10, 10, false, TVaskReportWatermarks(), crmDrawing, nullptr, nullptr);
    EXPECT_EQ(MessageOf<EPageCacheError>([&] { grid.activatePage(stranger, style); }),
        "This page is not in the cache.");
}

TEST(ReportPageGrid, GrowsToCoverNewPagesAndAnswersNoneOutside)
{
    TVaskReportPages grid;
    // Indexes start at zero, so column 3 makes the grid four wide; the skipped cells 0 to 2 hold
    // no page.
    grid.addPage(3, 0, NewPage());
    EXPECT_EQ(grid.PagesWide(), 4);
    EXPECT_EQ(grid.PagesLong(), 1);
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(grid.getPage(x, 0), nullptr);
    EXPECT_NE(grid.getPage(3, 0), nullptr);
    EXPECT_EQ(grid.getPage(4, 0), nullptr);
    EXPECT_EQ(grid.getPage(0, 1), nullptr);

    // Each dimension grows only when needed: column 1 fits within the width of 4, while row 2
    // raises the length from 1 to 3.
    grid.addPage(1, 2, NewPage());
    EXPECT_EQ(grid.PagesWide(), 4);
    EXPECT_EQ(grid.PagesLong(), 3);
    EXPECT_NE(grid.getPage(3, 0), nullptr);
    // The cache counts added pages, opened or not, and ignores the empty cells of the 4 by 3 grid.
    EXPECT_EQ(grid.PageCacher().Count(), 2);

    grid.Clear();
    EXPECT_EQ(grid.PagesWide(), 0);
    EXPECT_EQ(grid.PagesLong(), 0);
    EXPECT_EQ(grid.PageCacher().Count(), 0);
}

TEST(ReportPage, StyleChangesNeedAnOpenCanvas)
{
    auto page = NewPage();
    const TVaskReportDrawerStyle style;
    EXPECT_EQ(MessageOf<EPageNotActive>([&] { page->setBrush(style.Brush()); }),
        "TVaskReportPage.setBrush: Page not active.");
    EXPECT_EQ(MessageOf<EPageNotActive>([&] { page->setPen(style.Pen()); }),
        "TVaskReportPage.setPen: Page not active.");
    EXPECT_EQ(MessageOf<EPageNotActive>([&] { page->setFont(style.TextStyle()); }),
        "TVaskReportPage.setFont: Page not active.");
    // A page that was opened and closed must refuse just like one never opened.
    page->ActivateCanvas();
    page->DeactivateCanvas();
    EXPECT_EQ(MessageOf<EPageNotActive>([&] { page->setBrush(style.Brush()); }),
        "TVaskReportPage.setBrush: Page not active.");
    page->ActivateCanvas();
    EXPECT_NO_THROW(page->setStyle(style));
}

TEST(ReportPage, MeasuringDrawsNothingButBitmapPiecesStillCount)
{
    auto measured = NewPage(crmMeasuring);
    measured->ActivateCanvas();
    measured->TextOut(10, 10, 50, 20, QStringLiteral("text"));
    measured->Rectangle(0, 0, 10, 10);
    // In measuring mode text and rectangles leave the page empty, whereas the bitmap below marks
    // it as used.
    EXPECT_TRUE(measured->CanvasEmpty());

    QImage bitmap(4, 4, QImage::Format_RGB32);
    bitmap.fill(Qt::black);
    measured->DrawBitmapSection(QRect(0, 0, 4, 4), QRect(0, 0, 8, 8), bitmap);
    EXPECT_FALSE(measured->CanvasEmpty());

    auto drawn = NewPage(crmDrawing);
    drawn->ActivateCanvas();
    EXPECT_TRUE(drawn->CanvasEmpty());
    drawn->TextOut(10, 10, 50, 20, QStringLiteral("text"));
    EXPECT_FALSE(drawn->CanvasEmpty());
    // Closing and opening again must not make the page look empty, since its earlier drawing is
    // still part of it.
    drawn->DeactivateCanvas();
    drawn->ActivateCanvas();
    EXPECT_FALSE(drawn->CanvasEmpty());
}

TEST(ReportPage, ScalingAndCentimetreConversions)
{
    auto page = std::make_unique<TestPage>(
        0, 0, 100, 100, false, TVaskReportWatermarks(), crmDrawing, nullptr, nullptr);
    page->ActivateCanvas();
    // 254 pixels per inch is exactly 100 per centimetre, which keeps the expected values below
    // easy to check: 1.234 cm is 123.4 px, so 123.
    EXPECT_FLOAT_EQ(page->PixelsPerInchH(), 254.0f);
    EXPECT_FLOAT_EQ(page->PixelsPerCMV(), 100.0f);
    EXPECT_EQ(page->centimetresToPixelsH(1.234), 123);
    // 0.125 cm is 12.5 px: halves go to the even neighbour.
    EXPECT_EQ(page->centimetresToPixelsV(0.125), 12);
    // 13.5 px goes up to 14, where 12.5 went down to 12, so neither truncation nor plain rounding
    // up would pass both.
    EXPECT_EQ(page->centimetresToPixelsV(0.135), 14);
    // A resolution of 0 means no scaling, so the value comes back unchanged.
    EXPECT_EQ(page->ScaleWidth(100, 0), 100);
    EXPECT_EQ(page->UnScaleHeight(100, 0), 100);
    // Scaling multiplies by the page's resolution over the given one, 100 * 254 / 127 = 200, and
    // unscaling reverses it.
    EXPECT_EQ(page->ScaleWidth(100, 127), 200);
    EXPECT_EQ(page->UnScaleWidth(200, 127), 100);
    // 2000000000 * 254 does not fit in an int, and the result must be an error rather than a
    // wrapped number.
    EXPECT_THROW(page->ScaleHeight(2000000000, 1), ERangeError);

    // Replaces the reference device to show that scaling follows the device's resolution: 100 *
    // 600 / 96 = 625.
    class SixHundred : public TestPage
    {
    public:
        using TestPage::TestPage;
        const ReferenceDevice& getReferenceDC() const override { return Device; }
        ReferenceDevice Device{600, 600, 100, 100};
    } printerPage(0, 0, 100, 100, false, TVaskReportWatermarks(), crmDrawing, nullptr, nullptr);
    printerPage.ActivateCanvas();
    EXPECT_EQ(printerPage.ScaleWidth(100, 96), 625);
}

TEST(ReportPage, AReplayThatTakesTooLongStopsTheLayout)
{
    qint64 now = 0;
    qint64 step = 0;
    // Every reading moves time on by step, so two successive readings lie exactly one step apart.
    // The clock is declared before the page and therefore outlives it.
    const std::function<qint64()> clock = [&] { return now += step; };
    auto page = NewPage(crmDrawing, &clock);
    page->ActivateCanvas();
    page->DeactivateCanvas();
    step = 1000;
    EXPECT_NO_THROW(page->ActivateCanvas()) << "exactly one second is allowed";
    page->DeactivateCanvas();
    // One millisecond over the limit is enough to fail, as the limit itself still passes.
    step = 1001;
    EXPECT_EQ(MessageOf<EOutOfMemory>([&] { page->ActivateCanvas(); }),
        "This report contains something that is split across a very large number of pages. This is causing "
        "Tarvo "
        "problems so it is refusing to carry on.");
    // The failed opening must leave the page closed, not half open.
    EXPECT_EQ(page->PageMode(), crpmCanvasInactive);
}
