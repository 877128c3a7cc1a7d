#pragma once

#include "graphs/MaxMinMeanGraph.h"

#include <QObject>

#include <memory>

class QPainter;
class QScrollArea;
class TProcessMessageInPopup;
class TVaskPanel;

// The daily graph on a panel inside a scroll area (the daily graph window).
// Layout and painting are kept apart: DrawGraph takes the inputs and, asked
// to resize, measures the graph and sizes the panel, then asks for a
// repaint; the panel's paint handler only draws, limited to the part being
// painted. The panel takes the whole width of the window; its height is the
// graph's, at least that of the scroll area's view.
class TDrawMaxMinMeanGraphToScreen : public QObject, public TDrawMaxMinMeanGraph
{
    Q_OBJECT
public:
    // The panel and the scroll area must outlive the drawer, which paints
    // the panel from now on, until it goes.
    TDrawMaxMinMeanGraphToScreen(TVaskPanel& graphPanel, QScrollArea& scrollBox);
    ~TDrawMaxMinMeanGraphToScreen() override;

    // Without a record, nothing happens and the answer is true. Otherwise
    // the inputs are taken (problems of the recalculation are shown in
    // popups); with valid data and the show flag the graph is laid out (with
    // the resize flag the panel takes RequiredHeight, then FitPanel), a
    // repaint is asked for and the answer is true; else the panel collapses
    // to height 0 and the answer is false. The watermark is drawn over
    // graphs whose scale is not 1.
    bool DrawGraph(const TSpirometryRecordReadOnly* record, const TCalculateTarvo2bScore* analysis,
        const QImage* watermark, float scale, bool resize, bool show, bool HideComplexScores,
        const TCalculateTarvo2bScore* cSolarData);
    // DrawGraph with the inputs of the last DrawGraph or setInputData, for a
    // scroll step or a resize that need no new inputs.
    bool Redraw(const QImage* watermark, float scale, bool resize, bool show);
    // Without valid data, true; else whether every day and the legend fit
    // the panel across, measured at the panel's resolution.
    bool FitsOnPanel();
    // Makes the panel at least as tall as the scroll area's view; a taller
    // panel goes back to RequiredHeight.
    void FitPanel();

signals:
    // At the end of each paint that drew the graph, to draw over it (the
    // window's selection and watermark).
    void GraphPainted(QPainter& painter);

protected:
    // The panel's width and height.
    void SetExtents() override;

private:
    void Paint(QPainter& painter);
    void DrawAll();

    TVaskPanel& GraphPanel;
    QScrollArea& ScrollBox;
    std::shared_ptr<TProcessMessageInPopup> FMessages;
    bool FShow = false;
};
