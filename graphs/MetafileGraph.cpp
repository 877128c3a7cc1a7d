/*
 * Renders a drawer into a picture in two passes, because a picture's size is fixed when it is made
 * but is only known after measuring on a canvas.
 */
#include "graphs/MetafileGraph.h"

#include "foundation/report/GraphCanvas.h"

#include <QPaintDevice>
#include <QPainter>

TMetafileGraph::TMetafileGraph(std::unique_ptr<TGraph> GraphDrawer)
    : FDrawer(std::move(GraphDrawer))
{ }

TMetafileGraph::~TMetafileGraph() = default;

void TMetafileGraph::DrawGraph(const QPaintDevice& refdc)
{
    FMetafile.reset();
    const int dpiX = refdc.logicalDpiX();
    const int dpiY = refdc.logicalDpiY();
    QSize size;
    {
        TVaskReportPicture scratch(dpiX, dpiY, refdc.width(), refdc.height());
        QPainter painter(&scratch);
        TGraphCanvas canvas(painter);
        size = FDrawer->GraphSize(canvas);
    }
    auto metafile = std::make_unique<TVaskReportPicture>(dpiX, dpiY, size.width(), size.height());
    {
        QPainter painter(metafile.get());
        TGraphCanvas canvas(painter);
        FDrawer->DrawGraph(0, 0, canvas);
    }
    // Stored only after drawing has finished and its painter is gone, so an exception on the way
    // leaves FMetafile null.
    FMetafile = std::move(metafile);
}
