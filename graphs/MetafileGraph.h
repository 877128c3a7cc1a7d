#pragma once

#include "foundation/core/TObject.h"
#include "foundation/report/ReportPicture.h"
#include "graphs/Graph.h"

#include <memory>

class QPaintDevice;

// A graph drawer and the picture rendered from it. The wrapper owns both.
class TMetafileGraph : public TObject
{
public:
    explicit TMetafileGraph(std::unique_ptr<TGraph> GraphDrawer);
    ~TMetafileGraph() override;

    // Renders the drawer in two passes for the reference device (a window
    // or the printer's reference device): it is measured on a scratch
    // picture of the device's resolution, then drawn at (0, 0) into a new
    // picture of exactly the measured size. The previous picture is
    // dropped first; a failure leaves none.
    void DrawGraph(const QPaintDevice& refdc);

    // The picture of the last DrawGraph; none before.
    const TVaskReportPicture* Metafile() const { return FMetafile.get(); }
    TGraph& Drawer() const { return *FDrawer; }

private:
    std::unique_ptr<TVaskReportPicture> FMetafile;
    std::unique_ptr<TGraph> FDrawer;
};

// A wrapper whose Drawer answers the drawer's own type. Base is
// TMetafileGraph or another typed wrapper.
template <class TDrawer, class Base = TMetafileGraph> class TMetafileGraphOf : public Base
{
public:
    explicit TMetafileGraphOf(std::unique_ptr<TDrawer> drawer)
        : Base(std::move(drawer))
    { }

    TDrawer& Drawer() const { return static_cast<TDrawer&>(TMetafileGraph::Drawer()); }
};
