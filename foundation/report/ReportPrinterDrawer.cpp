/*
 * Lays out a report at the printer's resolution and prints the finished page pictures.
 * DrawDocument first reads styles, margins and sheet sizes, then measures headers and footers,
 * draws the body, and last draws headers and footers on each page, when the page count is known.
 * New pages copy the margins, heights and orientation held in the drawer at that moment, so the
 * order of these steps matters. Print works on the pages a layout has left: it turns range, copies
 * and collation into one list of page indices and sends them through the print target, opening
 * further jobs where the orientation cannot change within one.
 */
#include "foundation/report/ReportPrinterDrawer.h"

#include "foundation/report/ReportDocument.h"
#include "foundation/report/ReportExceptions.h"

#include <QThread>

#include <algorithm>
#include <vector>

namespace {

const QString MarginsTooBig = QStringLiteral(
    "Margins are too big for the page and Header / Footer size. Please make them smaller and try again.");

// Puts the printer's orientation back when printing ends, also after an error.
class TOrientationRestorer
{
public:
    // Must be built before anything changes the orientation, since the value to put back is read
    // here.
    explicit TOrientationRestorer(TVaskReportPrintTarget& printer)
        : FPrinter(printer)
        , FOrientation(printer.orientation())
    { }
    ~TOrientationRestorer() { FPrinter.setOrientation(FOrientation); }
    // A copy would put the orientation back a second time, at the end of its own life.
    TOrientationRestorer(const TOrientationRestorer&) = delete;
    TOrientationRestorer& operator=(const TOrientationRestorer&) = delete;

private:
    TVaskReportPrintTarget& FPrinter;
    QPageLayout::Orientation FOrientation;
};

// Ends the open print job when printing ends, also after an error.
class TJobEnder
{
public:
    // Keeps a reference to the caller's flag, so it sees when startNewPage closes a job and opens
    // another.
    TJobEnder(TVaskReportPrintTarget& printer, bool& open)
        : FPrinter(printer)
        , FOpen(open)
    { }
    ~TJobEnder()
    {
        if (FOpen)
            FPrinter.endJob();
    }
    TJobEnder(const TJobEnder&) = delete;
    TJobEnder& operator=(const TJobEnder&) = delete;

private:
    TVaskReportPrintTarget& FPrinter;
    bool& FOpen;
};

void SleepMilliseconds(int milliseconds)
{
    QThread::msleep(ulong(milliseconds));
}

} // namespace

// The reference device takes the sheet as the printer is oriented at this moment. The wait starts
// out as a real sleep but is held as a callable that may also be empty.
TVaskReportPrinterDrawer::TVaskReportPrinterDrawer(TVaskReportPrintTarget& printer)
    : FPrinter(printer)
    , FReferenceDC(printer.resolutionX(), printer.resolutionY(), printer.fullPageSize().width(),
          printer.fullPageSize().height())
    , FPrintWait(SleepMilliseconds)
{ }

// The grid place plays no part: a page takes the orientation, watermarks, heights and margins
// current when it is made, so these must be set before the page is first asked for.
std::unique_ptr<TVaskReportPage> TVaskReportPrinterDrawer::CreatePage(int /*x*/, int /*y*/)
{
    const QSize size = PageSize(FOrientation);
    return std::make_unique<TVaskReportPrinterPage>(FReferenceDC, FOrientation, Watermarks(), DrawingMode(),
        HeaderHeight(FOrientation), FooterHeight(FOrientation), size.width(), size.height(), FPageMarginLeft,
        FPageMarginTop, FPageMarginRight, FPageMarginBottom);
}

void TVaskReportPrinterDrawer::setOrientation(
    TVaskReportPosition& /*position*/, QPageLayout::Orientation orientation)
{
    // Assigned before the check because checkMargins tests this member.
    FOrientation = orientation;
    checkMargins();
}

QString TVaskReportPrinterDrawer::ExpandLogicalFields(const QString& text) const
{
    QString result = TVaskReportDrawer::ExpandLogicalFields(text);
    // Page numbers are filled in only in the last pass, as the body is laid out before the number
    // of pages is known. On page 2 of 5, "{$PG}/{$PGC}" becomes "2/5"; the closing brace keeps the
    // shorter field from matching inside the longer one.
    if (FPass == crpHeaderFooter) {
        result.replace(QStringLiteral("{$PGC}"), QString::number(FPageCount), Qt::CaseSensitive);
        result.replace(QStringLiteral("{$PG}"), QString::number(FCurPage), Qt::CaseSensitive);
    }
    return result;
}

