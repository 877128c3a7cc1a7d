/*
 * Turns Qt's paint and mouse events into signals for the owner. A press arms FPressed, and the
 * release uses it to decide whether a click took place.
 */
#include "foundation/ui/VaskPanel.h"

#include <QMouseEvent>
#include <QPainter>

TVaskPanel::TVaskPanel(QWidget* parent)
    : QWidget(parent)
{
    // Qt itself gives focus by the Tab key only; focus by mouse is left to mouseReleaseEvent,
    // under FFocusOnClick.
    setFocusPolicy(Qt::TabFocus);
}

void TVaskPanel::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    emit Painting(canvas);
}

void TVaskPanel::mousePressEvent(QMouseEvent* event)
{
    // A press of another button disarms a left click in progress.
    FPressed = event->button() == Qt::LeftButton;
    QWidget::mousePressEvent(event);
    emit MousePressed(event->button(), event->modifiers(), event->position().toPoint());
}

void TVaskPanel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool clicked =
        FPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    FPressed = false;
    QWidget::mouseReleaseEvent(event);
    emit MouseReleased(event->button(), event->modifiers(), event->position().toPoint());
    if (!clicked)
        return;
    emit Clicked();
    if (FFocusOnClick)
        setFocus(Qt::MouseFocusReason);
}

void TVaskPanel::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    emit MouseMoved(event->modifiers(), event->position().toPoint());
}

void TVaskPanel::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base class calls mousePressEvent, so MousePressed comes before DoubleClicked, and the
    // second release completes another Clicked.
    QWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit DoubleClicked();
}

void TVaskPanel::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    emit MouseLeft();
}
