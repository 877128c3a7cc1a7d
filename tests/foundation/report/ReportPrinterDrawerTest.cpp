/*
 * Tests the layout and printing of a report on a fake printer, so that what would go to paper can
 * be read back from a log. The drawer turns margins into printer pixels, measures header and
 * footer, lays out the body in the room left and composes a picture for each page. Print then
 * replays those pictures in one or more jobs, so DrawDocument has to run before it. The documents
 * are built from small routines that draw black boxes, which the tests look for as pixels in a
 * rendered page or as pictures in the log.
 */
#include "FakePrintTarget.h"
#include "ReportTestSupport.h"
#include "tests/support/ScopedLocale.h"

#include "foundation/report/ReportDocument.h"
#include "foundation/report/ReportExceptions.h"
#include "foundation/report/ReportPrinterDrawer.h"
#include "foundation/report/ReportStyleDefault.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QPainter>

namespace {

// Draws a black box of the size at the position and raises the page's extent to its bottom.
void Box(TVaskReportPosition& position, int width, int height)
{
    // The brush has to be set before the rectangle is drawn, since Rectangle itself takes just a
    // size.
    position.Report->setBrush(position, QBrush(Qt::black));
    position.Rectangle(width, height);
    TVaskReportPage& page = *position.Page;
    // The larger value is kept, so a box drawn higher up than an earlier one does not shrink the
    // extent.
    page.setDrawingExtentY(std::max(page.DrawingExtentY(), position.Y + height));
}

// Wraps a drawing routine as a document object. The routine runs whenever its object is walked,
// which for a header or footer includes measuring, so it can run more often than there are pages.
std::unique_ptr<TestObject> Routine(TestObject::Routine routine)
{
    return std::make_unique<TestObject>(std::move(routine));
}

// A body that puts a small box on each of `pages` pages, one below the other;
// the pages from `landscapeFrom` (0-based) on are landscape.
void AddPages(TVaskReportDocument& document, int pages, int landscapeFrom = -1)
{
    // The numbers are captured by value because the routine runs later, when the document is
    // drawn. AddItem takes a raw pointer, hence the release().
    document.AddItem(Routine([pages, landscapeFrom](TVaskReportPosition& position) {
        for (int row = 0; row < pages; ++row) {
            // The orientation is changed before the page is made, so the page at landscapeFrom is
            // the first landscape one. The default of -1 matches no row.
            if (row == landscapeFrom)
                position.Report->setOrientation(position, QPageLayout::Landscape);
            position.PageY = row;
            // The row and the page pointer are changed together: drawing goes through the pointer,
            // and the row says where on the grid that page belongs.
            position.Page = &position.Report->getOrCreatePage(0, row);
            Box(position, 10, 10);
        }
    }).release());
}

// The image gets the resolution the page was recorded at, so a recorded pixel becomes one image
// pixel and the tests can probe by page coordinates. QImage takes dots per metre: 100 dpi is 100 /
// 0.0254, rounded to 3937.
QImage Render(const QPicture& picture, QSize size, int dpi)
{
    QImage image(size, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    playPicture(painter, QPoint(0, 0), picture);
    return image;
}

bool Black(const QImage& image, int x, int y)
{
    // A grey below 64 of 255 counts as black, which leaves some room for blended edges.
    return qGray(image.pixel(x, y)) < 64;
}

} // namespace

TEST(ReportPrinterDrawer, MarginsBecomePrinterPixelsInTheirUnits)
{
    // Inches are counted in thousandths and millimetres in hundredths. With pmDefault the locale
    // picks the unit: de_DE gives millimetres and en_US inches. en_GB gives inches too, so 5000
    // becomes 600 x 5000 / 1000 = 3000 there.
    struct Case
    {
        int margin;
        TPageMeasureUnits units;
        const char* locale;
        int pixels;
    };
    // 600 x 2000 / 1000 = 1200; 600 x 5000 / 100 / 25.4 = 1181.1.
    const Case cases[] = {
        {2000, pmInches, "de_DE", 1200},
        {5000, pmMillimeters, "en_US", 1181},
        {2000, pmDefault, "en_US", 1200},
        {5000, pmDefault, "de_DE", 1181},
        {5000, pmDefault, "en_GB", 3000},
    };
    for (const Case& c : cases) {
        ScopedLocale locale{QLocale(QLatin1String(c.locale))};
        EXPECT_EQ(MarginToPixels(c.margin, 600, c.units), c.pixels) << c.margin << " " << c.locale;
    }

    // Left and right go by the horizontal resolution, top and bottom by the vertical.
    FakePrintTarget printer(600, 300, QSize(5100, 6600));
    TVaskReportPrinterDrawer drawer(printer);
    TVaskReportStyleDefault sheet;
    TVaskReportDocument document;
    AddPages(document, 1);
    // The margins go in as left, top, right and bottom. Left is 600 x 2000 / 1000 = 1200 and
    // bottom 300 x 3000 / 1000 = 900. The four values passed differ, so a swap of two sides would
    // show.
    drawer.DrawDocument(document, sheet, Margins(2000, 1000, 500, 3000));
    EXPECT_EQ(drawer.PageMarginLeft(), 1200);
    EXPECT_EQ(drawer.PageMarginRight(), 300);
    EXPECT_EQ(drawer.PageMarginTop(), 300);
    EXPECT_EQ(drawer.PageMarginBottom(), 900);
    const TVaskReportPrinterPage& page = *drawer.getPrinterSequentialPage(0);
    EXPECT_EQ(page.PageWidth(), 5100);
    EXPECT_EQ(page.Width(), 5100 - 1200 - 300);
    EXPECT_EQ(page.Height(), 6600 - 300 - 900);
}

TEST(ReportPrinterDrawer, MarginsThatLeaveNoRoomAreRefusedBeforeAnyLayout)
{
    RecordedLayoutErrors errors;
    FakePrintTarget printer(100, 100, QSize(400, 600));
    TVaskReportPrinterDrawer drawer(printer);
    TVaskReportStyleDefault sheet;
    TVaskReportDocument document;
    AddPages(document, 1);
    // A first run that succeeds leaves one page behind, so the checks below can tell that a
    // refused run clears the earlier layout.
    drawer.DrawDocument(document, sheet, Margins(100, 100, 100, 100));
    ASSERT_EQ(drawer.SequentialPageCount(), 1);

    // This item is added after the good run, so a count above 0 could come only from a refused
    // one.
    int bodyWalks = 0;
    document.AddItem(Routine([&bodyWalks](TVaskReportPosition&) { ++bodyWalks; }).release());
    document.Header().Add(Routine([](TVaskReportPosition& position) { Box(position, 10, 300); }));
    struct Case
    {
        TVaskReportPageSetup margins;
        const char* why;
    };
    // Each case leaves exactly no room. At 100 dpi the first takes 300 + 300 of the 600 pixel
    // height, the second 200 + 200 of the 400 pixel width, and the third 150 + 150 + 300 of the
    // height. The third can be found only once the header has been measured.
    const Case cases[] = {
        {Margins(100, 3000, 100, 3000), "top and bottom margins fill the page"},
        {Margins(2000, 100, 2000, 100), "left and right margins fill the page"},
        {Margins(100, 1500, 100, 1500), "the margins and the 300 pixel header fill the page"},
    };
    for (const Case& c : cases) {
        try {
            drawer.DrawDocument(document, sheet, c.margins);
            ADD_FAILURE() << c.why;
        } catch (const EInvalidPageMargins& e) {
            EXPECT_EQ(e.Message(),
                "Margins are too big for the page and Header / Footer size. Please make them smaller and try "
                "again.");
        }
        EXPECT_EQ(bodyWalks, 0) << c.why;
        EXPECT_EQ(drawer.SequentialPageCount(), 0) << "no page of the earlier layout is left: " << c.why;
    }
    // The refusal comes as an exception and is not reported as a layout error as well.
    EXPECT_TRUE(errors.Messages.isEmpty());
}

TEST(ReportPrinterDrawer, HeaderAndFooterHeightsAreMeasuredForEachOrientation)
{
    FakePrintTarget printer(100, 100, QSize(400, 600));
    // Landscape turns the 400 x 600 paper into 600 x 400. The margins below become 10, 20, 30 and
    // 40 pixels for left, top, right and bottom, so each can be told apart in the sums.
    printer.Current = QPageLayout::Landscape;
    TVaskReportStyleDefault sheet;
    const TVaskReportPageSetup margins = Margins(100, 200, 300, 400);
    {
        // Nothing to measure: heights 0 and the orientation stays the drawer's own.
        TVaskReportPrinterDrawer drawer(printer);
        TVaskReportDocument document;
        AddPages(document, 1);
        // The size follows the printer's landscape orientation, although the drawer itself stays
        // at portrait.
        EXPECT_EQ(drawer.getDrawablePageSize(document, sheet, margins), QSize(600 - 10 - 30, 400 - 20 - 40));
        EXPECT_EQ(drawer.HeaderHeight(QPageLayout::Portrait), 0);
        EXPECT_EQ(drawer.FooterHeight(QPageLayout::Landscape), 0);
        EXPECT_EQ(drawer.Orientation(), QPageLayout::Portrait);
    }
    {
        // The header is as tall as its wider paper lets it be.
        TVaskReportPrinterDrawer drawer(printer);
        TVaskReportDocument document;
        AddPages(document, 1);
        document.Header().Add(Routine([](TVaskReportPosition& position) {
            // The limit of 400 tells the orientations apart: portrait paper is 400 wide at most,
            // and landscape paper is still 560 wide without its margins.
            Box(position, 10, position.Page->getMetafileWidth() > 400 ? 30 : 50);
        }));
        document.Footer().Add(Routine([](TVaskReportPosition& position) { Box(position, 10, 25); }));
        // The landscape header of 30 is the one taken off, not the portrait one of 50: 400 - 60 -
        // 30 - 25 = 285.
        EXPECT_EQ(drawer.getDrawablePageSize(document, sheet, margins), QSize(600 - 40, 400 - 60 - 30 - 25));
        EXPECT_EQ(drawer.HeaderHeight(QPageLayout::Portrait), 50);
        EXPECT_EQ(drawer.HeaderHeight(QPageLayout::Landscape), 30);
        EXPECT_EQ(drawer.FooterHeight(QPageLayout::Portrait), 25);
        EXPECT_EQ(drawer.Orientation(), QPageLayout::Landscape) << "the orientation measured last";
        // Measuring runs the header and footer routines but leaves no page behind.
        EXPECT_EQ(drawer.SequentialPageCount(), 0);
    }
}

TEST(ReportPrinterDrawer, PageFieldsShowInHeaderAndFooterOnly)
{
    FakePrintTarget printer(100, 100, QSize(400, 600));
    TVaskReportPrinterDrawer drawer(printer);
    TVaskReportStyleDefault sheet;
    TVaskReportDocument document;
    QStringList body;
    QStringList footer;
    std::vector<int> footerTops;
    AddPages(document, 5);
    // The one entry this gives shows both that the body is walked once and that fields stay as
    // plain text there. The page count is not known until the whole body has been laid out.
    document.AddItem(Routine([&body](TVaskReportPosition& position) {
        body.append(position.Report->ExpandLogicalFields(QStringLiteral("{$PG}/{$PGC}")));
    }).release());
    document.Footer().Add(Routine([&](TVaskReportPosition& position) {
        Box(position, 10, 20);
        // The footer's routine also runs while its height is measured, so entries are taken in
        // drawing mode alone; otherwise there would be more than one for each page.
        if (position.Report->DrawingMode() == crmDrawing) {
            footer.append(position.Report->ExpandLogicalFields(QStringLiteral("Page {$PG} of {$PGC} {$pg}")));
            footerTops.push_back(position.Y);
        }
    }));
    drawer.DrawDocument(document, sheet, Margins(100, 100, 100, 100));
    ASSERT_EQ(drawer.SequentialPageCount(), 5);
    EXPECT_EQ(body, QStringList({"{$PG}/{$PGC}"}));
    ASSERT_EQ(footer.size(), 5);
    // Field names are matched by case, so {$pg} stays as it is.
    EXPECT_EQ(footer[1], "Page 2 of 5 {$pg}");
    EXPECT_EQ(footer[4], "Page 5 of 5 {$pg}");
    // The margins take 10 + 10 pixels and the footer is 20 high, which puts its top at 560.
    EXPECT_EQ(footerTops[1], 600 - 20 - 20)
        << "the footer sits at the bottom of the area between the margins";
    // PageIndex counts from 1, while getPrinterSequentialPage counts from 0.
    EXPECT_EQ(drawer.getPrinterSequentialPage(1)->PageIndex(), 2);
    EXPECT_EQ(drawer.Pass(), crpHeaderFooter);
}

TEST(ReportPrinterDrawer, ComposedPageHasTheHeaderAboveTheClippedBodyAndTheFooterBelow)
{
    FakePrintTarget printer(100, 100, QSize(400, 600));
    TVaskReportPrinterDrawer drawer(printer);
    TVaskReportStyleDefault sheet;
    TVaskReportDocument document;
    document.AddItem(Routine([](TVaskReportPosition& position) {
        // Box goes first because it also sets the black brush that the plain Rectangle below draws
        // with.
        Box(position, 30, 30);
        // Runs past the body's bottom (520 pixels down) into the footer.
        position.Page->Rectangle(200, 500, 100, 100);
    }).release());
    document.Header().Add(Routine([](TVaskReportPosition& position) { Box(position, 50, 40); }));
    document.Footer().Add(Routine([](TVaskReportPosition& position) { Box(position, 60, 20); }));
    drawer.DrawDocument(document, sheet, Margins(100, 100, 100, 100));
    ASSERT_EQ(drawer.SequentialPageCount(), 1);
    const TVaskReportPrinterPage& page = *drawer.getPrinterSequentialPage(0);
    // 400 x 600 less 10 pixels on each side: the picture covers the area between the margins, not
    // the whole paper.
    ASSERT_EQ(page.Metafile()->pictureWidth(), 380);
    ASSERT_EQ(page.Metafile()->pictureHeight(), 580);
    EXPECT_EQ(page.PageMode(), crpmCanvasInactive);

    const QImage image = Render(*page.Metafile(), QSize(380, 580), 100);
    EXPECT_TRUE(Black(image, 45, 35)) << "header";
    EXPECT_TRUE(Black(image, 25, 45)) << "body below the header";
    // The body's box is 30 wide and the header's 50, so a point at 40 across is white once the
    // header has ended at 40 down.
    EXPECT_FALSE(Black(image, 40, 45));
    // The body starts at 40 and is 580 - 40 - 20 = 520 high, so it ends at 560, while its tall box
    // would run from 540 to 640. The footer is just 60 wide, so ink at 250 across and 565 down
    // could come only from a body that was not clipped.
    EXPECT_TRUE(Black(image, 250, 555)) << "body just above its bottom";
    EXPECT_FALSE(Black(image, 250, 565)) << "body clipped at its bottom";
    EXPECT_TRUE(Black(image, 55, 575)) << "footer";
}

TEST(ReportPrinterDrawer, TheWatermarkDarkensHeaderAndBody)
{
    QImage grey(1, 1, QImage::Format_RGB32);
    grey.fill(qRgb(128, 128, 128));
    FakePrintTarget printer(100, 100, QSize(400, 600));
    TVaskReportPrinterDrawer drawer(printer);
    TVaskReportStyleDefault sheet;
    TVaskReportDocument document;
    document.AddItem(Routine([grey](TVaskReportPosition& position) {
        // The watermark is set from within the body and still has to cover the header. One grey
        // pixel is enough because it is spread over the whole page.
        position.Report->setWatermarks(position, {grey});
        Box(position, 30, 30);
    }).release());
    document.Header().Add(Routine([](TVaskReportPosition& position) { Box(position, 50, 40); }));
    drawer.DrawDocument(document, sheet, Margins(0, 0, 0, 0));
    ASSERT_EQ(drawer.SequentialPageCount(), 1);
    const QImage image = Render(*drawer.getPrinterSequentialPage(0)->Metafile(), QSize(400, 600), 100);
    // Black stays black under the watermark, and white paper takes on its grey of 128. The 3
    // allows for rounding.
    EXPECT_LE(qGray(image.pixel(10, 10)), 3) << "header under the watermark";
    EXPECT_NEAR(qGray(image.pixel(100, 10)), 128, 3) << "paper beside the header";
    EXPECT_LE(qGray(image.pixel(10, 50)), 3) << "body under the watermark";
    EXPECT_NEAR(qGray(image.pixel(100, 300)), 128, 3) << "paper below the body";
}

namespace {

// The print log as text: "begin P", "draw 2 at 10,20", "page L", "end", "wait 1000".
QStringList Describe(const std::vector<PrintEvent>& log, const TVaskReportPrinterDrawer& drawer)
{
    const auto letter = [](QPageLayout::Orientation o) {
        return o == QPageLayout::Portrait ? QStringLiteral("P") : QStringLiteral("L");
    };
    // A draw line holds just the page number and a wait line just the word. The drawing point is
    // checked straight from the log, and the length of the wait in PrintedReport's callback.
    QStringList lines;
    for (const PrintEvent& e : log) {
        switch (e.kind) {
        case PrintEvent::Begin:
            // Both values go in with one arg call, so a % marker inside a title would not be
            // filled in a second time.
            lines.append(QStringLiteral("begin %1 %2").arg(letter(e.orientation), e.title));
            break;
        case PrintEvent::NewPage:
            lines.append(QStringLiteral("page %1").arg(letter(e.orientation)));
            break;
        case PrintEvent::Draw:
            // A page is recognised by the address of its picture and numbered from 1. This works
            // while the drawer still holds the pages it printed; a picture that matches none of
            // them gives no line.
            for (int i = 0; i < drawer.SequentialPageCount(); ++i)
                if (drawer.getSequentialPage(i)->Metafile() == e.picture)
                    lines.append(QStringLiteral("draw %1").arg(i + 1));
            break;
        case PrintEvent::End:
            lines.append(QStringLiteral("end"));
            break;
        case PrintEvent::Abort:
            lines.append(QStringLiteral("abort"));
            break;
        case PrintEvent::Wait:
            lines.append(QStringLiteral("wait"));
            break;
        }
    }
    return lines;
}

// The numbers of the pages drawn, in order.
QList<int> Drawn(const std::vector<PrintEvent>& log, const TVaskReportPrinterDrawer& drawer)
{
    // Pages are matched by address as in Describe, but jobs and page breaks are left out, so
    // copies and order can be compared as plain numbers.
    QList<int> pages;
    for (const PrintEvent& e : log)
        if (e.kind == PrintEvent::Draw)
            for (int i = 0; i < drawer.SequentialPageCount(); ++i)
                if (drawer.getSequentialPage(i)->Metafile() == e.picture)
                    pages.append(i + 1);
    return pages;
}

// A report already laid out at 100 dpi and ready to print. The printer is declared before the
// drawer because members are built in that order and the drawer is built from the printer. An
// object must stay where it was made, since the wait callback keeps its address.
struct PrintedReport
{
    explicit PrintedReport(int pages, int landscapeFrom = -1)
        : printer(100, 100, QSize(400, 600))
        , drawer(printer)
    {
        AddPages(document, pages, landscapeFrom);
        // The left margin comes to 100 pixels and the top one to 50, unequal so that the drawing
        // point can be checked on each axis.
        drawer.DrawDocument(document, sheet, Margins(1000, 500, 100, 100));
        // Takes the place of the pause between jobs, so the tests do not sleep and the log shows
        // where the wait fell.
        drawer.setPrintWait([this](int milliseconds) {
            EXPECT_EQ(milliseconds, 1000);
            printer.Log.push_back(PrintEvent(PrintEvent::Wait));
        });
    }

