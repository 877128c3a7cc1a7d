#pragma once

#include <QObject>

class TfMDE;

// The data sheet's work exposure box: while editing, the work exposure of the
// start-work marker governing the focused cell, which the up and down buttons
// (and Ctrl+Down, Ctrl+Up in a cell) change to the next or previous exposure
// of the record's interpretation, wrapping around.
class TDataSheetWorkExposure : public QObject
{
    Q_OBJECT
public:
    explicit TDataSheetWorkExposure(TfMDE& sheet);

    // Shows the governing marker's exposure, or nothing.
    void Update();
    // The shown exposure's index; -1 when no marker governs the focused cell.
    int Index() const { return FIndex; }
    // Commits the cell, then gives the governing marker the next (+1) or previous (-1) exposure.
    void Step(int step);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The governing start-work marker's timeline index, or -1.
    int Governing() const;

    TfMDE& FSheet;
    int FIndex = -1;
};
