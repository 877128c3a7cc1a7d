/*
 * Keeps a report's pages in a grid that owns them, beside a recency list of plain pointers to the
 * same pages that decides which canvases stay open. A page added to the grid joins the end of the
 * list and moves to the front when activated. Because the list does not own its pages, a page has
 * to leave it before the grid destroys that page.
 */
#include "foundation/report/ReportPages.h"

#include "foundation/report/ReportExceptions.h"

#include <algorithm>

int TVaskReportPageList::IndexOf(const TVaskReportPage* page) const
{
    for (int i = 0; i < Count(); ++i)
        if (getByIndex(i) == page)
            return i;
    return -1;
}

void TVaskReportPageCacher::ActivatePage(TVaskReportPage& page, const TVaskReportDrawerStyle& style)
{
    const int position = IndexOf(&page);
    if (position < 0)
        throw EPageCacheError(QStringLiteral("This page is not in the cache."));
    page.ActivateCanvas();
    if (position == 0)
        return;
    page.setStyle(style);
    Delete(position);
    Insert(0, &page);
    // With a limit of 3 and the order A B C D, activating D gives D A B C, and C, now at index 3,
    // is closed.
    if (Count() > FMaxCacheSize)
        getByIndex(FMaxCacheSize)->DeactivateCanvas();
}

void TVaskReportPageCacher::DeactivateAll()
{
    // Positions from the limit on are closed already, so the walk stops there. The order is kept.
    const int open = std::min(FMaxCacheSize, Count());
    for (int i = 0; i < open; ++i)
        getByIndex(i)->DeactivateCanvas();
}

void TVaskReportPageCacher::setMaxCacheSize(int value)
{
    if (value == FMaxCacheSize || value <= 2)
        return;
    FMaxCacheSize = value;
    for (int i = value; i < Count(); ++i)
        getByIndex(i)->DeactivateCanvas();
}

TVaskReportPages::TVaskReportPages() = default;

TVaskReportPages::~TVaskReportPages()
{
    Clear();
}

void TVaskReportPages::Clear()
{
    FPageCacher.Clear();
    FPages.clear();
    FPagesWide = 0;
    FPagesLong = 0;
}

TVaskReportPage& TVaskReportPages::addPage(int x, int y, std::unique_ptr<TVaskReportPage> page)
{
    if (x < 0 || y < 0)
        throw ERangeError();
    const bool wider = x >= FPagesWide;
    const bool longer = y >= FPagesLong;
    if (wider)
        FPagesWide = x + 1;
    if (longer)
        FPagesLong = y + 1;
    if (wider || longer) {
        FPages.resize(size_t(FPagesWide));
        // Every column gets the full length, so getPage needs to check only the two counts. New
        // cells hold null.
        for (auto& column : FPages)
            column.resize(size_t(FPagesLong));
    }
    auto& cell = FPages[size_t(x)][size_t(y)];
    if (cell) {
        // The old page leaves the list before the assignment below destroys it, or the list would
        // keep a dangling pointer.
        const int cached = FPageCacher.IndexOf(cell.get());
        if (cached >= 0)
            FPageCacher.Delete(cached);
    }
    cell = std::move(page);
    FPageCacher.Add(cell.get());
    return *cell;
}

TVaskReportPage* TVaskReportPages::getPage(int x, int y) const
{
    if (x < 0 || y < 0 || x >= FPagesWide || y >= FPagesLong)
        return nullptr;
    return FPages[size_t(x)][size_t(y)].get();
}

void TVaskReportPages::activatePage(int x, int y, const TVaskReportDrawerStyle& style)
{
    TVaskReportPage* page = getPage(x, y);
    if (page == nullptr)
        throw EPageCacheError(QStringLiteral("This page is not in the cache."));
    FPageCacher.ActivatePage(*page, style);
}

void TVaskReportPages::activatePage(TVaskReportPage& page, const TVaskReportDrawerStyle& style)
{
    FPageCacher.ActivatePage(page, style);
}