    FakePrintTarget printer;
    TVaskReportPrinterDrawer drawer;
    TVaskReportStyleDefault sheet;
    TVaskReportDocument document;
};

} // namespace

TEST(ReportPrinterDrawer, PrintsTheRangeInTheOrderOfCopiesCollationAndDirection)
{
    struct Case
    {
        int from;
        int to;
        int copies;
        bool collate;
        bool reverse;
        std::optional<bool> printerCollation;
        QList<int> pages;
    };
    // -1 to -1 stands for the whole report, and an end past the last page is cut back, so 3 to 9
    // of four pages gives 3 and 4. A printer that states its own collation overrules the argument:
    // with collate false but a collating printer, pages 1 to 4 still come out as two full sets.
    const Case cases[] = {
        {2, 3, 3, false, false, {}, {2, 2, 2, 3, 3, 3}},
        {2, 3, 3, true, true, {}, {3, 2, 3, 2, 3, 2}},
        {2, 3, 2, true, false, {}, {2, 3, 2, 3}},
        {2, 3, 2, false, true, {}, {3, 3, 2, 2}},
        {-1, -1, 2, false, false, true, {1, 2, 3, 4, 1, 2, 3, 4}},
        {1, 2, 2, true, false, false, {1, 1, 2, 2}},
        {3, 9, 1, false, true, {}, {4, 3}},
    };
    for (const Case& c : cases) {
        PrintedReport report(4);
        report.printer.Collation = c.printerCollation;
        report.drawer.Print(false, c.from, c.to, c.copies, c.collate, c.reverse);
        EXPECT_EQ(Drawn(report.printer.Log, report.drawer), c.pages) << c.from << "-" << c.to;
        const QStringList lines = Describe(report.printer.Log, report.drawer);
        EXPECT_EQ(lines.count(QStringLiteral("begin P Report")), 1);
        // Beginning the job opens its first page, so a new page is asked for between pages and not
        // before the first.
        EXPECT_EQ(lines.count(QStringLiteral("page P")), c.pages.size() - 1);
        EXPECT_EQ(lines.back(), "end");
        EXPECT_EQ(report.printer.CopyCount, 1) << "the drawer makes the copies";
    }
}

TEST(ReportPrinterDrawer, PagesAreDrawnAtTheMarginsFromThePaperEdge)
{
    PrintedReport report(1);
    report.printer.Offset = QPoint(10, 20);
    report.printer.Printing = true;
    report.drawer.Print(false, -1, -1, 1, false, false);
    // The four events are abort, begin, draw and end.
    ASSERT_EQ(report.printer.Log.size(), 4u);
    EXPECT_EQ(report.printer.Log[0].kind, PrintEvent::Abort) << "a job still printing is aborted";
    EXPECT_EQ(report.printer.Log[2].kind, PrintEvent::Draw);
    // The margins of 100 and 50 count from the paper's edge, but the printer's origin already lies
    // 10 and 20 inside it, so the picture goes to 90, 30.
    EXPECT_EQ(report.printer.Log[2].at, QPoint(100 - 10, 50 - 20));
}

TEST(ReportPrinterDrawer, AnEmptyRangeStartsNoJob)
{
    PrintedReport report(2);
    // The first call starts after its own end, and the second asks for no copies.
    report.drawer.Print(false, 2, 1, 1, false, false);
    report.drawer.Print(false, 1, 2, 0, false, false);
    EXPECT_TRUE(report.printer.Log.empty());

    // The body routine makes no page here, so the whole report is an empty range too.
    PrintedReport none(0);
    ASSERT_EQ(none.drawer.SequentialPageCount(), 0);
    none.drawer.Print(false, -1, -1, 1, false, false);
    EXPECT_TRUE(none.printer.Log.empty());
}

TEST(ReportPrinterDrawer, TheOrientationChangesWithinAJobOrBetweenJobs)
{
    struct Case
    {
        bool safe;
        bool canChange;
        bool refused;
        QStringList lines;
        int messages;
    };
    // A safe print, or a printer that cannot change orientation, gets a new job where the
    // orientation changes, with a wait in between. A refused change is reported and the job goes
    // on in the old orientation, so the second page begins as "page P".
    const Case cases[] = {
        {false, true, false, {"begin P Report", "draw 1", "page L", "draw 2", "end"}, 0},
        {true, true, false, {"begin P Report", "draw 1", "end", "wait", "begin L Report", "draw 2", "end"},
            0},
        {false, false, false, {"begin P Report", "draw 1", "end", "wait", "begin L Report", "draw 2", "end"},
            0},
        {false, true, true, {"begin P Report", "draw 1", "page P", "draw 2", "end"}, 1},
    };
    for (const Case& c : cases) {
        RecordedLayoutErrors errors;
        PrintedReport report(2, 1);
        ASSERT_EQ(report.drawer.getPrinterSequentialPage(1)->Orientation(), QPageLayout::Landscape);
        EXPECT_EQ(report.drawer.getPrinterSequentialPage(1)->PageWidth(), 600);
        report.printer.CanChangeOrientation = c.canChange;
        report.printer.RefuseOrientationChange = c.refused;
        report.drawer.Print(c.safe, -1, -1, 1, false, false);
        EXPECT_EQ(Describe(report.printer.Log, report.drawer), c.lines) << c.safe << c.canChange << c.refused;
        EXPECT_EQ(report.printer.Current, QPageLayout::Portrait) << "the printer's orientation is put back";
        EXPECT_EQ(report.drawer.PrintedSafe(), c.safe);
        // Asserted, because the block below reads the first message.
        ASSERT_EQ(errors.Messages.size(), c.messages);
        if (c.messages > 0) {
            EXPECT_TRUE(errors.Messages[0].startsWith("ResetDC failed, "))
                << errors.Messages[0].toStdString();
        }
    }

    // A landscape printer starts the job in the first page's orientation.
    PrintedReport report(2, 1);
    report.printer.Current = QPageLayout::Landscape;
    // In reverse, the landscape page 2 comes first, so the job opens in landscape and turns to
    // portrait before page 1.
    report.drawer.Print(false, -1, -1, 1, false, true);
    EXPECT_EQ(Describe(report.printer.Log, report.drawer),
        QStringList({"begin L Report", "draw 2", "page P", "draw 1", "end"}));
    EXPECT_EQ(report.printer.Current, QPageLayout::Landscape);
}
