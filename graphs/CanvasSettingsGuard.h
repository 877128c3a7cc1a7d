#pragma once

#include "foundation/report/GraphCanvas.h"

// Keeps the canvas's pen, brush, font, font colour and text background and
// puts them back when the scope ends. Unlike the canvas's one-level save
// slot, guards of this kind nest.
class TCanvasSettingsGuard
{
public:
    explicit TCanvasSettingsGuard(TGraphCanvas& canvas)
        : FCanvas(canvas)
        , FPen(canvas.Pen())
        , FBrush(canvas.Brush())
        , FFont(canvas.Font())
        , FFontColour(canvas.FontColour())
        , FOpaqueText(canvas.OpaqueText())
    { }
    ~TCanvasSettingsGuard()
    {
        FCanvas.SetPen(FPen);
        FCanvas.SetBrush(FBrush);
        FCanvas.SetFont(FFont);
        FCanvas.SetFontColour(FFontColour);
        FCanvas.SetBackgroundMode(FOpaqueText);
    }
    TCanvasSettingsGuard(const TCanvasSettingsGuard&) = delete;
    TCanvasSettingsGuard& operator=(const TCanvasSettingsGuard&) = delete;

private:
    TGraphCanvas& FCanvas;
    QPen FPen;
    QBrush FBrush;
    QFont FFont;
    QColor FFontColour;
    bool FOpaqueText;
};
