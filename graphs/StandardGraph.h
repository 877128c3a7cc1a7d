#pragma once

#include "graphs/Graph.h"

#include <vector>

// A graph with a title area above the plot, an X scale area below it and a Y
// scale area left of it. The scale areas are laid out as rows (below the
// plot's bottom edge) and columns (leftwards from the plot's left edge), each
// list holding cumulative offsets.
class TStandardGraph : public TGraph
{
protected:
    // Text height of "Ag", width of "0", and the height of "Ag" in rotated
    // text (the width a line of vertical text takes).
    void Measure() override;

    // Clears the rows and appends a, b and the text height of "Ag", each as
    // the last entry plus the value.
    void SetXAxisRows(int32_t a, int32_t b);
    // Appends a, then n rows of the font height.
    void AddXAxisRows(int32_t a, int32_t n);
    // Clears the columns and appends a, b and the width of SampleText, each
    // as the last entry plus the value.
    void SetYAxisColumns(int32_t a, int32_t b, const QString& SampleText);
    // Appends a, then n columns of the rotated font's width.
    void AddYAxisColumns(int32_t a, int32_t n);
    // Appends one row (column) of the given size.
    void AddXAxisRow(int32_t size);
    void AddYAxisColumn(int32_t size);
    // Entry i of the rows (columns); outside the list raises ERangeError.
    int32_t XAxisPosition(int i) const;
    int32_t YAxisPosition(int i) const;
    int32_t LastXAxisPosition() const;
    int32_t LastYAxisPosition() const;

    int32_t FYScaleWidth = 0;
    int32_t FXScaleHeight = 0;
    int32_t FTitleHeight = 0;
    int32_t FRightWidth = 0;
    int32_t FFontHeight = 0;
    int32_t FVFontWidth = 0;
    int32_t FFontNumWidth = 0;
    int32_t FXSmallGap = 0;
    int32_t FYSmallGap = 0;

private:
    std::vector<int32_t> FYAxisPositions;
    std::vector<int32_t> FXAxisPositions;
};
