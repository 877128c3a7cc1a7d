#pragma once

#include "graphs/HourlyGraph.h"
#include "graphs/MetafileGraphWrappers.h"

class TAreaDifferences;
class TAveragePefByHourFromWakingByShiftReadOnly;
class TAveragePefByHourFromWakingReadOnly;
class TAverageWorkPefByHourFromWakingReadOnly;
class TWorkExposureReadOnly;

// The mean PEF of rest days against work days by hours since waking: one
// category of one centimetre per two-hour step, at least ten, the modal work
// period shaded in minutes from waking, a table of steps, numbers of
// readings and areas under the plot, the ABC score, the custom timelines and
// the legend. Significant drops are never circled.
//
// setVariables(record, analysis, watermark) of the base gives the inputs;
// every measure and every AnyWorkData / AnyRestData reads the analysis again.
class TGraphAverageHourFromWaking : public THourlyGraph
{
public:
    // Whether any step of the work (rest) curve has FMinReadingsForAverage
    // readings and a mean above 0.
    bool AnyWorkData() override;
    bool AnyRestData() override;

protected:
    // The rest curve of the analysis, blue and red; each kind then sets its
    // work curve, areas and texts.
    virtual void LoadData();
    // The grey shift-time ranges, none here.
    virtual void DrawShiftRanges() { }
    // The modal work period (minutes from waking to the start and the end of
    // work) in light grey, outlined by the black pen.
    virtual void DrawShiftPeriod();

    // LoadData; FHourCount, FHoursUsed and the categories; the layout of
    // THourlyGraph with "00-00" fitted and six table lines.
    void Measure() override;
    // The title, the shift ranges, the value axis, the table, the work
    // period, the data and the watermark.
    void Draw() override;

    // The pixel of a number of minutes after waking, at most the right edge
    // of the last category.
    int32_t MinutesX(int32_t Minutes) const;
    // The period between two numbers of minutes with the inset; nothing
    // when they are equal. It never wraps.
    void ShadeTimes(int32_t Start, int32_t End, int32_t Inset) override;

    const TAveragePefByHourFromWakingReadOnly* FRest = nullptr;
    const TAverageWorkPefByHourFromWakingReadOnly* FShift = nullptr;
    const TAreaDifferences* FAreas = nullptr;
    // The last step with a plotted mean of either curve (0 when none), and
    // the index of the last category drawn.
    int32_t FHourCount = 0;
    int32_t FHoursUsed = 0;

private:
    THourlyCurves Curves() const;
    void DrawTable();
};

class TGraphAverageHourFromWakingWork : public TGraphAverageHourFromWaking
{
protected:
    void LoadData() override;
};

// Adds the shift-time ranges: the starts of work from their minimum to
// their mode and the ends from their mode to their maximum, and inside the
// modal period the starts' mode to maximum and the ends' minimum to mode.
class TGraphAverageHourFromWakingShift : public TGraphAverageHourFromWaking
{
protected:
    void DrawShiftRanges() override;
    void DrawShiftPeriod() override;
};

class TGraphAverageHourFromWakingDay : public TGraphAverageHourFromWakingShift
{
protected:
    void LoadData() override;
};

class TGraphAverageHourFromWakingAfternoon : public TGraphAverageHourFromWakingShift
{
protected:
    void LoadData() override;
};

class TGraphAverageHourFromWakingNight : public TGraphAverageHourFromWakingShift
{
protected:
    void LoadData() override;
};

// Rest days of the analysis against the days of one work exposure, drawn in
// the exposure's colour and named by its description.
class TGraphAverageHourFromWakingRestWE : public TGraphAverageHourFromWakingDay
{
public:
    // The record, the exposure, the analysis whose rest curve is drawn, the
    // exposure's results from waking and the watermark; none is owned.
    void setVariables(const TSpirometryRecordReadOnly* P, const TWorkExposureReadOnly* WE,
        const TCalculateTarvo2bScore* RestData,
        const TAveragePefByHourFromWakingByShiftReadOnly* wehourlydata, const QImage* W);

protected:
    void LoadData() override;

private:
    const TWorkExposureReadOnly* FWorkExposure = nullptr;
    const TAveragePefByHourFromWakingByShiftReadOnly* FWorkExposureAverageHour = nullptr;
};

// The pictures of the graphs from waking, and a list of the exposure ones.
using TMetafileGraphAverageHourFromWake =
    TMetafileGraphOf<TGraphAverageHourFromWaking, TMetafileGraphPFPCategoryXValueY>;
using TMetafileGraphAverageHourFromWakeWE =
    TMetafileGraphOf<TGraphAverageHourFromWakingRestWE, TMetafileGraphPFPCategoryXValueY>;

class TMetafileGraphAverageHourFromWakeWEList
    : public TMetafileGraphListOf<TMetafileGraphAverageHourFromWakeWE>
{ };
