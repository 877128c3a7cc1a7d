#pragma once

#include <QObject>

#include <functional>

class QPainter;
class QScrollArea;
class TVaskPanel;
class TVaskReportPicture;
class TVaskReportScreenDrawer;

// What the report windows that show one screen page share: the page painted
// at (20, 20) on a white panel inside a scroll box, the panel 40 pixels
// larger than the page each way, and the Copy of that page. Its painting
// ends with it.
class TReportPageView : public QObject
{
public:
    // The window's current screen drawer; none before the first build.
    using TDrawerSource = std::function<const TVaskReportScreenDrawer*()>;

    // Makes the panel white, taking the focus when clicked, puts it into the
    // scroll box and paints the first page of the drawer on it. Both widgets
    // must outlive the view.
    TReportPageView(QScrollArea& sbGraph, TVaskPanel& pnlGraph, TDrawerSource drawer);

    // The first page's picture; none without a drawer or a page.
    const TVaskReportPicture* FirstPage() const;
    // After a rebuild: sizes the panel to the first page and shows the scroll
    // box, or hides it without a page; repaints the panel.
    void PageChanged();
    // The Copy command: the first page to the clipboard with its size
    // message; nothing without a page.
    void CopyPage() const;

private:
    void Paint(QPainter& canvas) const;

    QScrollArea& FArea;
    TVaskPanel& FPanel;
    TDrawerSource FDrawer;
};
