#include "windows/base/VaskMDIFrame.h"

#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/WebAddress.h"
#include "windows/base/VaskMDIChild.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>

#include <algorithm>
#include <utility>

TVaskMDIFrame::TVaskMDIFrame(QWidget* parent)
    : TfIKnowsForm(parent)
    , FMdiArea(new QMdiArea(this))
{
    setCentralWidget(FMdiArea);
    ConnectGuarded(FMdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
        if (auto* child = sub && !FClosingChildren ? qobject_cast<TVaskMDIChild*>(sub->widget()) : nullptr)
            child->FormActivate();
    });
}

TVaskMDIFrame::~TVaskMDIFrame()
{
    EndHourglass();
}

QMdiSubWindow* TVaskMDIFrame::AddChild(TVaskMDIChild* child)
{
    const QSize wanted = child->FirstSize();
    int before = 0;
    for (const QMdiSubWindow* other : FMdiArea->subWindowList())
        before += other->isVisible() && !other->isMinimized();
    // A window added while the active one is maximised comes maximised too,
    // but it is first placed and sized as a normal window (where restoring it
    // puts it): the work area is kept from maximising it as it is added, and
    // it is maximised before it shows.
    const QMdiSubWindow* active = FMdiArea->activeSubWindow();
    const bool maximised = active && active->isMaximized();
    FMdiArea->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, true);
    QMdiSubWindow* sub = FMdiArea->addSubWindow(child);
    FMdiArea->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, false);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    const QPoint place = CascadePlace(*sub, before);
    sub->move(place);
    // Sized before it shows, so that the window is laid out once at its size
    // (a scroll area laid out smaller first keeps scroll bars it no longer
    // needs). The frame is what the sub-window asks for beyond its window.
    if (wanted.isValid() && child->sizeHint().isValid()) {
        QSize size = wanted + sub->sizeHint() - child->sizeHint();
        const QSize room = FMdiArea->viewport()->size() - QSize(place.x(), place.y());
        if (!room.isEmpty())
            size = size.boundedTo(room);
        sub->resize(size);
    }
    if (maximised)
        sub->showMaximized();
    else
        sub->show();
    return sub;
}

QPoint TVaskMDIFrame::CascadePlace(const QMdiSubWindow& sub, int index) const
{
    // As the work area's cascade steps its windows: 10 pixels across and a
    // title bar's text line down, starting again at the top left once the
    // steps would come within 50 pixels of the bottom.
    QStyleOptionTitleBar options;
    options.initFrom(&sub);
    const int titleBarHeight = sub.style()->pixelMetric(QStyle::PM_TitleBarHeight, &options, &sub);
    const QFontMetrics metrics(QApplication::font("QMdiSubWindowTitleBar"));
    const int dy = std::max(titleBarHeight - (titleBarHeight - metrics.height()) / 2, 1);
    const int rows = std::max((FMdiArea->viewport()->height() - 50) / dy, 1);
    const int row = index % rows;
    return QPoint(row * 10, row * dy);
}

std::vector<TVaskMDIChild*> TVaskMDIFrame::ChildWindows() const
{
    std::vector<TVaskMDIChild*> children;
    for (QMdiSubWindow* sub : FMdiArea->subWindowList(QMdiArea::CreationOrder))
        if (auto* child = qobject_cast<TVaskMDIChild*>(sub->widget()))
            children.push_back(child);
    return children;
}

TVaskMDIChild* TVaskMDIFrame::ActiveChild() const
{
    QMdiSubWindow* sub = FMdiArea->activeSubWindow();
    return sub ? qobject_cast<TVaskMDIChild*>(sub->widget()) : nullptr;
}

void TVaskMDIFrame::StartHourglass()
{
    if (FHourglass)
        return;
    FHourglass = true;
    FFocusBeforeHourglass = QApplication::focusWidget();
    setEnabled(false);
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void TVaskMDIFrame::EndHourglass()
{
    if (!FHourglass)
        return;
    FHourglass = false;
    QApplication::restoreOverrideCursor();
    setEnabled(true);
    // Disabling took the focus away, and enabling may give it to any window
    // of the work area: the user goes on where they were (the cell they were
    // typing in). A control the work disabled or hid cannot have it back:
    // the active child window takes it, and hands it on to its control in
    // hand. Focus that went to another window (a message) stays there.
    const QPointer<QWidget> before = std::exchange(FFocusBeforeHourglass, nullptr);
    const QWidget* now = QApplication::focusWidget();
    if ((now && !isAncestorOf(now)) || (before && !isAncestorOf(before)))
        return;
    if (before && before->isEnabled() && before->isVisible())
        before->setFocus();
    else if (TVaskMDIChild* child = ActiveChild())
        child->setFocus();
}

void TVaskMDIFrame::SyncChildOrder()
{
    const std::vector<TVaskMDIChild*> children = ChildWindows();
    for (auto entry = FMDIChildList.size(); entry-- > 0;)
        if (std::find(children.begin(), children.end(), FMDIChildList[entry].data()) == children.end())
            FMDIChildList.erase(FMDIChildList.begin() + std::ptrdiff_t(entry));
    for (TVaskMDIChild* child : children)
        if (std::find(FMDIChildList.begin(), FMDIChildList.end(), child) == FMDIChildList.end())
            FMDIChildList.emplace_back(child);
}

int TVaskMDIFrame::ActiveChildIndex()
{
    SyncChildOrder();
    const auto found = std::find(FMDIChildList.begin(), FMDIChildList.end(), ActiveChild());
    if (!ActiveChild() || found == FMDIChildList.end())
        return -1;
    return int(found - FMDIChildList.begin());
}

void TVaskMDIFrame::ShowChildAfterActive()
{
    const int active = ActiveChildIndex();
    if (FMDIChildList.empty())
        return;
    if (active >= 0 && active < int(FMDIChildList.size()) - 1)
        ShowChild(FMDIChildList[std::size_t(active) + 1]);
    else
        ShowChild(FMDIChildList.front());
}

void TVaskMDIFrame::ShowChildBeforeActive()
{
    const int active = ActiveChildIndex();
    if (FMDIChildList.empty())
        return;
    if (active <= 0)
        ShowChild(FMDIChildList.back());
    else
        ShowChild(FMDIChildList[std::size_t(active) - 1]);
}

void TVaskMDIFrame::HelpClick()
{
    ShowHelp();
}

int TVaskMDIFrame::GetUsableClientHeight() const
{
    return FMdiArea->height();
}

void TVaskMDIFrame::ShowHelp()
{
    ShowOwnHelp();
}

void TVaskMDIFrame::ShowOwnHelp()
{
    if (!FHelpUrl.isEmpty())
        OpenWebAddress(FHelpUrl);
}

void TVaskMDIFrame::ShowChild(TVaskMDIChild* child)
{
    if (QMdiSubWindow* sub = child->SubWindow()) {
        sub->show();
        FMdiArea->setActiveSubWindow(sub);
    }
}
