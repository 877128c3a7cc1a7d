#pragma once

#include "entry/DateTimeMarks.h"
#include "foundation/core/DateTime.h"

#include <QBrush>
#include <QPen>
#include <QWidget>

#include <memory>

class QLabel;

enum TIndicatorDirection { idLeft, idRight };

// A narrow vertical time scale beside a column of cells, from StartDT at the
// top of the scale to EndDT at its bottom, with a triangle at the height of
// each mark's date-time pointing to the outer edge (right for idRight, left
// for idLeft). The control stands IndicatorHeight pixels above ScaleTop and
// reaches as far below the scale, so that marks at both ends fit.
//
// While MarksDraggable, a mark can be dragged along the scale: a hint beside
// the control shows the date-time under the mouse, and the release emits
// DateChanged with the mark's object and that date-time, after which every
// mark goes back to the height of its own date-time (a mark whose item did
// not move springs back). Presses, moves and releases that are no drag are
// emitted as MousePressed, MouseMoved and MouseReleased, in the control's
// coordinates.
class TDateTimeIndicator : public QWidget
{
    Q_OBJECT
public:
    explicit TDateTimeIndicator(QWidget* parent = nullptr);
    ~TDateTimeIndicator() override;

    TDateTime StartDT() const { return FStartDT; }
    void SetStartDT(TDateTime value);
    TDateTime EndDT() const { return FEndDT; }
    void SetEndDT(TDateTime value);
    // The marks; every change of the list repositions them.
    TVaskDTMarkListContainer& IndicatedDateTimes() const { return *FIndicatedDateTimes; }

    const QPen& Pen() const { return FPen; }
    void SetPen(const QPen& pen);
    const QBrush& Brush() const { return FBrush; }
    void SetBrush(const QBrush& brush);
    const QPen& IndicatorPen() const { return FIndicatorPen; }
    void SetIndicatorPen(const QPen& pen);
    const QBrush& IndicatorBrush() const { return FIndicatorBrush; }
    void SetIndicatorBrush(const QBrush& brush);
    // Half the height of a mark's triangle; 0 draws a line across instead.
    int IndicatorHeight() const { return FIndicatorHeight; }
    void SetIndicatorHeight(int value);
    TIndicatorDirection IndicatorDirection() const { return FIndicatorDirection; }
    void SetIndicatorDirection(TIndicatorDirection value);
    // The scale's top and height in the parent's coordinates.
    int ScaleTop() const { return FScaleTop; }
    void SetScaleTop(int value);
    int ScaleHeight() const { return FScaleHeight; }
    void SetScaleHeight(int value);

    bool MarksDraggable() const { return FMarksDraggable; }
    void SetMarksDraggable(bool value) { FMarksDraggable = value; }
    bool Dragging() const { return FDragging; }

signals:
    // A mark was dragged to a date-time.
    void DateChanged(TObject* object, TDateTime dt);
    void MousePressed(QMouseEvent* event);
    void MouseMoved(QMouseEvent* event);
    void MouseReleased(QMouseEvent* event);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    class THintsHeldBack;

    void MarksChanged(TListNotificationType lnt);
    // Each mark's Y from its date-time, clamped to the scale; then a repaint.
    void Reposition();
    // Top and height from ScaleTop, ScaleHeight and IndicatorHeight.
    void UpdateGeometry();
    bool ValidDragIndex() const;
    void ShowDragHint(int y);
    void EndDrag();

    TDateTime FStartDT = 0;
    TDateTime FEndDT = 0;
    std::unique_ptr<TVaskDTMarkListContainer> FIndicatedDateTimes;
    QPen FPen;
    QBrush FBrush;
    QPen FIndicatorPen;
    QBrush FIndicatorBrush;
    int FIndicatorHeight = 2;
    TIndicatorDirection FIndicatorDirection = idRight;
    int FScaleTop = 0;
    int FScaleHeight = 0;
    bool FRepositioning = false;
    bool FMarksDraggable = false;
    bool FDragging = false;
    int FDragIndex = -1;
    TDateTime FDragDT = 0;
    QLabel* FHintWindow = nullptr;
    std::unique_ptr<THintsHeldBack> FHintsHeldBack;
};
