#pragma once

#include "foundation/core/TObject.h"

#include <cstdint>

class TCalculateTarvo2bScore;
class TGraphCanvas;

// The diurnal-variation strip drawn above the daily graph: each day's
// variation in percent, on a scale whose 20 % lies TwentyPcntHeight above the
// strip's base and whose 50 % (the top; higher values are cut) lies 2.5 times
// as high. The line is solid ("By Predicted") when the analysis has a
// positive predicted value, else dotted ("By Whole Record Mean"); only days
// with at least two readings are plotted.
//
// The daily graph fills the public fields before each DrawGraph.
class TDrawDVGraph : public TObject
{
public:
    // trunc(2.5 x TwentyPcntHeight) + FontHeight div 2 + 2.
    int32_t GraphHeight() const;
    // round(GraphHeight + YOffset - x * 2.5 * TwentyPcntHeight / 50).
    int32_t YPosOfPercent(double x) const;
    // The day's variation as percent of predicted (DVType 0) or of the whole
    // record mean (DVType 1).
    float DVOfDay(int index) const;
    // The number of PEF values of the analysed day.
    int ReadingCountOfDay(int index) const;

    // The axes, the title "D.V.", the values and the legend.
    void DrawGraph();

    int DVType = 0;
    int32_t endy = 0;
    int32_t yaxis = 0;
    int32_t FontHeight = 0;
    int32_t AvFontWidth = 0;
    int FirstDayIndex = 0;
    int DaysToDraw = 0;
    int32_t XOffset = 0;
    int32_t YOffset = 0;
    int32_t YAxisXPosition = 0;
    const TCalculateTarvo2bScore* Data = nullptr;
    TGraphCanvas* GraphCanvas = nullptr;
    int32_t DayWidth = 0;
    int32_t TwentyPcntHeight = 0;
    bool ShowLegend = true;

private:
    void DrawValues();
    void DrawAxes();
    void DrawAxisTitle();
    void DrawLegend();
    void SetDVPen();
};