int TVaskReportPrinterDrawer::HeaderHeight(QPageLayout::Orientation orientation) const
{
    return orientation == QPageLayout::Landscape ? FHeaderHeightLandscape : FHeaderHeightPortrait;
}

int TVaskReportPrinterDrawer::FooterHeight(QPageLayout::Orientation orientation) const
{
    return orientation == QPageLayout::Landscape ? FFooterHeightLandscape : FFooterHeightPortrait;
}

QSize TVaskReportPrinterDrawer::PageSize(QPageLayout::Orientation orientation) const
{
    if (orientation == QPageLayout::Landscape)
        return QSize(FPageWidthLandscape, FPageHeightLandscape);
    return QSize(FPageWidthPortrait, FPageHeightPortrait);
}

TVaskReportPrinterPage* TVaskReportPrinterDrawer::getPrinterPage(int x, int y) const
{
    // The cast is not checked at run time; it relies on CreatePage of this class making printer
    // pages.
    return static_cast<TVaskReportPrinterPage*>(getPage(x, y));
}

TVaskReportPrinterPage* TVaskReportPrinterDrawer::getPrinterSequentialPage(int index) const
{
    return static_cast<TVaskReportPrinterPage*>(getSequentialPage(index));
}

void TVaskReportPrinterDrawer::readMargins(const TVaskReportPageSetup& pageSetup)
{
    const int dpiX = FPrinter.resolutionX();
    const int dpiY = FPrinter.resolutionY();
    // Left and right margins use the horizontal resolution, top and bottom the vertical one.
    FPageMarginLeft = MarginToPixels(pageSetup.MarginLeft, dpiX, pageSetup.Units);
    FPageMarginRight = MarginToPixels(pageSetup.MarginRight, dpiX, pageSetup.Units);
    FPageMarginTop = MarginToPixels(pageSetup.MarginTop, dpiY, pageSetup.Units);
    FPageMarginBottom = MarginToPixels(pageSetup.MarginBottom, dpiY, pageSetup.Units);
}

void TVaskReportPrinterDrawer::readPageSizes()
{
    const QSize sheet = FPrinter.fullPageSize();
    // The sheet is reported in the printer's current orientation, so the sides are sorted: both
    // 2000 by 3000 and 3000 by 2000 give a portrait width of 2000 and a landscape width of 3000.
    FPageWidthPortrait = std::min(sheet.width(), sheet.height());
    FPageHeightPortrait = std::max(sheet.width(), sheet.height());
    FPageWidthLandscape = FPageHeightPortrait;
    FPageHeightLandscape = FPageWidthPortrait;
}

bool TVaskReportPrinterDrawer::marginsFit(QPageLayout::Orientation orientation) const
{
    const QSize size = PageSize(orientation);
    // Added up in 64 bits so that very large margins cannot overflow the sum.
    const int64_t height =
        int64_t(FPageMarginTop) + FPageMarginBottom + HeaderHeight(orientation) + FooterHeight(orientation);
    const int64_t width = int64_t(FPageMarginLeft) + FPageMarginRight;
    // Strictly less, so at least one pixel stays free for the body in each direction.
    return height < size.height() && width < size.width();
}

void TVaskReportPrinterDrawer::checkMargins() const
{
    if (!marginsFit(FOrientation))
        throw EInvalidPageMargins(MarginsTooBig);
}

void TVaskReportPrinterDrawer::prepareLayout(TVaskReportStyle& style, const TVaskReportPageSetup& pageSetup)
{
    // The old layout goes first, as it was made with the previous styles and margins. Nothing here
    // checks that the new margins fit; that is up to the caller.
    clearLayout();
    setStyles(&style);
    style.CreateStyles(FReferenceDC.logicalDpiY());
    readMargins(pageSetup);
    readPageSizes();
}

int TVaskReportPrinterDrawer::measureHeight(
    const TVaskReportDocumentObjectList& list, QPageLayout::Orientation orientation)
{
    // An empty list has no height, and returning here leaves layout and orientation untouched.
    if (list.Count() == 0)
        return 0;
    clearLayout();
    FOrientation = orientation;
    // Set before the page is made, because CreatePage hands the drawing mode to it.
    setDrawingMode(crmMeasuring);
    TVaskReportPosition& position = DocDrawer().Position();
    position.Report = this;
    position.Page = nullptr;
    position.PageX = 0;
    position.PageY = 0;
    position.X = 0;
    position.Y = 0;
    int height = 0;
    // Both orientations are measured even if the report uses just one, so an orientation whose
    // margins do not fit gives 0 here instead of raising.
    if (marginsFit(orientation)) {
        position.Page = &activatePage(0, 0);
        DocDrawer().DrawDocument(list);
        // Has to be read before clearLayout below.
        height = position.Page->DrawingExtentY();
    }
    clearLayout();
    // The position must not keep pointing at a page of the cleared layout.
    position.Page = nullptr;
    return height;
}

