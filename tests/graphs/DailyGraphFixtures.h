#pragma once

#include "foundation/report/GraphCanvas.h"
#include "graphs/MaxMinMeanGraph.h"
#include "tests/support/AnalysedRecord.h"

#include <QPainter>

// The daily graph drawn straight onto a canvas, as large as its data needs
// (as the picture variant lays it out).
class TDirectDailyGraph : public TDrawMaxMinMeanGraph
{
public:
    TDirectDailyGraph(const TAnalysedRecord& fixture, bool hideComplexScores = false, float scale = 1.0f)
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
