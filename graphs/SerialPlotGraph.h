#pragma once

#include "foundation/core/DateTime.h"
#include "graphs/MetafileGraphWrappers.h"
#include "graphs/PeakFlowPatientCategoryXValueYGraph.h"
#include "record/TarvoEnumerations.h"

#include <memory>

class QPaintDevice;

// The serial plot: every reading of the analysed days FStartDay .. FEndDay
// against its clock time, one column per day, over the work exposures
// hatched by shift and the sleeps shaded grey. The value axis steps by the
// smallest multiple of the major unit whose labels do not overlap
// (SerialPlotScale); the plot is FCmsPerReadingInterval per major unit tall,
// or fills FDesiredHeight with FUseDesiredHeight. Only interpreted readings
// whose calendar-day reading exists are plotted, at that reading's time.
class TGraphSerialPlot : public TPeakFlowPatientCategoryXValueYGraph
{
public:
    // The days shown (analysed-day indexes, both included) and the sizes.
    void SetLayout(int32_t StartDay, int32_t EndDay, float CMsPerDay, float CmsPerReadingInterval,
        int32_t DesiredHeight, bool UseDesiredHeight);

protected:
    void Measure() override;
    void Draw() override;

    // The pen of the hatching of one exposure.
    virtual void ApplyShiftPen(TarvoShiftType ShiftType);
    // Around each segment of the reading line.
    virtual void BeginReadingLine() { }
    virtual void EndReadingLine() { }

    // The X position of a date-time.
    int32_t DateTimeX(TDateTime t) const;

    int32_t FStartDay = 0;
    int32_t FEndDay = 0;
    float FCMsPerDay = 1;
    float FCmsPerReadingInterval = 1;
    int32_t FDesiredHeight = 0;
    bool FUseDesiredHeight = false;

private:
    void MeasureFont();
    void DrawDayScale();
    void DrawExposures();
    void DrawSleeps();
    void DrawReadings();
    // The last analysed day drawn (FEndDay within the analysis).
    int32_t LastDay() const;
    // The left of a shaded period: one pixel in when it starts on the plot's left edge.
    int32_t PeriodLeft(TDateTime t) const;
};

// The printed plot: bold hatching and a reading line as wide as an eighth
// of the font height.
class TGraphSerialPlotBlackWhite : public TGraphSerialPlot
{
protected:
    void ApplyShiftPen(TarvoShiftType ShiftType) override;
    void BeginReadingLine() override;
    void EndReadingLine() override;
};

class TMetafileGraphSerialPlot : public TMetafileGraphOf<TGraphSerialPlot, TMetafileGraphPFPCategoryXValueY>
{
public:
    using TMetafileGraph::DrawGraph;
    using TMetafileGraphOf::TMetafileGraphOf;

    // Shows days FirstDay .. FirstDay + NumDays of the analysis, then renders.
    void DrawGraph(const QPaintDevice& refdc, const TSpirometryRecordReadOnly& Patient,
        const TCalculateTarvo2bScore& data, int32_t FirstDay, int32_t NumDays, float DayCM, float ReadingCM,
        int32_t GraphHeight, bool UseGraphHeight);
};

class TMetafileGraphSerialPlotList : public TMetafileGraphListOf<TMetafileGraphSerialPlot>
{ };
