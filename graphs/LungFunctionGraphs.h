#pragma once

#include "graphs/ValueXValueYGraph.h"

class TSpirometryBlowListReadOnly;
class TSpirometryGraphReadOnly;

// The curves of one reading's blows on numeric axes, at a total size the
// caller fixes. Both axes lie at 0, where the ranges start.
class TGraphLungFunction : public TValueXValueYGraph
{
public:
    int32_t TotalWidth = 0;
    int32_t TotalHeight = 0;

protected:
    // The standard measures; a title row; scale rows and columns for ticks,
    // labels and a title each; the plot takes what the fixed size leaves.
    void Measure() override;
    // Defaults, measures, clears the graph's rectangle, then the X title,
    // the X scale, the Y title, the Y scale and the curves.
    void Draw() override;

    virtual void PrepareData() { }
    virtual void DrawXTitleLine();
    virtual void DrawXTitleText(int32_t Y) = 0;
    virtual void DrawXScale();
    virtual void DrawYTitleLine();
    virtual void DrawYTitleText(int32_t X) = 0;
    virtual void DrawYScale();
    virtual void DrawCurves() = 0;
    // Lines through the curve's points, each (x x XFactor, y x YFactor), in
    // the canvas pen; nothing for a curve without points. Points outside
    // the ranges are drawn outside the plot.
    virtual void DrawCurve(const TSpirometryGraphReadOnly& Curve, Extended XFactor, Extended YFactor);

    float FStepX = 1;
    float FStepY = 1;
};

// Flow (litres per minute) against volume (litres).
class TGraphFlowVolumeLoop : public TGraphLungFunction
{
protected:
    void Measure() override;
    void DrawXTitleText(int32_t Y) override;
    void DrawYTitleText(int32_t X) override;
};

// The flow-volume loop of every blow of a list.
class TGraphFlowVolumeLoops : public TGraphFlowVolumeLoop
{
public:
    // The blows (not owned) and the total size. The ranges run from 0 to the
    // largest volume rounded up to a whole litre and the largest flow
    // rounded up to a whole 100 litres per minute.
    void setVariables(const TSpirometryBlowListReadOnly* blowlist, int32_t width, int32_t height);
    const TSpirometryBlowListReadOnly* Blows = nullptr;

protected:
    void DrawCurves() override;
};

// Volume (litres) against time (seconds).
class TGraphVolumeTime : public TGraphLungFunction
{
protected:
    void Measure() override;
    void DrawXTitleText(int32_t Y) override;
    void DrawYTitleText(int32_t X) override;
};

// The volume-time curve of every blow of a list. The curves' time runs in
// minutes; the axis shows seconds.
class TGraphVolumeTimes : public TGraphVolumeTime
{
public:
    // The blows (not owned) and the total size. The ranges run from 0 to the
    // longest time in whole seconds and the largest volume in whole litres,
    // both rounded up.
    void setVariables(const TSpirometryBlowListReadOnly* blowlist, int32_t width, int32_t height);
    const TSpirometryBlowListReadOnly* Blows = nullptr;

protected:
    void DrawCurves() override;
};
