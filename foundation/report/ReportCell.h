#pragma once

#include "foundation/core/TObject.h"

class TVaskReportPosition;
class TVaskReportTableCell;

// The unit of layout and drawing in a report document. The engine's base
// needs only what the positioners and the drawer's table-cell stack ask of a
// cell; the measuring families extend it.
class TVaskReportCell : public TObject
{
public:
    // The cell's width (height) with the spacings that apply at the position.
    virtual int getWidthWithSpacing(TVaskReportPosition& position) = 0;
    virtual int getHeightWithSpacing(TVaskReportPosition& position) = 0;
    // The cell as a table cell, or none; table cells answer themselves.
    virtual TVaskReportTableCell* asTableCell() { return nullptr; }
};
