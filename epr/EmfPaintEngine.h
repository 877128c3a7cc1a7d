#pragma once

#include <QBrush>
#include <QByteArray>
#include <QPaintEngine>
#include <QPen>
#include <QRect>
#include <QTransform>

#include <cstdint>
#include <memory>
#include <optional>

class TEmfRecordWriter;

// Writes what a painter draws as the records of an enhanced metafile (EMF),
// in the pixels of the device painted on, for readers that play metafiles as
// Windows does:
// - the painter's transformation is applied to every coordinate;
// - curves are flattened into polygons, rectangles and ellipses under a
//   transformation without rotation keep their own records;
// - pens and brushes become solid, dashed or hatched GDI objects (a gradient
//   or texture brush its first colour); colours lose their alpha;
// - text is written as UTF-16 with its font's face, height, weight, italic
//   and rotation, each character placed at its advance on this device;
// - opaque images become bitmaps, images with transparency alpha-blended
//   bitmaps;
// - a clip is the bounding rectangle of the clip area, in a saved state of
//   the metafile's device context that a change of clip restores.
class TEmfPaintEngine : public QPaintEngine
{
public:
    TEmfPaintEngine();
    ~TEmfPaintEngine() override;

    bool begin(QPaintDevice* device) override;
    bool end() override;
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState& state) override;

    void drawPath(const QPainterPath& path) override;
    void drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode mode) override;
    void drawRects(const QRectF* rects, int rectCount) override;
    void drawEllipse(const QRectF& rect) override;
    void drawTextItem(const QPointF& origin, const QTextItem& item) override;
    void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) override;
    void drawImage(const QRectF& target, const QImage& image, const QRectF& source,
        Qt::ImageConversionFlags flags) override;

    // The metafile of the last painting, complete once the painter ended.
    const QByteArray& Metafile() const { return FMetafile; }

private:
    // A pen, brush or font of the object table and what the device context
    // has selected in its place.
    struct TObjectSlot
    {
        std::optional<uint32_t> handle;
        QByteArray definition;
        uint32_t selected = 0; // 0: unknown
    };

    bool HasPen() const;
    bool HasBrush() const;
    void UsePen(bool used);
    void UseBrush(bool used);
    void UseFont(const QFont& font, int escapement, double scale);
    void Use(TObjectSlot& slot, uint32_t createType, const QByteArray& definition);
    void UseStock(TObjectSlot& slot, uint32_t stockObject);
    void Select(TObjectSlot& slot, uint32_t object);
    void SetValue(uint32_t type, uint32_t value, std::optional<uint32_t>& current);
    void SelectStockObjects();
    void UpdateClip(const QPaintEngineState& state);
    void ApplyClip(std::optional<QRect> clip);
    void ForgetDeviceContextState();
    // Draws the polygons in device pixels: filled with the brush as one
    // shape under the fill rule, outlined with the pen (closed ones closed).
    void FillPolygons(const std::vector<QPolygon>& polygons, Qt::FillRule rule);
    void StrokePolylines(const std::vector<QPolygon>& polylines);
    void DrawBox(uint32_t type, const QRectF& rect);

    QPaintDevice* FDevice = nullptr;
    std::unique_ptr<TEmfRecordWriter> FOut;
    QByteArray FMetafile;
    QTransform FTransform;
    QPen FPen;
    QBrush FBrush;
    std::optional<QRectF> FClipArea;
    bool FClipEnabled = false;
    std::optional<QRect> FClip;
    TObjectSlot FPenSlot;
    TObjectSlot FBrushSlot;
    TObjectSlot FFontSlot;
    std::optional<uint32_t> FBkMode;
    std::optional<uint32_t> FTextAlign;
    std::optional<uint32_t> FTextColor;
    std::optional<uint32_t> FFillMode;
};
