/*
 * Logs painter calls as shapes in device pixels instead of drawing them. QPainter gets the engine
 * from paintEngine(), reports state changes to updateState() and then makes its draw calls. A draw
 * call joins the state kept so far with its own geometry and hands the shape to the device's
 * Add(). The device owns both the engine and the list, which the query methods filter in drawing
 * order.
 */
#include "tests/support/RecordingPaintDevice.h"

#include <QPaintEngine>
#include <QStringList>

#include <cmath>

namespace {

class TRecordingPaintEngine : public QPaintEngine
{
public:
    // Claiming all features keeps QPainter from emulating them, so shapes arrive in their own
    // coordinates and the engine must apply the transformation itself.
    explicit TRecordingPaintEngine(TRecordingPaintDevice& device)
        : QPaintEngine(QPaintEngine::AllFeatures)
        , FDevice(device)
    { }

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& state) override
    {
        // Qt flags only the parts of the state that changed, so the others must keep their last
        // values in the fields for the shapes that follow.
        const DirtyFlags flags = state.state();
        if (flags & DirtyPen)
            FPen = state.pen();
        if (flags & DirtyBrush)
            FBrush = state.brush();
        if (flags & DirtyTransform)
            FTransform = state.transform();
        if (flags & (DirtyClipRegion | DirtyClipPath | DirtyClipEnabled)) {
            // Switching clipping on or off alone changes FClipped and leaves the old bounds in
            // FClip, so FClip counts only while FClipped is true.
            FClipped = state.isClipEnabled() && state.clipOperation() != Qt::NoClip;
            if (flags & DirtyClipRegion)
                FClip = state.clipRegion().boundingRect();
            if (flags & DirtyClipPath)
                FClip = state.clipPath().boundingRect();
        }
        if (flags & DirtyFont)
            FFont = state.font();
    }

    void drawLines(const QLineF* lines, int count) override
    {
        for (int i = 0; i < count; ++i) {
            TRecordedShape shape = Base(TRecordedShape::Line);
            shape.LineValue = FTransform.map(lines[i]);
            FDevice.Add(shape);
        }
    }
    void drawLines(const QLine* lines, int count) override
    {
        for (int i = 0; i < count; ++i) {
            const QLineF line(lines[i]);
            drawLines(&line, 1);
        }
    }
    void drawRects(const QRectF* rects, int count) override
    {
        for (int i = 0; i < count; ++i) {
            TRecordedShape shape = Base(TRecordedShape::Rectangle);
            // mapRect() gives the upright bounding box, so a 10 x 20 rectangle turned by 90
            // degrees is logged as 20 x 10, and one turned by 45 degrees as a larger box.
            shape.Rect = FTransform.mapRect(rects[i]);
            FDevice.Add(shape);
        }
    }
    void drawRects(const QRect* rects, int count) override
    {
        for (int i = 0; i < count; ++i) {
            const QRectF rect(rects[i]);
            drawRects(&rect, 1);
        }
    }
    void drawEllipse(const QRectF& rect) override
    {
        TRecordedShape shape = Base(TRecordedShape::Ellipse);
        shape.Rect = FTransform.mapRect(rect);
        FDevice.Add(shape);
    }
    void drawEllipse(const QRect& rect) override { drawEllipse(QRectF(rect)); }
    void drawPath(const QPainterPath& path) override
    {
        TRecordedShape shape = Base(TRecordedShape::Path);
        // The path is mapped before its bounds are taken; mapping the bounds instead would give
        // too large a box under rotation.
        shape.Rect = FTransform.map(path).boundingRect();
        FDevice.Add(shape);
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        // The fill modes are not told apart: whatever is not an open polyline is logged as a
        // polygon.
        TRecordedShape shape =
            Base(mode == PolylineMode ? TRecordedShape::Polyline : TRecordedShape::Polygon);
        for (int i = 0; i < count; ++i)
            shape.Points << FTransform.map(points[i]);
        FDevice.Add(shape);
    }
    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override
    {
        QPolygonF converted;
        for (int i = 0; i < count; ++i)
            converted << QPointF(points[i]);
        drawPolygon(converted.constData(), count, mode);
    }
    void drawTextItem(const QPointF& p, const QTextItem& textItem) override
    {
        TRecordedShape shape = Base(TRecordedShape::Text);
        shape.String = textItem.text();
        shape.Position = FTransform.map(p);
        const QFont font = textItem.font();
        // QFont::pixelSize() is -1 for a font sized in points, so the size then comes from the
        // font of the painter's state.
        shape.PixelSize = font.pixelSize() > 0 ? font.pixelSize() : FFont.pixelSize();
        // The angle is that of the mapped x axis: after rotate(-90), m11 is 0 and m12 is -1, which
        // gives -90. Scaling both axes equally does not change it.
        shape.Rotation = std::atan2(FTransform.m12(), FTransform.m11()) * 180 / M_PI;
        FDevice.Add(shape);
    }
    void drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF&) override
    {
        TRecordedShape shape = Base(TRecordedShape::Image);
        shape.Rect = FTransform.mapRect(r);
        // The size is that of the whole pixmap, even when the source rectangle, which is ignored
        // here, selects a part of it.
        shape.ImageSize = pixmap.size();
        FDevice.Add(shape);
    }
    void drawImage(const QRectF& r, const QImage& image, const QRectF&, Qt::ImageConversionFlags) override
    {
        TRecordedShape shape = Base(TRecordedShape::Image);
        shape.Rect = FTransform.mapRect(r);
        shape.ImageSize = image.size();
        FDevice.Add(shape);
    }

