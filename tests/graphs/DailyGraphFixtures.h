#pragma once

#include "analysis/CalculateTarvo2bScore.h"
#include "foundation/report/GraphCanvas.h"
#include "graphs/MaxMinMeanGraph.h"
#include "record/SpirometryRecord.h"
#include "tests/support/AnalysisRecord.h"
#include "tests/support/ReportFixtures.h"

#include <QPainter>

// A record with its analysis under the record's own settings and its
// calendar-day analysis, as the daily graph is given them.
class TDailyGraphRecord
{
public:
    // The six-week report fixture.
    explicit TDailyGraphRecord(TReportFixture variant = TReportFixture::Standard)
    {
        FillReportFixture(record.Editable(), variant);
        Calculate();
    }
    // Timeline lines as TAnalysisRecord reads them (days from 1 March 2024),
    // analysed in calendar days.
    explicit TDailyGraphRecord(const QStringList& lines, float predicted = 0)
    {
        lines_.Fill(lines);
        lines_.Demographic().setPredicteds(ortPEF, predicted);
        FromLines = true;
        Calculate();
    }

    const TSpirometryRecordReadOnly& Patient() const
    {
        return FromLines ? lines_.Patient() : record.Locked();
    }
    TSpirometryRecord& Editable() { return FromLines ? lines_.patient.Editable() : record.Editable(); }

    // Analyses again after a change of the record.
    void Calculate()
    {
        analysis = std::make_unique<TCalculateTarvo2bScore>();
        analysis->Interpreter().setInterpretation(FromLines ? Patient().Demographic().SolarInterpretation()
                                                            : Patient().Demographic().Interpretation(),
            Patient());
        analysis->Calculate(Patient(), nullptr);
        solar = std::make_unique<TCalculateTarvo2bScore>();
        solar->Interpreter().setInterpretation(Patient().Demographic().SolarInterpretation(), Patient());
        solar->Calculate(Patient(), nullptr);
    }

    TSpirometryRecordContainer record;
    TAnalysisRecord lines_;
    bool FromLines = false;
    std::unique_ptr<TCalculateTarvo2bScore> analysis;
    std::unique_ptr<TCalculateTarvo2bScore> solar;
};

// The daily graph drawn straight onto a canvas, as large as its data needs
// (as the picture variant lays it out).
class TDirectDailyGraph : public TDrawMaxMinMeanGraph
{
public:
    TDirectDailyGraph(const TDailyGraphRecord& fixture, bool hideComplexScores = false, float scale = 1.0f)
    {
        fscale = scale;
        setInputData(fixture.Patient(), *fixture.analysis, nullptr, hideComplexScores, fixture.solar.get());
    }

    int32_t RequiredHeight() const override { return ContentHeight(); }

    // Lays out on the canvas and draws everything in the picture's order.
    void Draw(TGraphCanvas& canvas)
    {
        const TCanvasBinding binding(*this, canvas);
        CalculateLayout();
        if (!DataValid())
            return;
        FYOffset = 0;
        DrawBody();
        DrawYAxis();
        DrawDVStrip();
        DrawXScale();
        DrawLegend();
        DrawWatermark();
        DrawCustomTimelines();
    }
    void Layout(TGraphCanvas& canvas)
    {
        const TCanvasBinding binding(*this, canvas);
        CalculateLayout();
    }

protected:
    void SetExtents() override
    {
        SetXExtent(RequiredWidth());
        SetYExtent(RequiredHeight());
    }
};
