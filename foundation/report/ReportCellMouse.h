#pragma once

#include <QObject>
#include <QPoint>

class TVaskReportCell;

// The mouse over the report cells a report builder gives it (setMouse): a
// screen page tells these signals with the cell as sender and coordinates
// relative to the cell's top-left. It outlives the reports it is given to, so
// its listeners connect once and hear the cells of every build.
class TVaskReportCellMouse : public QObject
{
    Q_OBJECT
signals:
    void Clicked(TVaskReportCell& cell);
    void DoubleClicked(TVaskReportCell& cell);
    void MouseEntered(TVaskReportCell& cell);
    void MouseLeft(TVaskReportCell& cell);
    void MousePressed(
        TVaskReportCell& cell, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void MouseMoved(TVaskReportCell& cell, Qt::KeyboardModifiers shift, int x, int y);
    void MouseReleased(
        TVaskReportCell& cell, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    // A listener that uses the turn sets handled.
    void WheelTurned(
        TVaskReportCell& cell, Qt::KeyboardModifiers shift, int wheelDelta, QPoint mousePos, bool& handled);
    void WheelTurnedDown(TVaskReportCell& cell, Qt::KeyboardModifiers shift, QPoint mousePos, bool& handled);
    void WheelTurnedUp(TVaskReportCell& cell, Qt::KeyboardModifiers shift, QPoint mousePos, bool& handled);
};
