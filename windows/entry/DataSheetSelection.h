#pragma once

#include "foundation/core/DateTime.h"

#include <QObject>
#include <QPoint>

class QTimer;
class TfMDE;

// The span of hours selected on the data sheet, for the time-range clipboard
// commands. A drag with the left button over the grid (date display under the
// calendar-day interpretation) or Shift with the arrow and Page keys in a cell
// selects from the pivot cell to the current cell; the span runs from half an
// hour before the earlier to half an hour after the later, so it holds exactly
// the items of the selected cells. A drag beyond the first or last column
// scrolls the sheet a day a step, the faster the farther the mouse. A span of
// at least 0.0625 days (two cells) becomes the finished selection when the
// button is released, at once for the keyboard.
class TDataSheetSelection : public QObject
{
    Q_OBJECT
public:
    explicit TDataSheetSelection(TfMDE& sheet);

    // No selection, pivot, start and end 0; the cells recoloured when one was shown.
    void Clear();
    // The span from the pivot to t, with the cells recoloured.
    void ExtendTo(TDateTime t);
    // The scroll timer's interval for a mouse that far beyond the grid.
    static int ScrollInterval(int distance);
    bool ScrollTimerActive() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MouseDown(QPoint panelPoint);
    void MouseMove(QObject* watched, QPoint panelPoint);
    void MouseUp();
    void ScrollStep();
    void CellKey(int key, Qt::KeyboardModifiers modifiers);
    void CellFocused(QObject* watched);
    TDateTime DateTimeAt(QPoint panelPoint) const;
    // The grid panel or one of its controls.
    bool InGrid(const QObject* watched) const;

    TfMDE& FSheet;
    QTimer* FTimer;
};
