#pragma once

class TVaskReportPosition;

// What a cell sized by one of the table measurement types (cmtTbl,
// cmtTblPageRmg, cmtTblRmg) asks of the innermost table being laid out, the
// top of the drawer's table-cell stack. The table cell answers from the
// column widths and the cell it is measuring.
class TVaskReportTableMeasurement
{
public:
    // A fraction of the width of the columns the measured cell spans, less its
    // own spacings and page push, truncated and never negative. The update
    // flag says whether the cell's width still widens its column.
    virtual int tableWidth(double fraction, bool updateColWidth) = 0;
    // The larger of the spanned columns' width and a fraction of the page
    // width that the whole table leaves over (plus the measured column).
    virtual int tablePageRemainingWidth(TVaskReportPosition& position, double fraction) = 0;
    // A fraction of the width by which the table's widest row exceeds the
    // measured cell's row; 0 in the first measuring pass.
    virtual int tableRowRemainingWidth(TVaskReportPosition& position, double fraction) = 0;

protected:
    ~TVaskReportTableMeasurement() = default;
};
