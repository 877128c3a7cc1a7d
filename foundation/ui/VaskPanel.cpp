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
}

void TVaskPanel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool clicked =
        FPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    FPressed = false;
    QWidget::mouseReleaseEvent(event);
    if (!clicked)
        return;
    if (OnClick)
        OnClick(this);
    if (FFocusOnClick)
        setFocus(Qt::MouseFocusReason);
}
