/*
 * Records each page as a picture through one painter that moves from page to page, and replays the
 * pictures later on a print target. BeginDoc, NewPage and EndDoc first end the painter on its
 * current picture, so no two pictures are open at once. Print only reads the stored list, so the
 * same pages can be printed again.
 */
#include "entry/PagePrinter.h"

#include "foundation/core/Finally.h"
#include "foundation/report/ReportPrintTarget.h"

#include <algorithm>
#include <cmath>

TPagePrinter::TPagePrinter(int dpiX, int dpiY, QSize sheet)
    : FDpiX(dpiX)
    , FDpiY(dpiY)
    , FSheet(sheet)
{ }

TPagePrinter::TPagePrinter(const TVaskReportPrintTarget& target)
    : TPagePrinter(target.resolutionX(), target.resolutionY(), target.fullPageSize())
{ }

TPagePrinter::~TPagePrinter()
{
    if (FCanvas.isActive())
        FCanvas.end();
}

int TPagePrinter::MeasureUnitsToPixelsH(double inches) const
{
    return int(std::lround(inches * FDpiX));
}

int TPagePrinter::MeasureUnitsToPixelsV(double inches) const
{
    return int(std::lround(inches * FDpiY));
}

void TPagePrinter::BeginDoc()
{
    EndDoc();
    // The painter has been ended by now; clearing destroys the picture it was drawing on.
    FPages.clear();
    StartPage();
}

void TPagePrinter::NewPage()
{
    if (FCanvas.isActive())
        FCanvas.end();
    StartPage();
}

void TPagePrinter::EndDoc()
{
    if (FCanvas.isActive())
        FCanvas.end();
}

void TPagePrinter::StartPage()
{
    // Held by pointer, so the picture under the painter stays in place when the vector grows.
    FPages.push_back(std::make_unique<TVaskReportPicture>(FDpiX, FDpiY, FSheet.width(), FSheet.height()));
    FCanvas.begin(FPages.back().get());
}

void TPagePrinter::Print(TVaskReportPrintTarget& target, int from, int to, int copies, bool collate) const
{
    from = std::max(from, 1);
    to = std::min(to, PageCount());
    // A document without pages also leaves here, since to becomes 0, and no job is begun.
    if (from > to || copies < 1)
        return;
    // Pages 1 to 2 in 2 copies give 1 2 1 2 collated, 1 1 2 2 otherwise.
    std::vector<int> order;
    for (int copy = 0; copy < (collate ? copies : 1); ++copy)
        for (int page = from; page <= to; ++page)
            order.insert(order.end(), size_t(collate ? 1 : copies), page);

    // The copies are already written out in the order.
    target.setCopyCount(1);
    const QPageLayout::Orientation orientation = target.orientation();
    const QPoint offset = target.physicalOffset();
    target.beginJob(orientation, Title);
    const TFinally endJob([&target] { target.endJob(); });
    for (size_t i = 0; i < order.size(); ++i) {
        if (i > 0)
            target.newPage(orientation);
        target.drawPage(QPoint(-offset.x(), -offset.y()), Page(order[i]));
    }
}
