/*
 * Replays drawing done on a paint device onto another painter that is already open. A painter on
 * the device reports state changes to the engine, which only marks them as pending; the next
 * drawing call brings the target up to date and then repeats the call there. The target's
 * transformation and clip are captured when the device is constructed and put back when it is
 * destroyed. The target must therefore stay open for the device's whole life, and painters on the
 * device must end before it goes.
 */
#include "foundation/report/ForwardingPaintDevice.h"

#include <QPainter>

class TForwardingPaintDevice::TEngine final : public QPaintEngine
{
public:
    // Claims all engine features so that QPainter hands its calls over instead of emulating them.
    // The clip path is read in the target's logical coordinates, so it is only valid together with
    // FBase.
    explicit TEngine(QPainter& target)
        : QPaintEngine(QPaintEngine::AllFeatures)
        , FTarget(target)
        , FBase(target.transform())
        , FBaseClipped(target.hasClipping())
        , FBaseClip(FBaseClipped ? target.clipPath() : QPainterPath())
    {
        FTarget.save();
    }

    ~TEngine() override
    {
        // The target's own state, clip included, whatever the forwarding set.
        FTarget.restore();
        // The transformation goes first because FBaseClip is expressed in its coordinates.
        FTarget.setTransform(FBase);
        if (FBaseClipped)
            FTarget.setClipPath(FBaseClip);
        else
            FTarget.setClipping(false);
    }

    TEngine(const TEngine&) = delete;
    TEngine& operator=(const TEngine&) = delete;

    // Nothing to open or close: the target is already active and stays so after a painter on the
    // device ends.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    // Only records what changed, so several state changes between two drawing calls cost one
    // transfer.
    void updateState(const QPaintEngineState& state) override
    {
        const DirtyFlags flags = state.state();
        if (flags & (DirtyClipPath | DirtyClipRegion | DirtyClipEnabled))
            FClipDirty = true;
        if (flags & DirtyTransform)
            FTransformDirty = true;
        // Any change other than clip or transformation marks the whole style, which sync then
        // copies as one block.
        if (flags & ~(DirtyClipPath | DirtyClipRegion | DirtyClipEnabled | DirtyTransform))
            FStyleDirty = true;
    }

    // Like the drawing calls below, syncs first; otherwise the target would draw with the state of
    // an earlier call.
    void drawPath(const QPainterPath& path) override
    {
        sync();
        FTarget.drawPath(path);
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        sync();
        DrawPolygonInMode(FTarget, points, count, mode);
    }
    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override
    {
        sync();
        DrawPolygonInMode(FTarget, points, count, mode);
    }
    void drawRects(const QRectF* rects, int count) override
    {
        sync();
        FTarget.drawRects(rects, count);
    }
    void drawRects(const QRect* rects, int count) override
    {
        sync();
        FTarget.drawRects(rects, count);
    }
    void drawLines(const QLineF* lines, int count) override
    {
        sync();
        FTarget.drawLines(lines, count);
    }
    void drawLines(const QLine* lines, int count) override
    {
        sync();
        FTarget.drawLines(lines, count);
    }
    void drawEllipse(const QRectF& rect) override
    {
        sync();
        FTarget.drawEllipse(rect);
    }
    void drawEllipse(const QRect& rect) override
    {
        sync();
        FTarget.drawEllipse(rect);
    }
    void drawPoints(const QPointF* points, int count) override
    {
        sync();
        FTarget.drawPoints(points, count);
    }
    void drawPoints(const QPoint* points, int count) override
    {
        sync();
        FTarget.drawPoints(points, count);
    }
    void drawPixmap(const QRectF& rect, const QPixmap& pixmap, const QRectF& source) override
    {
        sync();
        FTarget.drawPixmap(rect, pixmap, source);
    }
    void drawTiledPixmap(const QRectF& rect, const QPixmap& pixmap, const QPointF& offset) override
    {
        sync();
        FTarget.drawTiledPixmap(rect, pixmap, offset);
    }
    void drawImage(const QRectF& rect, const QImage& image, const QRectF& source,
        Qt::ImageConversionFlags flags) override
    {
        sync();
        FTarget.drawImage(rect, image, source, flags);
    }
    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        sync();
        FTarget.drawTextItem(at, item);
    }