private:
    // Starts each shape with copies of the current pen, brush and clip, so later state changes
    // leave logged shapes as they were.
    TRecordedShape Base(TRecordedShape::TKind kind) const
    {
        TRecordedShape shape;
        shape.Kind = kind;
        shape.Pen = FPen;
        shape.Brush = FBrush;
        shape.Clipped = FClipped;
        shape.Clip = FClip;
        return shape;
    }

    TRecordingPaintDevice& FDevice;
    QPen FPen;
    QBrush FBrush;
    QFont FFont;
    QTransform FTransform;
    bool FClipped = false;
    QRectF FClip;
};

} // namespace

// The engine's constructor may only store the reference to the device: FShapes is declared after
// FEngine and does not exist yet at that point.
TRecordingPaintDevice::TRecordingPaintDevice(int dpi, QSize size)
    : FDpi(dpi)
    , FSize(size)
    , FEngine(std::make_unique<TRecordingPaintEngine>(*this))
{ }

TRecordingPaintDevice::~TRecordingPaintDevice() = default;

QPaintEngine* TRecordingPaintDevice::paintEngine() const
{
    return FEngine.get();
}

TGraphTextMeasure TRecordingPaintDevice::FixedMetrics()
{
    return [](const QFont& font, const QString& text) {
        const int size = font.pixelSize();
        // Ten characters at 12 pixels measure 66 wide and 12 high, with an ascent of 10 (9.6
        // rounded).
        return TGraphTextMetrics{static_cast<int32_t>(std::lround(text.size() * 0.55 * size)), size,
            static_cast<int32_t>(std::lround(0.8 * size))};
    };
}

std::vector<TRecordedShape> TRecordingPaintDevice::OfKind(TRecordedShape::TKind kind) const
{
    std::vector<TRecordedShape> result;
    for (const TRecordedShape& shape : FShapes)
        if (shape.Kind == kind)
            result.push_back(shape);
    return result;
}

QStringList TRecordingPaintDevice::Texts() const
{
    QStringList texts;
    for (const TRecordedShape& shape : FShapes)
        if (shape.Kind == TRecordedShape::Text)
            texts << shape.String;
    return texts;
}

// The pointer leads into FShapes, so the next logged shape or Clear() can leave it dangling.
const TRecordedShape* TRecordingPaintDevice::FindText(const QString& s) const
{
    for (const TRecordedShape& shape : FShapes)
        if (shape.Kind == TRecordedShape::Text && shape.String == s)
            return &shape;
    return nullptr;
}

int TRecordingPaintDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return FSize.width();
    case PdmHeight:
        return FSize.height();
    case PdmWidthMM:
        // Derived from the pixels so that size and resolution agree: 20000 pixels at 96 dpi are
        // 5292 mm.
        return qRound(FSize.width() * 25.4 / FDpi);
    case PdmHeightMM:
        return qRound(FSize.height() * 25.4 / FDpi);
    case PdmNumColors:
        return 0x7fffffff;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return FDpi;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        // Qt divides this value by the same scale, which yields the ratio 1 reported above.
        return int(QPaintDevice::devicePixelRatioFScale());
    default:
        return 0;
    }
}