void TVaskReportPrinterDrawer::measureHeadersAndFooters(const TVaskReportDocument& document)
{
    // Pages made while measuring take the heights measured so far.
    FHeaderHeightPortrait = FHeaderHeightLandscape = 0;
    // Zeroed so that a repeated layout is not measured against the heights of the one before.
    FFooterHeightPortrait = FFooterHeightLandscape = 0;
    FHeaderHeightPortrait = measureHeight(document.Header(), QPageLayout::Portrait);
    FHeaderHeightLandscape = measureHeight(document.Header(), QPageLayout::Landscape);
    // Footers come after headers, so the pages they are measured on already allow for the header.
    FFooterHeightPortrait = measureHeight(document.Footer(), QPageLayout::Portrait);
    FFooterHeightLandscape = measureHeight(document.Footer(), QPageLayout::Landscape);
}

void TVaskReportPrinterDrawer::DrawDocument(
    const TVaskReportDocument& document, TVaskReportStyle& style, const TVaskReportPageSetup& pageSetup)
{
    FPass = crpInnerPage;
    prepareLayout(style, pageSetup);
    checkMargins();
    measureHeadersAndFooters(document);
    // Checked again because the measured header and footer heights now count towards the total.
    checkMargins();
    // Measuring has changed the orientation, so the body goes back to the printer's own.
    FOrientation = FPrinter.orientation();
    FPass = crpInnerPage;
    TVaskReportDrawer::DrawDocument(document, style);
    // Switched only after the body is complete; from here on ExpandLogicalFields fills in page
    // numbers.
    FPass = crpHeaderFooter;
    drawHeadersAndFooters(document);
}

QSize TVaskReportPrinterDrawer::getDrawablePageSize(
    const TVaskReportDocument& document, TVaskReportStyle& style, const TVaskReportPageSetup& pageSetup)
{
    // Asking for the size also clears the current layout, so a report must be drawn again before
    // it is printed.
    prepareLayout(style, pageSetup);
    measureHeadersAndFooters(document);
    const QPageLayout::Orientation orientation = FPrinter.orientation();
    const QSize size = PageSize(orientation);
    // A sheet of 2000 by 3000 with margins of 100 all round, a header of 200 and a footer of 150
    // gives 1800 by 2450.
    return QSize(size.width() - FPageMarginLeft - FPageMarginRight,
        size.height() - FPageMarginTop - FPageMarginBottom - FooterHeight(orientation)
            - HeaderHeight(orientation));
}

void TVaskReportPrinterDrawer::drawHeadersAndFooters(const TVaskReportDocument& document)
{
    FPageCount = SequentialPageCount();
    try {
        for (int i = 1; i <= FPageCount; ++i) {
            FCurPage = i;
            // Page numbers start at 1, indices in the sequence at 0.
            TVaskReportPrinterPage& page = *getPrinterSequentialPage(i - 1);
            TVaskReportPosition& position = DocDrawer().Position();
            position.Report = this;
            position.Page = &page;
            position.PageX = 0;
            position.PageY = 0;
            position.X = 0;
            // Hands back what the body drew, to be placed again below the header; it may be null,
            // which is tested before use.
            std::unique_ptr<TVaskReportPicture> body = page.prepareHeaderFooter(i);
            // The fresh canvas takes the drawing state the body left.
            activatePage(page);
            page.setStyle(State().Style());
            if (document.Header().Count() > 0) {
                position.Y = 0;
                DocDrawer().DrawDocument(document.Header());
            }
            if (document.Footer().Count() > 0) {
                // Puts the footer's top one footer height above the page's lower end: 2800 less
                // 150 gives 2650.
                position.Y = page.Height() - page.FooterHeight();
                DocDrawer().DrawDocument(document.Footer());
            }
            // Makes this page active again before the direct calls on it below, whatever the
            // header and footer drawing left active.
            activatePage(page);
            if (body != nullptr)
                page.DrawGraphic(0, page.HeaderHeight(), *body);
            // Once over everything: on pictures the watermark is a mask that
            // would darken twice where drawn twice.
            page.drawWatermark();
            page.DeactivateCanvas();
        }
    } catch (...) {
        // The same clean-up as after a normal end: no page stays active and the position keeps no
        // page pointer. The bare throw then passes on the original exception.
        PageGrid().DeactivateAll();
        DocDrawer().Position().Page = nullptr;
        throw;
    }
    PageGrid().DeactivateAll();
    DocDrawer().Position().Page = nullptr;
}

