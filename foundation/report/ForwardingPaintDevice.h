#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <memory>

// Draws the polygon with the painter as a paint engine was asked to: as a
// polyline, a convex polygon, or a polygon filled by the odd-even or the
// winding rule.
template <typename Point>
void DrawPolygonInMode(QPainter& painter, const Point* points, int count, QPaintEngine::PolygonDrawMode mode);

// A paint device that hands everything drawn on it to another, open painter
// (the target), with the target's transformation at the start beneath it.
//
// The target's clip at the start stays in force: a clip set on the device
// only narrows it, and switching clipping off on the device goes back to it.
// A picture played into a clipped page therefore stays on the page, whatever
// clips the picture sets and drops. Pens reach the target as the picture set
// them, so they scale with the target's transformation as they do on paper.
//
// The device reports the target device's resolution and size. The target
// gets back its own state when the forwarding ends.
class TForwardingPaintDevice : public QPaintDevice
{
public:
    explicit TForwardingPaintDevice(QPainter& target);
    ~TForwardingPaintDevice() override;
    TForwardingPaintDevice(const TForwardingPaintDevice&) = delete;
    TForwardingPaintDevice& operator=(const TForwardingPaintDevice&) = delete;

    QPaintEngine* paintEngine() const override;
    // Opens the painter on the device with the target's pen, brush, font,
    // background and render hints, as the target would go on drawing.
    bool beginPainter(QPainter& painter);

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class TEngine;
    QPainter& FTarget;
    std::unique_ptr<TEngine> FEngine;
};

template <typename Point>
void DrawPolygonInMode(QPainter& painter, const Point* points, int count, QPaintEngine::PolygonDrawMode mode)
{
    switch (mode) {
    case QPaintEngine::PolylineMode:
        painter.drawPolyline(points, count);
        return;
    case QPaintEngine::ConvexMode:
        painter.drawConvexPolygon(points, count);
        return;
    case QPaintEngine::OddEvenMode:
        painter.drawPolygon(points, count, Qt::OddEvenFill);
        return;
    case QPaintEngine::WindingMode:
        painter.drawPolygon(points, count, Qt::WindingFill);
        return;
    }
}
