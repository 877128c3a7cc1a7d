/*
 * Draws the daily graph on a panel inside a scroll area and sizes the panel to suit. Redraw keeps
 * the settings, measures off screen when asked to resize and requests a repaint; the drawing
 * happens later in Paint, when the panel's paint event arrives. Layout needs a canvas, so
 * FitsOnPanel and Paint each bind one for their own scope.
 */
#include "windows/reports/MaxMinMeanGraphToScreen.h"

#include "foundation/report/GraphCanvas.h"
#include "foundation/report/ReportPicture.h"
#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/UserMessageShowInPopup.h"
#include "foundation/ui/VaskPanel.h"
#include "graphs/CanvasSettingsGuard.h"

#include <QPaintEngine>
#include <QPainter>
#include <QScrollArea>

TDrawMaxMinMeanGraphToScreen::TDrawMaxMinMeanGraphToScreen(TVaskPanel& graphPanel, QScrollArea& scrollBox)
    : GraphPanel(graphPanel)
    , ScrollBox(scrollBox)
    , FMessages(std::make_shared<TProcessMessageInPopup>())
{
    ConnectGuarded(&GraphPanel, &TVaskPanel::Painting, this, [this](QPainter& painter) { Paint(painter); });
}

TDrawMaxMinMeanGraphToScreen::~TDrawMaxMinMeanGraphToScreen() = default;

void TDrawMaxMinMeanGraphToScreen::SetExtents()
{
    SetXExtent(GraphPanel.width());
    SetYExtent(GraphPanel.height());
}

bool TDrawMaxMinMeanGraphToScreen::DrawGraph(const TSpirometryRecordReadOnly* record,
    const TCalculateTarvo2bScore* analysis, const QImage* watermark, float scale, bool resize, bool show,
    bool HideComplexScores, const TCalculateTarvo2bScore* cSolarData)
{
    if (!record || !analysis)
        return true;
    setInputData(*record, *analysis, FMessages.get(), HideComplexScores, cSolarData);
    return Redraw(watermark, scale, resize, show);
}

bool TDrawMaxMinMeanGraphToScreen::Redraw(const QImage* watermark, float scale, bool resize, bool show)
{
    // Kept in members because Paint runs later, without these arguments.
    fscale = scale;
    fwatermark = watermark;
    FShow = show;
    if (!DataValid() || !show) {
        GraphPanel.resize(GraphPanel.width(), 0);
        GraphPanel.update();
        return false;
    }
    if (resize) {
        // Measured on a picture of the panel's resolution: a widget can only
        // be painted on while it handles a paint event.
        MeasureOn(
            GraphPanel.logicalDpiX(), GraphPanel.logicalDpiY(), GraphPanel.width(), GraphPanel.height());
        // RequiredHeight depends on the measuring just done, so this order matters.
        GraphPanel.resize(GraphPanel.width(), RequiredHeight());
        FitPanel();
    }
    GraphPanel.update();
    return true;
}

bool TDrawMaxMinMeanGraphToScreen::FitsOnPanel()
{
    // A collapsed panel has height 0; at least one pixel keeps the picture from being empty.
    TVaskReportPicture scratch(GraphPanel.logicalDpiX(), GraphPanel.logicalDpiY(), GraphPanel.width(),
        std::max(GraphPanel.height(), 1));
    QPainter painter(&scratch);
    TGraphCanvas canvas(painter);
    const TCanvasBinding binding(*this, canvas);
    return FitsOnCanvas();
}

// With a view of 400, a panel of 300 grows to 400; one of 900 whose graph needs 600 shrinks to
// 600, and to 400 if it needs just 350.
void TDrawMaxMinMeanGraphToScreen::FitPanel()
{
    const int view = ScrollBox.viewport()->height();
    if (GraphPanel.height() < view)
        GraphPanel.resize(GraphPanel.width(), view);
    else if (GraphPanel.height() > view)
        GraphPanel.resize(GraphPanel.width(), std::max(RequiredHeight(), view));
}

void TDrawMaxMinMeanGraphToScreen::Paint(QPainter& painter)
{
    TGraphCanvas canvas(painter);
    const TCanvasBinding binding(*this, canvas);
    // The system clip is the area this paint event covers. When it is empty, the whole panel is
    // painted.
    QRect clip = painter.paintEngine() ? painter.paintEngine()->systemClip().boundingRect() : QRect();
    if (clip.isEmpty())
        clip = GraphPanel.rect();
    {
        // Restores the canvas settings after the fill, so the missing pen does not carry over into
        // the graph.
        const TCanvasSettingsGuard state(canvas);
        canvas.SetPen(QPen(Qt::NoPen));
        canvas.FillRect(clip);
    }
    if (!DataValid() || !FShow)
        return;
    const TGraphCanvasClip clipped(canvas, clip);
    // Laid out again on the canvas being painted, since Redraw without the resize flag measures
    // nothing.
    CalculateLayout();
    DrawAll();
    emit GraphPainted(painter);
}

// The order is the stacking order: later parts cover earlier ones, with the watermark on top.
void TDrawMaxMinMeanGraphToScreen::DrawAll()
{
    DrawBody();
    DrawYAxis();
    DrawDVStrip();
    DrawXScale();
    DrawLegend();
    DrawCustomTimelines();
    DrawWatermark();
}