private:
    // Brings the target up to the state of the painter on the device.
    void sync()
    {
        const QPainter& source = *painter();
        if (FClipDirty) {
            // The clip is rebuilt from the starting one, not added to the current one:
            // intersecting can only narrow, so a clip that the device's painter later widens or
            // drops would otherwise stay in force.
            FTarget.setTransform(FBase);
            if (FBaseClipped)
                FTarget.setClipPath(FBaseClip);
            else
                FTarget.setClipping(false);
            if (source.hasClipping())
                FTarget.setClipPath(source.deviceTransform().map(source.clipPath()),
                    FBaseClipped ? Qt::IntersectClip : Qt::ReplaceClip);
            FClipDirty = false;
            // The target was left on FBase alone, so its transformation must be set again even if
            // the device's painter never changed its own.
            FTransformDirty = true;
        }
        if (FTransformDirty) {
            // The left factor applies first: with a shift of 10 on the device and a base scale of
            // 2, x = 5 goes to 15 and then 30. The reverse order would give 20.
            FTarget.setTransform(source.deviceTransform() * FBase);
            FTransformDirty = false;
        }
        if (FStyleDirty) {
            FTarget.setPen(source.pen());
            FTarget.setBrush(source.brush());
            FTarget.setBrushOrigin(source.brushOrigin());
            FTarget.setFont(source.font());
            FTarget.setBackground(source.background());
            FTarget.setBackgroundMode(source.backgroundMode());
            FTarget.setOpacity(source.opacity());
            FTarget.setCompositionMode(source.compositionMode());
            // setRenderHints only touches the hints it is given, so the old ones are cleared
            // before the source's are switched on.
            FTarget.setRenderHints(FTarget.renderHints(), false);
            FTarget.setRenderHints(source.renderHints());
            FStyleDirty = false;
        }
    }

    QPainter& FTarget;
    QTransform FBase;
    bool FBaseClipped;
    QPainterPath FBaseClip;
    // The three flags start set so that the first drawing call transfers the complete state.
    bool FClipDirty = true;
    bool FTransformDirty = true;
    bool FStyleDirty = true;
};

TForwardingPaintDevice::TForwardingPaintDevice(QPainter& target)
    : FTarget(target)
    , FEngine(std::make_unique<TEngine>(target))
{ }

// Defined here because unique_ptr needs the complete TEngine to delete it, and the header only
// declares that class.
TForwardingPaintDevice::~TForwardingPaintDevice() = default;

QPaintEngine* TForwardingPaintDevice::paintEngine() const
{
    return FEngine.get();
}

int TForwardingPaintDevice::metric(PaintDeviceMetric metric) const
{
    // Size and resolution come from the device beneath the target, so layout computed on this
    // device matches it.
    const QPaintDevice* device = FTarget.device();
    switch (metric) {
    case PdmWidth:
        return device->width();
    case PdmHeight:
        return device->height();
    case PdmWidthMM:
        return device->widthMM();
    case PdmHeightMM:
        return device->heightMM();
    case PdmNumColors:
        return device->colorCount();
    case PdmDepth:
        return device->depth();
    case PdmDpiX:
        return device->logicalDpiX();
    case PdmDpiY:
        return device->logicalDpiY();
    case PdmPhysicalDpiX:
        return device->physicalDpiX();
    case PdmPhysicalDpiY:
        return device->physicalDpiY();
    // The ratio is fixed at 1, whatever the target's device has; the scaled metric below is the
    // same 1 in Qt's fixed-point form.
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    }
    return QPaintDevice::metric(metric);
}

bool TForwardingPaintDevice::beginPainter(QPainter& painter)
{
    if (!painter.begin(this))
        return false;
    // These follow begin because begin resets the painter to defaults. The transformation is left
    // out on purpose: sync already applies FBase, and copying it here would apply it twice.
    painter.setPen(FTarget.pen());
    painter.setBrush(FTarget.brush());
    painter.setBrushOrigin(FTarget.brushOrigin());
    painter.setFont(FTarget.font());
    painter.setBackground(FTarget.background());
    painter.setBackgroundMode(FTarget.backgroundMode());
    painter.setRenderHints(FTarget.renderHints());
    return true;
}
