#pragma once

#include "analysis/CalculateTarvo2bScore.h"
#include "foundation/report/GraphCanvas.h"
#include "graphs/AverageHourFromWakingGraphs.h"
#include "graphs/AverageHourGraphs.h"
#include "record/TarvoOptions.h"
#include "tests/support/AnalysisRecord.h"
#include "tests/support/RecordingPaintDevice.h"
#include "tests/support/RecordingUserMessages.h"
#include "tests/support/ReportFixtures.h"

#include <QPainter>

#include <memory>
#include <ostream>

inline void PrintTo(const QRectF& r, std::ostream* os)
{
    *os << "(" << r.x() << ", " << r.y() << ", " << r.width() << " x " << r.height() << ")";
}

inline void PrintTo(const QLineF& l, std::ostream* os)
{
    *os << "(" << l.x1() << ", " << l.y1() << ") - (" << l.x2() << ", " << l.y2() << ")";
}

// The record analysed with its own interpretation.
inline void AnalyseRecord(const TSpirometryRecordReadOnly& record, TCalculateTarvo2bScore& analysis)
{
    analysis.Interpreter().setInterpretation(record.Demographic().Interpretation(), record);
    TRecordingUserMessages messages;
    analysis.Calculate(record, &messages);
}

// The six-week record of day, afternoon and night shifts.
class TSixWeekAnalysis
{
public:
    explicit TSixWeekAnalysis(TReportFixture variant = TReportFixture::Standard)
    {
        FillReportFixture(record.Editable(), variant);
        AnalyseRecord(record.Locked(), analysis);
    }

    const TSpirometryRecordReadOnly& Patient() const { return record.Locked(); }

    TSpirometryRecordContainer record;
    TCalculateTarvo2bScore analysis;
};

// A week woken at 07:00 with readings at 07:30, 09:30 and 11:30 (the first
// three steps from waking), work 08:00 to 16:00 on days 3 to 5.
class TThreeStepAnalysis
{
public:
    TThreeStepAnalysis()
    {
        QStringList items;
        for (int d = 1; d <= 7; ++d) {
            const QString day = QString::number(d);
            items << "w " + day + " 07:00"
                  << "r " + day + " 07:30 500"
                  << "r " + day + " 09:30 480"
                  << "r " + day + " 11:30 470";
            if (d >= 3 && d <= 5)
                items << "s " + day + " 08:00"
                      << "e " + day + " 16:00";
            items << "b " + day + " 23:00";
        }
        record.Fill(items);
        AnalyseRecord(record.Patient(), analysis);
    }

    const TSpirometryRecordReadOnly& Patient() const { return record.Patient(); }

    TAnalysisRecord record;
    TCalculateTarvo2bScore analysis;
};

// A graph with its layout open to the tests.
template <class G> class TProbe : public G
{
public:
    using G::CategoryLeft;
    using G::CategoryMiddle;
    using G::LastCategoryRight;
    using G::PlotBottom;
    using G::PlotLeft;
    using G::PlotTop;
    using G::YPixel;
    int32_t FontHeight() const { return this->FFontHeight; }
    int32_t Categories() const { return this->FNumCategories; }
    Extended MinY() const { return this->FMinY; }
    Extended MaxY() const { return this->FMaxY; }
};