void TVaskReportPrinterDrawer::printPage(const TVaskReportPrinterPage& page)
{
    // A page without a picture draws nothing but still takes its sheet, since the caller has
    // already started the page.
    if (page.Metafile() == nullptr)
        return;
    // Margins count from the sheet's edge but drawing starts at the printable area, so the offset
    // comes off: a margin of 100 with an offset of 30 is drawn at 70.
    const QPoint offset = FPrinter.physicalOffset();
    FPrinter.drawPage(
        QPoint(page.PageMarginLeft() - offset.x(), page.PageMarginTop() - offset.y()), *page.Metafile());
}

void TVaskReportPrinterDrawer::startNewPage(
    QPageLayout::Orientation orientation, const QString& title, bool& jobOpen)
{
    if (orientation == FPrinter.orientation()) {
        FPrinter.newPage(orientation);
    } else if (FResetDCSupported) {
        if (!FPrinter.newPage(orientation))
            reportLayoutError(QStringLiteral("ResetDC failed, the printer did not accept the change of paper "
                                             "orientation within the print job."));
    } else {
        FPrinter.endJob();
        // Cleared between the two jobs, so if the wait or beginJob raises, TJobEnder does not end
        // a job that is already closed.
        jobOpen = false;
        FPrinter.setOrientation(orientation);
        // An empty callable means no pause between the jobs.
        if (FPrintWait)
            FPrintWait(1000);
        FPrinter.beginJob(orientation, title);
        jobOpen = true;
    }
}

void TVaskReportPrinterDrawer::Print(
    bool printSafe, int fromPage, int toPage, int copies, bool collate, bool reversePrinting)
{
    FPrintSafe = printSafe;
    FPrintedSafe = printSafe;
    const int count = SequentialPageCount();
    if (fromPage < 1)
        fromPage = 1;
    // -1 stands for the last page, and a larger number is cut back to it.
    if (toPage == -1 || toPage > count)
        toPage = count;
    // With no pages the range is 1 to 0, so this returns before the printer is touched.
    if (fromPage > toPage || copies < 1)
        return;

    if (FPrinter.isPrinting())
        FPrinter.abort();
    // Copies are written out in the page list below, so the printer must not multiply them again.
    FPrinter.setCopyCount(1);
    // Safe printing rules out a change within the job, so each change of orientation then starts a
    // new one.
    FResetDCSupported = !printSafe && FPrinter.canChangeOrientationInJob();
    // The printer's own setting, where it has one, wins over the argument.
    const bool collated = FPrinter.collateCopies().value_or(collate);

    std::vector<int> range;
    for (int page = fromPage; page <= toPage; ++page)
        range.push_back(page - 1);
    // Reversed before the copies are added, so two collated copies of three pages come out as 3 2
    // 1 3 2 1.
    if (reversePrinting)
        std::reverse(range.begin(), range.end());
    std::vector<int> order;
    // Two copies of pages 1 to 3 give 1 2 3 1 2 3 when collated and 1 1 2 2 3 3 otherwise.
    if (collated) {
        for (int copy = 0; copy < copies; ++copy)
            order.insert(order.end(), range.begin(), range.end());
    } else {
        for (const int page : range)
            order.insert(order.end(), size_t(copies), page);
    }

    TOrientationRestorer restorer(FPrinter);
    const QString title = FPrinter.jobTitle();
    bool jobOpen = false;
    // Declared after the restorer and so destroyed before it: the job is ended first, then the
    // orientation is put back.
    TJobEnder ender(FPrinter, jobOpen);
    // The list cannot be empty here, as an empty range and a copy count below 1 have already
    // returned.
    const TVaskReportPrinterPage& first = *getPrinterSequentialPage(order.front());
    FPrinter.beginJob(first.Orientation(), title);
    jobOpen = true;
    for (size_t i = 0; i < order.size(); ++i) {
        const TVaskReportPrinterPage& page = *getPrinterSequentialPage(order[i]);
        // beginJob has already started the first page.
        if (i > 0)
            startNewPage(page.Orientation(), title, jobOpen);
        printPage(page);
    }
}
