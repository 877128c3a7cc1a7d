#pragma once

#include "analysis/AveragePefByHour.h"
#include "analysis/HourBins.h"
#include "foundation/core/DateTime.h"
#include "foundation/core/IntegerMaxMinModeTotal.h"
#include "graphs/HourlyGraph.h"
#include "graphs/MetafileGraphWrappers.h"

#include <array>

class TAveragePefByHourByShiftReadOnly;
class TWorkExposureReadOnly;

// The mean PEF of rest days against work days by time of day: twelve
// two-hour clock bins from 00:30, the modal work period shaded, a table of
// bin times, numbers of readings and areas under the plot, the ABC score,
// the custom timelines and the legend.
//
// setVariables(record, analysis, watermark) of the base gives the inputs;
// every measure and every AnyWorkData / AnyRestData reads the analysis again.
class TGraphAverageHourRestWork : public THourlyGraph
{
public:
    // Whether any bin of the work (rest) curve has FMinReadingsForAverage
    // readings; a report leaves the graph out when neither has.
    bool AnyWorkData() override;
    bool AnyRestData() override;

protected:
    // Reads the analysis into the fields: the rest and all-work curves, the
    // work curve without waking readings, the areas and ABC score of
    // WorkRestAreas, the modal work times, blue and red, "Work", the title
    // and the axis start of 00:30.
    virtual void LoadData();
    // The grey shift-time ranges, none here.
    virtual void DrawShiftRanges() { }
    // The modal work period in light grey, outlined by the black pen.
    virtual void DrawShiftPeriod();

    // LoadData, 12 categories, the layout of THourlyGraph with "00:00"
    // fitted and seven table lines.
    void Measure() override;
    // The title, the shift ranges, the work period, the data, the value
    // axis, the table and the watermark.
    void Draw() override;

    // The pixel of a time of day (a fraction of a day; earlier than the
    // axis start means the next day).
    int32_t TimeX(TDateTime t) const;
    // The period between two whole hours, as two rectangles when it crosses
    // the axis start; nothing when they are equal.
    void ShadeTimes(int32_t StartHour, int32_t EndHour, int32_t Inset) override;
    // Areas and any-area flags from the differences (missing entries none).
    void LoadAreas(const TAreaDifferences& Areas);

    const TAveragePefByHourReadOnly* FRest = nullptr;
    const TAverageWorkPefByHourReadOnly* FShift = nullptr;
    const TAverageWorkPefByHourReadOnly* FShiftNoWakeReadings = nullptr;
    std::array<float, HourBinCount> FAreas{};
    std::array<bool, HourBinCount> FAnyAreas{};
    float FABCScore = 0;
    const TIntegerMaxMinModeTotalReadOnly* FShiftStart = nullptr;
    const TIntegerMaxMinModeTotalReadOnly* FShiftEnd = nullptr;
    TDateTime FStartTime = 0;

private:
    THourlyCurves Curves() const;
    void DrawTable();
};

// Rest against day-shift days, with the shift-time ranges: the starts from
// their minimum to their mode and the ends from their mode to their
// maximum, and inside the modal period the starts' mode to maximum and the
// ends' minimum to mode. Significant drops are circled while the day
// timepoint quality holds.
class TGraphAverageHourRestDay : public TGraphAverageHourRestWork
{
protected:
    void LoadData() override;
    void DrawShiftRanges() override;
    void DrawShiftPeriod() override;
};

class TGraphAverageHourRestAfternoon : public TGraphAverageHourRestDay
{
protected:
    void LoadData() override;
};

// Rest against night-shift days on an axis from 12:30, so that a night is
// not cut at midnight: the graph draws its own copies of the night results
// with the bins turned by six.
class TGraphAverageHourRestNight : public TGraphAverageHourRestDay
{
public:
    TGraphAverageHourRestNight();

protected:
    void LoadData() override;

private:
    TAveragePefByHourContainer FRestC{0};
    TAveragePefByHourContainer FRestCNoWakeReadings{0};
    TAverageWorkPefByHourContainer FWorkC{0};
    TAverageWorkPefByHourContainer FWorkCNoWakeReadings{0};
};

// Rest days of the analysis against the days of one work exposure, drawn in
// the exposure's colour and named by its description.
class TGraphAverageHourRestWE : public TGraphAverageHourRestDay
{
public:
    // The record, the exposure, the analysis whose rest curve is drawn, the
    // exposure's hourly results with and without waking readings, and the
    // watermark; none is owned.
    void setVariables(const TSpirometryRecordReadOnly* P, const TWorkExposureReadOnly* WE,
        const TCalculateTarvo2bScore* RestData, const TAveragePefByHourByShiftReadOnly* WEData,
        const TAveragePefByHourByShiftReadOnly* WEDataNoWakeReadings, const QImage* W);

protected:
    void LoadData() override;

private:
    const TWorkExposureReadOnly* FWorkExposure = nullptr;
    const TAveragePefByHourByShiftReadOnly* FWorkExposureData = nullptr;
    const TAveragePefByHourByShiftReadOnly* FWorkExposureDataNoWakeReadings = nullptr;
};

// The pictures of the graphs by time of day, and a list of the exposure ones.
using TMetafileGraphAverageHour =
    TMetafileGraphOf<TGraphAverageHourRestWork, TMetafileGraphPFPCategoryXValueY>;
using TMetafileGraphAverageHourWE =
    TMetafileGraphOf<TGraphAverageHourRestWE, TMetafileGraphPFPCategoryXValueY>;

class TMetafileGraphAverageHourWEList : public TMetafileGraphListOf<TMetafileGraphAverageHourWE>
{ };
