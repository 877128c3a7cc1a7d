/*
 * Shows and hides a child panel according to the mouse moves that an application-wide event filter
 * sees. SetEnabled installs and removes that filter, eventFilter hands the global position on, and
 * MouseAt alone shows the panel.
 */
#include "windows/entry/BottomEdgeReveal.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

TBottomEdgeReveal::TBottomEdgeReveal(QWidget& window, QWidget& panel, int height)
    : FWindow(window)
    , FPanel(panel)
    , FHeight(height)
{ }

TBottomEdgeReveal::~TBottomEdgeReveal()
{
    if (FEnabled)
        qApp->removeEventFilter(this);
}

void TBottomEdgeReveal::SetEnabled(bool on)
{
    if (on == FEnabled)
        return;
    FEnabled = on;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
    // Hidden on switching either way: once enabled, the panel waits for the mouse, and a caller
    // wanting it fixed must show it afterwards.
    FPanel.hide();
}

void TBottomEdgeReveal::Hide()
{
    if (FEnabled)
        FPanel.hide();
}

bool TBottomEdgeReveal::eventFilter(QObject* watched, QEvent* event)
{
    // Every mouse move reaches the top-level window under the mouse first,
    // whichever widget then receives it.
    if (event->type() == QEvent::MouseMove && watched->isWindowType() && !QApplication::activePopupWidget())
        MouseAt(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
    // False lets the event go on to its receiver.
    return false;
}

void TBottomEdgeReveal::MouseAt(QPoint global)
{
    if (!FWindow.isVisible())
        return;
    const QPoint at = FWindow.mapFromGlobal(global);
    // In a window 600 pixels high, rows 590 to 599 count as near.
    const bool nearEdge = FWindow.rect().contains(at) && at.y() >= FWindow.height() - Margin;
    if (nearEdge && FPanel.isHidden()) {
        FPanel.setGeometry(0, FWindow.height() - FHeight, FWindow.width(), FHeight);
        FPanel.raise();
        FPanel.show();
    } else if (!nearEdge && !FPanel.isHidden() && !FPanel.geometry().contains(at)) {
        FPanel.hide();
    }
}
