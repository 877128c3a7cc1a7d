#pragma once

#include "foundation/core/AggregateType.h"
#include "graphs/MetafileGraph.h"
#include "graphs/TarvoCategoryXValueYGraph.h"

class TAverageWorkplace;

// The selected measure of an average workplace, one half-centimetre column
// per calendar day from the first to the last day with enough record-days,
// one centimetre per major unit: the daily mean as a step line between the
// dotted red lower and blue upper 95 % limits, days whose mean lies outside
// the normal range of all daily means filled light red (below) or green
// (above), and under the plot a table of weekday, day of month, month,
// number of record-days and mean hours exposed. Days without enough
// record-days keep their column and table cells but show no line. Nothing is
// drawn when no day has enough record-days.
class TAverageWorkplaceGraph : public TTarvoCategoryXValueYGraph
{
public:
    // The workplace to draw (not owned; it must outlive the drawing).
    void setVariables(const TAverageWorkplace* w) { FWorkplace = w; }

    // The first and last aggregate day with enough record-days of the last
    // measurement; -1 and -2 when there is none.
    int32_t FirstIndex() const { return FFirstIndex; }
    int32_t LastIndex() const { return FLastIndex; }

protected:
    void Measure() override;
    void Draw() override;

private:
    bool EnoughWorkers(int32_t day) const;
    void DrawOutlyingDays();
    void DrawLimitLine(TAggregateType limit);
    void DrawMeanLine();
    void DrawTable();

    const TAverageWorkplace* FWorkplace = nullptr;
    int32_t FFirstIndex = -1;
    int32_t FLastIndex = -2;
    // The bottoms of the five table rows below the plot, cumulative.
    int32_t FRowBottoms[5] = {};
};

using TMetafileGraphAverageWorkplace = TMetafileGraphOf<TAverageWorkplaceGraph>;
