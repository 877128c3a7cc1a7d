#pragma once

#include "foundation/report/GraphCanvas.h"

#include <QBrush>
#include <QFont>
#include <QLineF>
#include <QPaintDevice>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QTransform>

#include <memory>
#include <vector>

// One drawing call seen by the recording device, in device pixels (the
// painter's transformation applied), with the pen, brush and clip in force.
struct TRecordedShape
{
    enum TKind { Line, Rectangle, Ellipse, Path, Polygon, Polyline, Text, Image };

    TKind Kind = Line;
    QLineF LineValue; // Line
    QRectF Rect; // Rectangle, Ellipse, Image (target), Path (bounds)
    QPolygonF Points; // Polygon, Polyline
    QString String; // Text
    QPointF Position; // Text: the baseline origin
    int PixelSize = 0; // Text
    qreal Rotation = 0; // Text: degrees, -90 for text reading upwards
    QSize ImageSize; // Image: the source's size
    QPen Pen;
    QBrush Brush;
    bool Clipped = false;
    QRectF Clip; // the clip's bounds when Clipped
};

// A paint device that draws nothing and logs every call made on it, at a
// chosen resolution. Geometry tests paint straight onto it: replaying a
// picture would turn lines into polylines and move text by fractions of a
// pixel.
class TRecordingPaintDevice : public QPaintDevice
{
public:
    explicit TRecordingPaintDevice(int dpi = 96, QSize size = QSize(20000, 20000));
    ~TRecordingPaintDevice() override;

    QPaintEngine* paintEngine() const override;

    // Text metrics that do not depend on the installed fonts, for a canvas's
    // SetTextMeasure: width = characters x 0.55 x pixel size (rounded),
    // height = pixel size, ascent = 0.8 x pixel size (rounded).
    static TGraphTextMeasure FixedMetrics();

    const std::vector<TRecordedShape>& Shapes() const { return FShapes; }
    void Clear() { FShapes.clear(); }
    // The shapes of one kind, in order.
    std::vector<TRecordedShape> OfKind(TRecordedShape::TKind kind) const;
    // The texts in order, and the first text equal to s (null when none).
    QStringList Texts() const;
    const TRecordedShape* FindText(const QString& s) const;

    // Called by the engine.
    void Add(TRecordedShape shape) { FShapes.push_back(std::move(shape)); }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    int FDpi;
    QSize FSize;
    std::unique_ptr<QPaintEngine> FEngine;
    std::vector<TRecordedShape> FShapes;
};
