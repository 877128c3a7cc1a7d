/*
 * Shows the first page of a report through a drawer that is asked for anew at each use, so a
 * rebuild that replaces the drawer needs no rewiring here. After a rebuild the window calls
 * PageChanged, which fits the panel to the page; painting and copying then go through FirstPage
 * and do nothing with a missing page.
 */
#include "windows/base/ReportPageView.h"

#include "foundation/report/ReportPage.h"
#include "foundation/report/ReportPicture.h"
#include "foundation/report/ReportScreenDrawer.h"
#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/PictureClipboard.h"
#include "foundation/ui/VaskPanel.h"

#include <QPainter>
#include <QScrollArea>

namespace {

// The page is painted this far in from the panel's top-left corner.
constexpr int PageOffset = 20;

} // namespace

TReportPageView::TReportPageView(QScrollArea& sbGraph, TVaskPanel& pnlGraph, TDrawerSource drawer)
    : FArea(sbGraph)
    , FPanel(pnlGraph)
    , FDrawer(std::move(drawer))
{
    QPalette palette = FPanel.palette();
    palette.setColor(QPalette::Window, Qt::white);
    FPanel.setPalette(palette);
    FPanel.setAutoFillBackground(true);
    FPanel.SetFocusOnClick(true);
    ConnectGuarded(&FPanel, &TVaskPanel::Painting, this, [this](QPainter& canvas) { Paint(canvas); });
    // The scroll area becomes the panel's parent and deletes it with itself. With resizing off,
    // the panel keeps the size PageChanged gives it, and the scroll bars follow that size.
    FArea.setWidget(&FPanel);
    FArea.setWidgetResizable(false);
}

const TVaskReportPicture* TReportPageView::FirstPage() const
{
    const TVaskReportScreenDrawer* drawer = FDrawer();
    if (!drawer || drawer->SequentialPageCount() == 0)
        return nullptr;
    return drawer->getSequentialPage(0)->Metafile();
}

void TReportPageView::PageChanged()
{
    // A picture from FirstPage implies a drawer with a page 0, so the dereference below needs no
    // check of its own. A page of 600 by 800 makes a panel of 640 by 840.
    if (FirstPage()) {
        const TVaskReportPage& page = *FDrawer()->getSequentialPage(0);
        FPanel.resize(page.getMetafileWidth() + 2 * PageOffset, page.getMetafileHeight() + 2 * PageOffset);
        FArea.show();
    } else
        FArea.hide();
    FPanel.update();
}

void TReportPageView::CopyPage() const
{
    if (const TVaskReportPicture* page = FirstPage())
        CopyReportPictureToClipboard(*page);
}

void TReportPageView::Paint(QPainter& canvas) const
{
    canvas.fillRect(FPanel.rect(), Qt::white);
    if (const TVaskReportPicture* page = FirstPage())
        playPicture(canvas, QPoint(PageOffset, PageOffset), *page);
}
