#pragma once

#include "foundation/core/VerySimpleList.h"
#include "foundation/report/ReportPage.h"

#include <memory>
#include <vector>

// A list of pages it does not own.
class TVaskReportPageList : public TVerySimpleListOf<TVaskReportPage>
{
public:
    TVaskReportPageList() { SetFreeObjects(false); }
    // The page's position, or -1.
    int IndexOf(const TVaskReportPage* page) const;
};

// The most-recently-used cache of open canvases: position 0 is the page
// activated last; pages from position MaxCacheSize on are always closed.
class TVaskReportPageCacher : public TVaskReportPageList
{
public:
    static constexpr int DefaultMaxCacheSize = 1024;

    // Opens (or re-opens) the page's canvas, applies the style unless the
    // page already was the most recent, and closes the page that drops out.
    void ActivatePage(TVaskReportPage& page, const TVaskReportDrawerStyle& style);
    void DeactivateAll();

    int MaxCacheSize() const { return FMaxCacheSize; }
    // Values of 2 or less are ignored.
    void setMaxCacheSize(int value);

    // The most recently activated page, or none.
    TVaskReportPage* MostRecent() const { return Count() > 0 ? getByIndex(0) : nullptr; }

private:
    int FMaxCacheSize = DefaultMaxCacheSize;
};

// The grid of pages of a report, growing right and down. Owns the pages.
class TVaskReportPages : public TObject
{
public:
    TVaskReportPages();
    ~TVaskReportPages() override;

    int PagesWide() const { return FPagesWide; }
    int PagesLong() const { return FPagesLong; }
    TVaskReportPageCacher& PageCacher() { return FPageCacher; }

    void Clear();
    void DeactivateAll() { FPageCacher.DeactivateAll(); }
    // Stores the page at (x, y), enlarging the grid to cover it, and appends it
    // to the cache closed.
    TVaskReportPage& addPage(int x, int y, std::unique_ptr<TVaskReportPage> page);
    // None outside the grid or where the grid holds no page.
    TVaskReportPage* getPage(int x, int y) const;
    void activatePage(int x, int y, const TVaskReportDrawerStyle& style);
    void activatePage(TVaskReportPage& page, const TVaskReportDrawerStyle& style);

private:
    // [x][y]
    std::vector<std::vector<std::unique_ptr<TVaskReportPage>>> FPages;
    int FPagesWide = 0;
    int FPagesLong = 0;
    TVaskReportPageCacher FPageCacher;
};
