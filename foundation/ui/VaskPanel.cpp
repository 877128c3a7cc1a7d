#include "foundation/ui/VaskPanel.h"

#include <QMouseEvent>
#include <QPainter>

TVaskPanel::TVaskPanel(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::TabFocus);
}

void TVaskPanel::paintEvent(QPaintEvent*)
{
    if (!OnPaint)
        return;
    QPainter canvas(this);
    OnPaint(this, canvas);
}

void TVaskPanel::mousePressEvent(QMouseEvent* event)
{
    FPressed = event->button() == Qt::LeftButton;
    QWidget::mousePressEvent(event);
    if (OnMouseDown)
        OnMouseDown(this, event->button(), event->modifiers(), event->position().toPoint());
}

void TVaskPanel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool clicked =
        FPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    FPressed = false;
    QWidget::mouseReleaseEvent(event);
    if (OnMouseUp)
        OnMouseUp(this, event->button(), event->modifiers(), event->position().toPoint());
    if (!clicked)
        return;
    if (OnClick)
        OnClick(this);
    if (FFocusOnClick)
        setFocus(Qt::MouseFocusReason);
}

void TVaskPanel::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    if (OnMouseMove)
        OnMouseMove(this, event->modifiers(), event->position().toPoint());
}

void TVaskPanel::mouseDoubleClickEvent(QMouseEvent* event)
{
    QWidget::mouseDoubleClickEvent(event);
    if (OnDblClick && event->button() == Qt::LeftButton)
        OnDblClick(this);
}

void TVaskPanel::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (OnMouseLeave)
        OnMouseLeave(this);
}
