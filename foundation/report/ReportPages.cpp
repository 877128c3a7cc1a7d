#include "foundation/report/ReportPages.h"

#include "foundation/report/ReportExceptions.h"

#include <algorithm>

void TVaskReportPageList::checkIndex(int index) const
{
    if (index < 0 || index >= Count())
        throw EVaskListException(QStringLiteral("%1 item %2 is not available, possible range is %3 to %4")
                                     .arg(ClassName())
                                     .arg(index)
                                     .arg(0)
                                     .arg(Count() - 1));
}

TVaskReportPage* TVaskReportPageList::getByIndex(int index) const
{
    checkIndex(index);
    return FItems[size_t(index)];
}

void TVaskReportPageList::setByIndex(int index, TVaskReportPage* page)
{
    checkIndex(index);
    FItems[size_t(index)] = page;
}

void TVaskReportPageList::Insert(int index, TVaskReportPage* page)
{
    if (index < 0 || index > Count())
        checkIndex(index);
    FItems.insert(FItems.begin() + index, page);
}

void TVaskReportPageList::Delete(int index)
{
    checkIndex(index);
    FItems.erase(FItems.begin() + index);
}

int TVaskReportPageList::IndexOf(const TVaskReportPage* page) const
{
    const auto found = std::find(FItems.begin(), FItems.end(), page);
    return found == FItems.end() ? -1 : int(found - FItems.begin());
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
    if (Count() > FMaxCacheSize)
        getByIndex(FMaxCacheSize)->DeactivateCanvas();
}

void TVaskReportPageCacher::DeactivateAll()
{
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
        for (auto& column : FPages)
            column.resize(size_t(FPagesLong));
    }
    auto& cell = FPages[size_t(x)][size_t(y)];
    if (cell) {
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
