#pragma once

#include "entry/DataSheetGrid.h"

class TfMDE;

// The data sheet's day-interpretation overlay: while asked for and available,
// the cells show the days a fresh wake-to-wake analysis of the record finds
// in place of the work exposure colours.
class TDataSheetOverlay
{
public:
    explicit TDataSheetOverlay(TfMDE& sheet);

    // A record and display list under the record's calendar-day
    // interpretation, the sheet read-only and the markers in order.
    bool Available() const;
    // The cell colours of a redraw; sets whether the overlay is in force.
    std::array<QColor, DataSheetGrid::Cells> Colours() const;

private:
    TfMDE& FSheet;
};
