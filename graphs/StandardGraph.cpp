/*
 * Measures the canvas font and keeps two lists of running offsets, one for rows below the plot and
 * one for columns left of it. The Set methods clear a list and start it with three entries, and
 * the Add methods continue from its last entry. Measure has to run before AddXAxisRows and
 * AddYAxisColumns, which use the stored font sizes, whereas the Set methods ask the canvas
 * directly.
 */
#include "graphs/StandardGraph.h"

#include "foundation/core/CheckedInt.h"
#include "foundation/report/GraphCanvas.h"

namespace {

const QString HeightSample = QStringLiteral("Ag");

void AppendCumulative(std::vector<int32_t>& positions, int32_t value)
{
    // Sizes go in and offsets are stored: 5, 3 and 12 become 5, 8 and 20. A sum beyond 32 bits is
    // caught by CheckedAdd.
    positions.push_back(positions.empty() ? value : CheckedAdd(positions.back(), value));
}

int32_t At(const std::vector<int32_t>& positions, int i)
{
    // The check precedes the cast, because a negative index would turn into a huge size_t.
    CheckIndex(i, positions.size());
    return positions[static_cast<size_t>(i)];
}

int32_t Last(const std::vector<int32_t>& positions)
{
    // An axis without entries takes no room, so its last offset is 0.
    return positions.empty() ? 0 : positions.back();
}

} // namespace

void TStandardGraph::Measure()
{
    const TGraphCanvas& canvas = Canvas();
    FFontHeight = canvas.TextHeight(HeightSample);
    FFontNumWidth = canvas.TextWidth(QStringLiteral("0"));
    // Rotated text uses the same font, so a line of it is as wide as the font is high.
    FVFontWidth = canvas.TextHeight(HeightSample);
}

void TStandardGraph::SetXAxisRows(int32_t a, int32_t b)
{
    FXAxisPositions.clear();
    AppendCumulative(FXAxisPositions, a);
    AppendCumulative(FXAxisPositions, b);
    AppendCumulative(FXAxisPositions, Canvas().TextHeight(HeightSample));
}

void TStandardGraph::AddXAxisRows(int32_t a, int32_t n)
{
    // With n at 0 or below, only the gap a is appended.
    AppendCumulative(FXAxisPositions, a);
    for (int32_t i = 0; i < n; ++i)
        AppendCumulative(FXAxisPositions, FFontHeight);
}

void TStandardGraph::SetYAxisColumns(int32_t a, int32_t b, const QString& SampleText)
{
    FYAxisPositions.clear();
    AppendCumulative(FYAxisPositions, a);
    AppendCumulative(FYAxisPositions, b);
    AppendCumulative(FYAxisPositions, Canvas().TextWidth(SampleText));
}

void TStandardGraph::AddYAxisColumns(int32_t a, int32_t n)
{
    AppendCumulative(FYAxisPositions, a);
    for (int32_t i = 0; i < n; ++i)
        AppendCumulative(FYAxisPositions, FVFontWidth);
}

void TStandardGraph::AddXAxisRow(int32_t size)
{
    AppendCumulative(FXAxisPositions, size);
}

void TStandardGraph::AddYAxisColumn(int32_t size)
{
    AppendCumulative(FYAxisPositions, size);
}

int32_t TStandardGraph::XAxisPosition(int i) const
{
    return At(FXAxisPositions, i);
}

int32_t TStandardGraph::YAxisPosition(int i) const
{
    return At(FYAxisPositions, i);
}

int32_t TStandardGraph::LastXAxisPosition() const
{
    return Last(FXAxisPositions);
}

int32_t TStandardGraph::LastYAxisPosition() const
{
    return Last(FYAxisPositions);
}
