#pragma once

#include "analysis/CalculateTarvo2bScore.h"
#include "graphs/MetafileGraphWrappers.h"
#include "tests/support/AnalysisRecord.h"

// A week of PEF readings, four a day, with three day-shift work days.
class TSmallRecord
{
public:
    explicit TSmallRecord(T3S halfScale = tsNo)
    {
        QStringList lines;
        for (int d = 1; d <= 7; ++d) {
            const QString day = QString::number(d);
            lines << "w " + day + " 07:00"
                  << "r " + day + " 07:30 500"
                  << "r " + day + " 12:00 480"
                  << "r " + day + " 17:00 470"
                  << "r " + day + " 22:00 490";
            if (d >= 3 && d <= 5)
                lines << "s " + day + " 09:00"
                      << "e " + day + " 17:30";
            lines << "b " + day + " 23:00";
        }
        record.Fill(lines);
        record.Demographic().SetHalfScale(halfScale);
        analysis.Interpreter().setInterpretation(
            record.Patient().Demographic().SolarInterpretation(), record.Patient());
        analysis.Calculate(record.Patient(), nullptr);
    }

    TAnalysisRecord record;
    TCalculateTarvo2bScore analysis;
};

// A peak-flow graph of twelve physical categories over 200 to 260 with
// the value axis, a title row above and a label row below.
class TTestPeakFlowGraph : public TPeakFlowPatientCategoryXValueYGraph
{
public:
    int32_t StepYHeight() const { return FStepYHeight; }
    float StepY() const { return FStepY; }
    int32_t CategoryWidth() const { return CategoryRight(0) - CategoryLeft(0); }
    int32_t Bottom() const { return PlotBottom(); }
    int32_t Left() const { return PlotLeft(); }

protected:
    void Measure() override
    {
        TPeakFlowPatientCategoryXValueYGraph::Measure();
        FNumCategories = 12;
        FCategoryWidth = PixelsPerCentimetreX();
        FXScaleWidth = FCategoryWidth * FNumCategories;
        FMinY = 200;
        FMaxY = 260;
        SetPlotHeightFromRange();
        FTitleHeight = FFontHeight;
        FXScaleHeight = FFontHeight;
    }
    void Draw() override { DrawValueAxis(QStringLiteral("%.0f")); }
};

// A category graph of a fixed size at a chosen scale with the watermark.
class TWatermarkedGraph : public TTarvoCategoryXValueYGraph
{
public:
    TWatermarkedGraph(int32_t width, int32_t height, float scale)
        : FWidth(width)
        , FHeight(height)
        , FWantedScale(scale)
    { }

    // The watermark alone, on the canvas of the last GraphSize, without
    // the graph's clearing.
    void DrawTilesOnly() { DrawWatermark(); }

protected:
    void Measure() override
    {
        TTarvoCategoryXValueYGraph::Measure();
        FScale = FWantedScale;
        FXScaleWidth = FWidth;
        FYScaleHeight = FHeight;
    }
    void Draw() override { DrawWatermark(); }

private:
    int32_t FWidth;
    int32_t FHeight;
    float FWantedScale;
};
