#pragma once

#include "graphs/MetafileGraphWrappers.h"
#include "graphs/PeakFlowPatientCategoryXValueYGraph.h"

#include <QColor>
#include <QString>

#include <vector>

class TAverageDayOfPeriodListReadOnly;
class TAverageDayOfPeriodReadOnly;

// The mean day of period: bars of the mean reading of the first, second, ...
// day of the rest periods, then of the work (or one shift's) periods, then
// the rest days once more, under a band with the mean diurnal variation of
// each bar. A day index shows only while at least 2 days contribute to it:
// the first index with fewer ends its run.
//
// Layout from the top: the title (two font heights), the diurnal-variation
// band (2.5 major units, 0 to 50 %), the plot (its minimum four major units,
// 4 cm, below the lowest bar), and the table of day indexes and counts with
// the legend.
class TGraphNthDayOfPeriod : public TPeakFlowPatientCategoryXValueYGraph
{
public:
    // Loads the bars; true when there are both rest and work bars.
    bool AnyData();

    int32_t NumRest() const { return FNumRest; }
    int32_t NumShift() const { return FNumShift; }
    // The bars in drawing order (valid until the next load).
    const std::vector<const TAverageDayOfPeriodReadOnly*>& NthDays() const { return FNthDays; }

protected:
    void Measure() override;
    void Draw() override;

    // Sets the shift's list and name, then collects the bars.
    virtual void LoadData() = 0;
    // The colours, the rest list and the title, then the bars from FRest and
    // the given shift list.
    void LoadBars(const TAverageDayOfPeriodListReadOnly& Shift, const QString& ShiftText);

    int32_t DVTop() const;
    int32_t DVBottom() const;
    // [FMinDVY, FMaxDVY] onto the band's bottom to top edge.
    int32_t DVPixel(Extended v) const;

    int32_t FNumRest = 0;
    int32_t FNumShift = 0;
    const TAverageDayOfPeriodListReadOnly* FRest = nullptr;
    const TAverageDayOfPeriodListReadOnly* FShift = nullptr;
    std::vector<const TAverageDayOfPeriodReadOnly*> FNthDays;
    int32_t FMinReadingsForAverage = 2;
    QColor FRestColour;
    QColor FShiftColour;
    QString FShiftText;
    QString FTitle;
    int32_t FDVScaleHeight = 0;
    float FMinDVY = 0;
    float FMaxDVY = 50;

private:
    void DrawDVScale();
    void DrawTable();
    void DrawBars();
    void DrawDVLine();
    int32_t LastBarRight() const;

    // The height of the title text rows alone (FTitleHeight also holds the
    // band, so that the plot lies under it).
    int32_t FTextTitleHeight = 0;
};

class TGraphNthDayOfPeriodWork : public TGraphNthDayOfPeriod
{
protected:
    void LoadData() override;
};

class TGraphNthDayOfPeriodDay : public TGraphNthDayOfPeriod
{
protected:
    void LoadData() override;
};

class TGraphNthDayOfPeriodAfternoon : public TGraphNthDayOfPeriod
{
protected:
    void LoadData() override;
};

class TGraphNthDayOfPeriodNight : public TGraphNthDayOfPeriod
{
protected:
    void LoadData() override;
};

using TMetafileGraphNthDayOfPeriod = TMetafileGraphOf<TGraphNthDayOfPeriod, TMetafileGraphPFPCategoryXValueY>;
