/*
 * Paints a vertical time scale with its marks and handles the dragging of a mark. Reposition turns
 * each mark's date-time into a pixel height stored in the mark, and both painting and hit testing
 * use that stored height. A drag changes only the stored height and FDragDT; the release reports
 * the date-time through DateChanged and then repositions, so the mark's own date-time is not
 * written here. FRepositioning stops the control's own height changes from setting off another
 * repositioning through the list's notification.
 */
#include "windows/entry/DateTimeIndicator.h"

#include "foundation/core/DateTimeFormatting.h"
#include "foundation/core/RealNumbers.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <utility>

// Holds back every other tool tip of the application while it lives.
class TDateTimeIndicator::THintsHeldBack : public QObject
{
public:
    // Installed on the application, the filter sees an event before its receiver does. The object
    // lives from the press on a mark until EndDrag.
    THintsHeldBack() { qApp->installEventFilter(this); }
    ~THintsHeldBack() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return event->type() == QEvent::ToolTip || QObject::eventFilter(watched, event);
    }
};

TDateTimeIndicator::TDateTimeIndicator(QWidget* parent)
    : QWidget(parent)
    , FIndicatedDateTimes(std::make_unique<TVaskDTMarkListContainer>())
    , FPen(palette().color(QPalette::ButtonText))
    , FBrush(palette().color(QPalette::Button))
    , FIndicatorPen(palette().color(QPalette::ButtonText))
    , FIndicatorBrush(palette().color(QPalette::Button))
{
    // paintEvent fills the whole rectangle, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    FIndicatedDateTimes->RegisterClient(TListNotificationFunction(this, &TDateTimeIndicator::MarksChanged));
    UpdateGeometry();
}

TDateTimeIndicator::~TDateTimeIndicator()
{
    // The list still exists here, as members are destroyed only after this body.
    FIndicatedDateTimes->UnregisterClient(TListNotificationFunction(this, &TDateTimeIndicator::MarksChanged));
}

void TDateTimeIndicator::SetStartDT(TDateTime value)
{
    // When both bounds change, the first setter places the marks between a new and an old bound,
    // and the second puts that right.
    if (value == FStartDT)
        return;
    FStartDT = value;
    Reposition();
}

void TDateTimeIndicator::SetEndDT(TDateTime value)
{
    if (value == FEndDT)
        return;
    FEndDT = value;
    Reposition();
}

void TDateTimeIndicator::SetPen(const QPen& pen)
{
    FPen = pen;
    update();
}

void TDateTimeIndicator::SetBrush(const QBrush& brush)
{
    FBrush = brush;
    update();
}

void TDateTimeIndicator::SetIndicatorPen(const QPen& pen)
{
    FIndicatorPen = pen;
    update();
}

void TDateTimeIndicator::SetIndicatorBrush(const QBrush& brush)
{
    FIndicatorBrush = brush;
    update();
}

void TDateTimeIndicator::SetIndicatorHeight(int value)
{
    if (value == FIndicatorHeight)
        return;
    FIndicatorHeight = value;
    // The marks' heights include the indicator height as an offset, so they change along with the
    // control's size.
    UpdateGeometry();
    Reposition();
}

void TDateTimeIndicator::SetIndicatorDirection(TIndicatorDirection value)
{
    if (value == FIndicatorDirection)
        return;
    FIndicatorDirection = value;
    update();
}

void TDateTimeIndicator::SetScaleTop(int value)
{
    if (value == FScaleTop)
        return;
    FScaleTop = value;
    // The marks' heights count from the control's own top, so moving the control leaves them
    // valid.
    UpdateGeometry();
}

void TDateTimeIndicator::SetScaleHeight(int value)
{
    if (value == FScaleHeight)
        return;
    FScaleHeight = value;
    UpdateGeometry();
    Reposition();
}

void TDateTimeIndicator::UpdateGeometry()
{
    // With a scale top of 40, a scale height of 100 and an indicator height of 2, the control
    // starts at 38 and is 105 high. The scale runs from 2 to 102 inside it, and a triangle at 102
    // reaches down to 104, the last pixel row.
    setGeometry(x(), FScaleTop - FIndicatorHeight, width(), FScaleHeight + 2 * FIndicatorHeight + 1);
    update();
}

void TDateTimeIndicator::MarksChanged(TListNotificationType lnt)
{
    // A list being freed has no marks left worth placing.
    if (lnt != lntFreeing && !FRepositioning)
        Reposition();
}

void TDateTimeIndicator::Reposition()
{
    // Equal bounds would divide by zero, so the marks keep their old heights.
    if (FEndDT != FStartDT) {
        const bool wasRepositioning = std::exchange(FRepositioning, true);
        const int s = FIndicatorHeight;
        TVaskDTMarkList& marks = FIndicatedDateTimes->Editable();
        for (int i = 0; i < marks.Count(); ++i) {
            const double fraction = (marks.getDTMark(i).DT() - FStartDT) / (FEndDT - FStartDT);
            // Clamped while still a double, since a mark far outside the bounds could overflow an
            // int. From 8:00 to 20:00 on a scale of 120 with an indicator height of 2, a mark at
            // 11:00 has the fraction 0.25 and lands at 30 + 2 = 32; one days earlier becomes -1
            // here and ends at 2, the top of the scale.
            const double y = std::clamp(fraction * FScaleHeight, -1.0, FScaleHeight + 1.0);
            marks.getDTMark(i).SetY(std::clamp(int(Round(y)) + s, s, s + FScaleHeight));
        }
        FRepositioning = wasRepositioning;
    }
    update();
}

void TDateTimeIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), FBrush);
    const int s = FIndicatorHeight;
    const int outer = FIndicatorDirection == idRight ? width() : 0;
    const int inner = FIndicatorDirection == idRight ? 0 : width();
    painter.setPen(FPen);
    painter.drawPolyline(QPolygon({QPoint(width() / 2, s), QPoint(outer, s), QPoint(outer, s + FScaleHeight),
        QPoint(width() / 2, s + FScaleHeight)}));
    // Without a span the marks have no valid height, so only the scale is drawn.
    if (FEndDT == FStartDT)
        return;
    painter.setPen(FIndicatorPen);
    painter.setBrush(FIndicatorBrush);
    const TVaskDTMarkListReadOnly& marks = FIndicatedDateTimes->Locked();
    for (int i = 0; i < marks.Count(); ++i) {
        const int y = marks.getDTMarkReadOnly(i).Y();
        if (s > 0)
            painter.drawPolygon(QPolygon({QPoint(outer, y), QPoint(inner, y - s), QPoint(inner, y + s)}));
        else
            painter.drawLine(0, y, width(), y);
    }
}

bool TDateTimeIndicator::ValidDragIndex() const
{
    // The list may be refilled while the button is held, so the index is checked again before each
    // use.
    return FDragIndex >= 0 && FDragIndex < FIndicatedDateTimes->Locked().Count();
}

void TDateTimeIndicator::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && FMarksDraggable && FEndDT != FStartDT) {
        const int y = int(event->position().y());
        const TVaskDTMarkListReadOnly& marks = FIndicatedDateTimes->Locked();
        // The first mark in list order wins where several overlap. With an indicator height of 2,
        // a mark at 50 is caught from 48 to 52.
        for (int i = 0; i < marks.Count(); ++i)
            if (std::abs(marks.getDTMarkReadOnly(i).Y() - y) <= FIndicatorHeight) {
                FDragging = true;
                FDragIndex = i;
                // Starts as the mark's own date-time, so a release without a move reports it
                // unchanged.
                FDragDT = marks.getDTMarkReadOnly(i).DT();
                FHintsHeldBack = std::make_unique<THintsHeldBack>();
                return;
            }
    }
    emit MousePressed(event);
}

void TDateTimeIndicator::mouseMoveEvent(QMouseEvent* event)
{
    if (!FDragging || !ValidDragIndex()) {
        emit MouseMoved(event);
        return;
    }
    const int s = FIndicatorHeight;
    // Beyond the ends the mark stops at them. On a scale of 120 with an indicator height of 2, a y
    // of 32 gives 30/120, a quarter of the span.
    const int y = std::clamp(int(event->position().y()), s, s + FScaleHeight);
    {
        // Without the flag, a notification from SetY would run Reposition and throw the mark back
        // to its own date-time during the drag.
        const bool wasRepositioning = std::exchange(FRepositioning, true);
        FIndicatedDateTimes->Editable().getDTMark(FDragIndex).SetY(y);
        FRepositioning = wasRepositioning;
    }
    // The last pixel is the end itself: the product may miss it by a rounding step.
    FDragDT = y == s + FScaleHeight
        ? FEndDT
        : FStartDT + double(y - s) / std::max(FScaleHeight, 1) * (FEndDT - FStartDT);
    ShowDragHint(y);
    update();
}

void TDateTimeIndicator::ShowDragHint(int y)
{
    // Made at the first drag and reused after it; as a child of the control it is deleted with it.
    if (!FHintWindow) {
        FHintWindow = new QLabel(this, Qt::ToolTip | Qt::FramelessWindowHint);
        FHintWindow->setForegroundRole(QPalette::ToolTipText);
        FHintWindow->setBackgroundRole(QPalette::ToolTipBase);
        FHintWindow->setAutoFillBackground(true);
        FHintWindow->setMargin(2);
        FHintWindow->setMaximumWidth(400);
    }
    FHintWindow->setText(DateTimeToStr(FDragDT));
    FHintWindow->adjustSize();
    const QPoint at = mapToGlobal(QPoint(0, y));
    // The hint stands on the side away from the triangles' tips.
    const int left =
        FIndicatorDirection == idRight ? at.x() - 10 - FHintWindow->width() : at.x() + width() + 20;
    FHintWindow->move(left, at.y() - FHintWindow->height() / 2);
    FHintWindow->show();
}

void TDateTimeIndicator::EndDrag()
{
    FDragging = false;
    if (FHintWindow) {
        FHintWindow->hide();
        FHintWindow->clear();
    }
    FHintsHeldBack.reset();
}

void TDateTimeIndicator::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !FDragging || !ValidDragIndex()) {
        // The dragged mark is gone from the list: the drag ends without a DateChanged.
        if (FDragging && event->button() == Qt::LeftButton)
            EndDrag();
        emit MouseReleased(event);
        return;
    }
    EndDrag();
    // EndDrag leaves FDragIndex and FDragDT alone, so both can still be read. They are read before
    // the signal, whose receivers may change the list.
    TObject* object = FIndicatedDateTimes->Locked().getDTMarkReadOnly(FDragIndex).DTObject();
    const TDateTime dt = FDragDT;
    emit DateChanged(object, dt);
    // Puts the mark at its own date-time again, wherever the receivers have left it.
    Reposition();
}