// A time-of-day graph that draws hand-made curves and modal work hours in
// place of the analysis' (the record and analysis still give the reading
// type, the custom timelines and the areas).
template <class G> class TStagedHourGraph : public TProbe<G>
{
public:
    TAveragePefByHourContainer rest{0};
    TAverageWorkPefByHourContainer work{0};
    TIntegerMaxMinModeTotalContainer starts;
    TIntegerMaxMinModeTotalContainer ends;
    bool timepointValid = false;

    TStagedHourGraph()
    {
        FillHours(*starts.Editable(), {});
        FillHours(*ends.Editable(), {});
    }

    // Three readings of mean - 5, mean and mean + 5 in the bin.
    template <class Curve> static void Fill(const Curve& curve, int bin, float mean, int readings = 3)
    {
        const float values[] = {mean - 5, mean + 5, mean};
        for (int r = 0; r < readings; ++r)
            curve.Update(r, EncodeDate(2021, 3, 1 + r) + EncodeTime(1 + 2 * bin, 30, 0, 0), values[r]);
    }
    static void FillHours(TIntegerMaxMinModeTotal& hours, std::initializer_list<int32_t> values)
    {
        hours.Initialise();
        for (const int32_t v : values)
            hours.Update(v);
        hours.Finalise();
    }

protected:
    void LoadData() override
    {
        G::LoadData();
        this->FRest = rest.Locked();
        this->FShift = work.Locked();
        this->FShiftNoWakeReadings = work.Locked();
        this->FShiftStart = starts.Locked();
        this->FShiftEnd = ends.Locked();
        this->FTimepointValid = timepointValid;
    }
};

// A from-waking graph that draws a hand-made work curve (and no rest curve).
class TStagedWakingGraph : public TProbe<TGraphAverageHourFromWakingWork>
{
public:
    TAveragePefByHourFromWakingContainer rest;
    TAverageWorkPefByHourFromWakingContainer work;

    // Steps 0 .. step - 1 stay empty; step gets the readings.
    void AddStep(int step, std::initializer_list<Extended> values)
    {
        TExtendedMaxMinMeanTotalSDList& steps = work.Editable()->EditableAverages();
        while (steps.Count() <= step) {
            auto container = std::make_unique<TExtendedMaxMinMeanTotalSDContainer>();
            container->Editable()->Finalise();
            steps.Add(container.release());
        }
        TExtendedMaxMinMeanTotalSD& stats = *steps.getByIndex(step);
        stats.Initialise();
        for (const Extended v : values)
            stats.Update(v);
        stats.Finalise();
    }

protected:
    void LoadData() override
    {
        TGraphAverageHourFromWakingWork::LoadData();
        FRest = rest.Locked();
        FShift = work.Locked();
    }
};

// A from-waking graph whose work-period shading the tests call directly.
class TShadedWakingGraph : public TProbe<TGraphAverageHourFromWakingWork>
{
public:
    using TGraphAverageHourFromWakingWork::ShadeTimes;
};

// Measures and draws the graph at (0, 0) on a recording device of 96 dpi.
template <class G> std::unique_ptr<TRecordingPaintDevice> RecordGraph(G& graph)
{
    auto device = std::make_unique<TRecordingPaintDevice>(96);
    QPainter painter(device.get());
    TGraphCanvas canvas(painter);
    graph.GraphSize(canvas);
    graph.DrawGraph(0, 0, canvas);
    return device;
}

// Sets the display options of the hourly graphs for the life of the scope.
class TScopedHourlyOptions
{
public:
    TScopedHourlyOptions(bool hideErrorBars, bool hideFirstLine, bool hideSecondLine)
        : FErrorBars(TarvoOptions().HideHourlyErrorBars())
        , FFirstLine(TarvoOptions().HideTimepointV195Line())
        , FSecondLine(TarvoOptions().HideTimepointV295Line())
    {
        Set(hideErrorBars, hideFirstLine, hideSecondLine);
    }
    ~TScopedHourlyOptions() { Set(FErrorBars, FFirstLine, FSecondLine); }
    TScopedHourlyOptions(const TScopedHourlyOptions&) = delete;
    TScopedHourlyOptions& operator=(const TScopedHourlyOptions&) = delete;

private:
    static void Set(bool errorBars, bool firstLine, bool secondLine)
    {
        TarvoOptions().SetHideHourlyErrorBars(errorBars);
        TarvoOptions().SetHideTimepointV195Line(firstLine);
        TarvoOptions().SetHideTimepointV295Line(secondLine);
    }

    bool FErrorBars;
    bool FFirstLine;
    bool FSecondLine;
};
