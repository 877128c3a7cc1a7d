/*
 * Translates QPainter calls into EMF records. begin opens a record writer, updateState stores the
 * transformation, pen, brush and clip, the draw functions write records, and end closes the writer
 * into FMetafile. Shapes are mapped through FTransform and rounded to device pixels here. Pen,
 * brush and font each have a slot with the object last created and the one selected; these and the
 * cached text and fill modes must mirror the state of a device context playing the records, since
 * a record is left out when its value seems already set.
 */
#include "epr/EmfPaintEngine.h"

#include "epr/EmfRecords.h"

#include <QFontMetricsF>
#include <QGradient>
#include <QImage>
#include <QLineF>
#include <QPaintDevice>
#include <QPainterPath>
#include <QPixmap>
#include <QTextItem>

#include <cmath>
#include <vector>

namespace {

// Device context values of the format.
constexpr uint32_t StockObject = 0x80000000;
// Stock objects need no creation or deletion. They are selected with the StockObject bit added, so
// the null pen goes out as 0x80000008.
constexpr uint32_t NullBrush = 5;
constexpr uint32_t NullPen = 8;
constexpr uint32_t DeviceDefaultFont = 14;
constexpr uint32_t Transparent = 1;
constexpr uint32_t BaselineLeft = 24;
constexpr uint32_t Alternate = 1;
constexpr uint32_t Winding = 2;
constexpr uint32_t Compatible = 1;
constexpr uint32_t DefaultCharset = 1;
constexpr uint32_t SourceCopy = 0x00CC0020;
constexpr uint32_t SourceOverWithAlpha = 0x01FF0000; // AC_SRC_OVER, constant alpha 255, AC_SRC_ALPHA
// Counts the closing zero, which leaves 31 characters for the name.
constexpr int FaceNameLength = 32;

constexpr uint32_t SolidBrush = 0;
constexpr uint32_t HatchedBrush = 2;

// Red goes into the lowest byte, the reverse of QRgb: red 255, green 128, blue 0 give 0x000080FF.
// Alpha is lost.
uint32_t ColorRef(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return uint32_t(rgb.red()) | uint32_t(rgb.green()) << 8 | uint32_t(rgb.blue()) << 16;
}

// A gradient is reduced to the colour of its first stop, as the pens and brushes written here have
// a single colour.
QColor BrushColor(const QBrush& brush)
{
    const QGradient* gradient = brush.gradient();
    if (gradient != nullptr && !gradient->stops().isEmpty())
        return gradient->stops().first().second;
    return brush.color();
}

// Combines line style, cap and join into one value: a dashed pen with flat cap and miter join
// gives 0x12201. A custom dash pattern becomes the plain dash. The geometric type is needed for
// width, cap and join to take effect.
uint32_t PenStyle(const QPen& pen)
{
    constexpr uint32_t Geometric = 0x00010000;
    uint32_t style = 0; // solid
    switch (pen.style()) {
    case Qt::DashLine:
    case Qt::CustomDashLine:
        style = 1;
        break;
    case Qt::DotLine:
        style = 2;
        break;
    case Qt::DashDotLine:
        style = 3;
        break;
    case Qt::DashDotDotLine:
        style = 4;
        break;
    default:
        break;
    }
    switch (pen.capStyle()) {
    case Qt::SquareCap:
        style |= 0x100;
        break;
    case Qt::FlatCap:
        style |= 0x200;
        break;
    default:
        break; // round
    }
    switch (pen.joinStyle()) {
    case Qt::BevelJoin:
        style |= 0x1000;
        break;
    case Qt::MiterJoin:
    case Qt::SvgMiterJoin:
        style |= 0x2000;
        break;
    default:
        break; // round
    }
    return style | Geometric;
}

// The hatch of a hatched brush, or none for a brush drawn solid.
std::optional<uint32_t> Hatch(Qt::BrushStyle style)
{
    switch (style) {
    case Qt::HorPattern:
        return 0;
    case Qt::VerPattern:
        return 1;
    case Qt::FDiagPattern:
        return 2;
    case Qt::BDiagPattern:
        return 3;
    case Qt::CrossPattern:
        return 4;
    case Qt::DiagCrossPattern:
        return 5;
    default:
        return std::nullopt;
    }
}

// How much the transformation enlarges a length.
double LengthScale(const QTransform& transform)
{
    // The square root of the area factor: scaling by 2 and 8 gives 4, a pure rotation 1. The
    // absolute value is there for mirroring, whose determinant is negative.
    return std::sqrt(std::abs(transform.determinant()));
}

QPolygon Rounded(const QPolygonF& polygon)
{
    QPolygon points;
    points.reserve(polygon.size());
    for (const QPointF& point : polygon)
        points.append(QPoint(qRound(point.x()), qRound(point.y())));
    return points;
}

// Looks at the pixels when there is an alpha channel, because an image may have one and still be
// fully opaque; drawImage can then write it without blending.
bool Opaque(const QImage& image)
{
    if (!image.hasAlphaChannel())
        return true;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return false;
    }
    return true;
}

// A bitmap info header and the rows bottom-up, 32 bits a pixel (blue, green,
// red and alpha or unused).
void AppendBitmapHeader(TEmfRecordBody& body, const QImage& image)
{
    constexpr int32_t PixelsPerMetre = 3780; // 96 per inch
    // The fields up to the end add up to these 40 bytes, the size drawImage counts on for its
    // offsets. The positive height declares the rows bottom-up, the order AppendBitmapRows writes.
    body.u32(40);
    body.i32(image.width());
    body.i32(image.height());
    body.u16(1);
    body.u16(32);
    body.u32(0); // uncompressed
    body.u32(uint32_t(image.width()) * uint32_t(image.height()) * 4);
    body.i32(PixelsPerMetre);
    body.i32(PixelsPerMetre);
    body.u32(0);
    body.u32(0);
}

// Reads the scan lines as QRgb, so the image must already be in a 32-bit format; such rows need no
// padding.
void AppendBitmapRows(TEmfRecordBody& body, const QImage& image)
{
    for (int y = image.height() - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            body.u32(line[x]);
    }
}

// Rounds the edges and not the size, so that adjoining targets meet without gap or overlap. From
// 0.4 to 10.6 gives pixels 0 to 10; the - 1 is there because QRect's corners are inclusive. From
// 0.6 to 1.4 both edges round to 1 and the result is empty.
QRect DeviceRect(const QRectF& rect)
{
    const int left = qRound(rect.left());
    const int top = qRound(rect.top());
    return QRect(QPoint(left, top), QPoint(qRound(rect.right()) - 1, qRound(rect.bottom()) - 1));
}

} // namespace

// Claiming all features makes QPainter pass its drawing on as it is instead of emulating parts of
// it; the functions below reduce what they cannot express.
TEmfPaintEngine::TEmfPaintEngine()
    : QPaintEngine(QPaintEngine::AllFeatures)
{ }

TEmfPaintEngine::~TEmfPaintEngine() = default;

bool TEmfPaintEngine::begin(QPaintDevice* device)
{
    FDevice = device;
    FOut =
        std::make_unique<TEmfRecordWriter>(QSize(device->width(), device->height()), device->logicalDpiY());
    FMetafile.clear();
    FTransform = QTransform();
    FPen = QPen();
    FBrush = QBrush();
    FClipArea.reset();
    FClipEnabled = false;
    FClip.reset();
    // Handles belong to the writer of one painting, so those of an earlier one must not carry
    // over.
    FPenSlot = {};
    FBrushSlot = {};
    FFontSlot = {};
    ForgetDeviceContextState();
    // The format's default background mode is opaque, which would paint a box behind text and fill
    // the gaps of hatches.
    TEmfRecordBody mode;
    mode.u32(Transparent);
    FOut->Append(EmfRecordType::SetBkMode, mode);
    FBkMode = Transparent;
    setActive(true);
    return true;
}

bool TEmfPaintEngine::end()
{
    // Ending the clip first balances the open SaveDC. Stock objects are then selected, since an
    // object should not be deleted while it is selected.
    ApplyClip(std::nullopt);
    SelectStockObjects();
    for (TObjectSlot* slot : {&FPenSlot, &FBrushSlot, &FFontSlot})
        if (slot->handle) {
            TEmfRecordBody body;
            body.u32(*slot->handle);
            FOut->Append(EmfRecordType::DeleteObject, body);
            FOut->FreeHandle(*slot->handle);
            slot->handle.reset();
        }
    FMetafile = FOut->Finish();
    FOut.reset();
    setActive(false);
    return true;
}

void TEmfPaintEngine::updateState(const QPaintEngineState& state)
{
    const DirtyFlags dirty = state.state();
    // The transformation is taken over first because UpdateClip maps the clip with it, and both
    // may change in one call.
    if (dirty & DirtyTransform)
        FTransform = state.transform();
    if (dirty & DirtyPen)
        FPen = state.pen();
    if (dirty & DirtyBrush)
        FBrush = state.brush();
    if (dirty & (DirtyClipPath | DirtyClipRegion | DirtyClipEnabled))
        UpdateClip(state);
}

// Keeps the clip in device coordinates, so a later change of transformation does not move it. Only
// the bounding rectangle survives: a circular clip path clips to its square. When merely the
// enabled flag changes, area stays empty and FClipArea is kept for the next time clipping is
// switched on.
void TEmfPaintEngine::UpdateClip(const QPaintEngineState& state)
{
    const DirtyFlags dirty = state.state();
    std::optional<QRectF> area;
    if (dirty & DirtyClipPath)
        area = FTransform.map(state.clipPath()).boundingRect();
    else if (dirty & DirtyClipRegion)
        area = FTransform.mapRect(QRectF(state.clipRegion().boundingRect()));
    if (area) {
        switch (state.clipOperation()) {
        case Qt::NoClip:
            FClipArea.reset();
            break;
        case Qt::ReplaceClip:
            FClipArea = area;
            break;
        case Qt::IntersectClip:
            // Without an earlier area there is nothing to intersect with, so the new one is taken
            // whole.
            FClipArea = FClipArea ? FClipArea->intersected(*area) : *area;
            break;
        }
    }
    FClipEnabled = state.isClipEnabled() && FClipArea.has_value();
    ApplyClip(FClipEnabled ? std::optional<QRect>(FClipArea->toAlignedRect()) : std::nullopt);
}

// Objects of ours are never selected when the state is saved, so the state a
// restore brings back names only stock objects, and ours can be deleted.
void TEmfPaintEngine::ApplyClip(std::optional<QRect> clip)
{
    // The intersect record can only shrink a clip, so a changed one is made by restoring the
    // unclipped state and saving it again. That keeps at most one saved state open, which FClip
    // tells.
    if (clip == FClip)
        return;
    if (FClip) {
        TEmfRecordBody restore;
        restore.i32(-1);
        FOut->Append(EmfRecordType::RestoreDC, restore);
        // The restore brings back the selections and modes of the time of the save, so the cached
        // ones no longer hold.
        ForgetDeviceContextState();
    }
    if (clip) {
        SelectStockObjects();
        FOut->Append(EmfRecordType::SaveDC);
        TEmfRecordBody rect;
        // The record's right and bottom edges are exclusive, hence left plus width.
        rect.rect(clip->left(), clip->top(), clip->left() + clip->width(), clip->top() + clip->height());
        FOut->Append(EmfRecordType::IntersectClipRect, rect);
    }
    FClip = clip;
}

void TEmfPaintEngine::ForgetDeviceContextState()
{
    // 0 stands for an unknown selection, and an empty optional for an unknown mode, so the next
    // use of each writes its record.
    FPenSlot.selected = 0;
    FBrushSlot.selected = 0;
    FFontSlot.selected = 0;
    FBkMode.reset();
    FTextAlign.reset();
    FTextColor.reset();
    FFillMode.reset();
}

void TEmfPaintEngine::SelectStockObjects()
{
    UseStock(FPenSlot, NullPen);
    UseStock(FBrushSlot, NullBrush);
    UseStock(FFontSlot, DeviceDefaultFont);
}

// A fully transparent pen counts as none. Partial transparency cannot be kept by ColorRef and is
// drawn at full strength.
bool TEmfPaintEngine::HasPen() const
{
    return FPen.style() != Qt::NoPen && BrushColor(FPen.brush()).alpha() != 0;
}

bool TEmfPaintEngine::HasBrush() const
{
    return FBrush.style() != Qt::NoBrush && BrushColor(FBrush).alpha() != 0;
}

void TEmfPaintEngine::UsePen(bool used)
{
    if (!used || !HasPen()) {
        UseStock(FPenSlot, NullPen);
        return;
    }
    // A cosmetic pen keeps its width at any scale; others grow with the transformation, so width 2
    // at scale 3 gives 6. The written width is at least 1: width 2 at scale 0.1 would otherwise
    // round to 0.
    const double width =
        FPen.isCosmetic() ? std::max(FPen.widthF(), 1.0) : FPen.widthF() * LengthScale(FTransform);
    TEmfRecordBody pen;
    pen.u32(0); // no bitmap
    pen.u32(0);
    pen.u32(0);
    pen.u32(0);
    pen.u32(PenStyle(FPen));
    pen.u32(uint32_t(std::max(1L, std::lround(width))));
    pen.u32(SolidBrush);
    pen.u32(ColorRef(BrushColor(FPen.brush())));
    pen.u32(0); // no hatch
    pen.u32(0); // no style entries
    Use(FPenSlot, uint32_t(EmfRecordType::ExtCreatePen), pen.Bytes());
}

// Patterns without a hatch of their own, such as the dense ones and textures, are filled solid in
// the brush's colour.
void TEmfPaintEngine::UseBrush(bool used)
{
    if (!used || !HasBrush()) {
        UseStock(FBrushSlot, NullBrush);
        return;
    }
    const std::optional<uint32_t> hatch = Hatch(FBrush.style());
    TEmfRecordBody brush;
    brush.u32(hatch ? HatchedBrush : SolidBrush);
    brush.u32(ColorRef(BrushColor(FBrush)));
    brush.u32(hatch.value_or(0));
    Use(FBrushSlot, uint32_t(EmfRecordType::CreateBrushIndirect), brush.Bytes());
}

void TEmfPaintEngine::UseFont(const QFont& font, int escapement, double scale)
{
    // pixelSize() is not positive for a font set in points, so its size is converted: 12 points at
    // 96 dpi make 16 pixels. The height is written negative, which asks for the character height
    // and not the cell height; at scale 1.5 it is -24.
    const double pixels =
        font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * FDevice->logicalDpiY() / 72.0;
    TEmfRecordBody logFont;
    logFont.i32(-int32_t(std::lround(pixels * scale)));
    logFont.i32(0);
    logFont.i32(escapement);
    logFont.i32(escapement);
    logFont.i32(font.weight());
    logFont.u8(font.italic() ? 1 : 0);
    logFont.u8(font.underline() ? 1 : 0);
    logFont.u8(font.strikeOut() ? 1 : 0);
    logFont.u8(DefaultCharset);
    logFont.u8(0); // default precision and quality, any pitch and family
    logFont.u8(0);
    logFont.u8(0);
    logFont.u8(0);
    // Cut to leave room for a closing zero; the loop pads the name to its fixed length, so that
    // the definition has the same size for all fonts.
    const QString face = font.family().left(FaceNameLength - 1);
    for (int i = 0; i < FaceNameLength; ++i)
        logFont.u16(i < face.size() ? face.at(i).unicode() : 0);
    Use(FFontSlot, uint32_t(EmfRecordType::ExtCreateFontIndirectW), logFont.Bytes());
}

// Selects an object of the definition, creating it unless the slot holds one
// alike; the one it replaces is deleted once no longer selected.
void TEmfPaintEngine::Use(TObjectSlot& slot, uint32_t createType, const QByteArray& definition)
{
    // The definition's bytes are the key: equal bytes mean an equal object, and at most a
    // selection is written.
    if (slot.handle && slot.definition == definition) {
        Select(slot, *slot.handle);
        return;
    }
    // The new object is created and selected while the old one still exists, so the old handle is
    // not yet free and the two numbers differ.
    const uint32_t handle = FOut->NewHandle();
    TEmfRecordBody create;
    create.u32(handle);
    create.bytes(definition);
    FOut->Append(EmfRecordType(createType), create);
    Select(slot, handle);
    if (slot.handle) {
        TEmfRecordBody remove;
        remove.u32(*slot.handle);
        FOut->Append(EmfRecordType::DeleteObject, remove);
        FOut->FreeHandle(*slot.handle);
    }
    slot.handle = handle;
    slot.definition = definition;
}

void TEmfPaintEngine::UseStock(TObjectSlot& slot, uint32_t stockObject)
{
    Select(slot, StockObject | stockObject);
}

void TEmfPaintEngine::Select(TObjectSlot& slot, uint32_t object)
{
    if (slot.selected == object)
        return;
    TEmfRecordBody body;
    body.u32(object);
    FOut->Append(EmfRecordType::SelectObject, body);
    slot.selected = object;
}

// Writes a mode record only on a change. After ForgetDeviceContextState current is empty and
// equals no value, so the record is written.
void TEmfPaintEngine::SetValue(uint32_t type, uint32_t value, std::optional<uint32_t>& current)
{
    if (current == value)
        return;
    TEmfRecordBody body;
    body.u32(value);
    FOut->Append(EmfRecordType(type), body);
    current = value;
}

void TEmfPaintEngine::FillPolygons(const std::vector<QPolygon>& polygons, Qt::FillRule rule)
{
    std::vector<QPolygon> shapes;
    // Fewer than three points enclose no area.
    for (const QPolygon& polygon : polygons)
        if (polygon.size() >= 3)
            shapes.push_back(polygon);
    if (shapes.empty() || !HasBrush())
        return;
    // Fills without a pen, because the polygon record would also draw a closing line on open
    // subpaths; the outline is left to StrokePolylines.
    UsePen(false);
    UseBrush(true);
    SetValue(
        uint32_t(EmfRecordType::SetPolyFillMode), rule == Qt::WindingFill ? Winding : Alternate, FFillMode);
    // Several subpaths go into one record so that the fill rule works across them; filled one by
    // one, the hole of a ring would be painted over.
    if (shapes.size() == 1)
        FOut->AppendPoints(EmfRecordType::Polygon16, EmfRecordType::Polygon, shapes.front());
    else
        FOut->AppendPolyPolygon(shapes);
}

void TEmfPaintEngine::StrokePolylines(const std::vector<QPolygon>& polylines)
{
    if (!HasPen())
        return;
    for (const QPolygon& line : polylines) {
        if (line.size() < 2)
            continue;
        // Repeating these for each line costs nothing, since an unchanged selection writes no
        // record.
        UsePen(true);
        UseBrush(false);
        FOut->AppendPoints(EmfRecordType::Polyline16, EmfRecordType::Polyline, line);
    }
}

void TEmfPaintEngine::drawPath(const QPainterPath& path)
{
    std::vector<QPolygon> polygons;
    // Curves are flattened after the transformation, so their smoothness suits the final size. The
    // fill comes before the stroke to keep the outline on top.
    for (const QPolygonF& polygon : path.toSubpathPolygons(FTransform))
        polygons.push_back(Rounded(polygon));
    FillPolygons(polygons, path.fillRule());
    StrokePolylines(polygons);
}

void TEmfPaintEngine::drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode mode)
{
    const QPolygon polygon = Rounded(FTransform.map(QPolygonF(QList<QPointF>(points, points + pointCount))));
    if (mode == PolylineMode) {
        StrokePolylines({polygon});
        return;
    }
    // Unlike drawPath, one record here both fills and outlines, as the polygon is closed in any
    // case. Two points pass, for they still show as a line.
    if (polygon.size() < 2 || (!HasPen() && !HasBrush()))
        return;
    UsePen(true);
    UseBrush(true);
    SetValue(uint32_t(EmfRecordType::SetPolyFillMode), mode == WindingMode ? Winding : Alternate, FFillMode);
    FOut->AppendPoints(EmfRecordType::Polygon16, EmfRecordType::Polygon, polygon);
}

// A rectangle or an ellipse keeps its own record while the transformation
// neither rotates nor shears it. The box reaches one pixel beyond the
// rectangle's right and bottom, as a pen's outline does in Qt.
void TEmfPaintEngine::DrawBox(uint32_t type, const QRectF& rect)
{
    if (!HasPen() && !HasBrush())
        return;
    // Exact only without rotation or shear, which both callers check. A rectangle at 10, 20 of
    // size 30 by 40 is written as 10, 20, 41, 61.
    const QRectF mapped = FTransform.mapRect(rect);
    UsePen(true);
    UseBrush(true);
    TEmfRecordBody box;
    box.rect(
        qRound(mapped.left()), qRound(mapped.top()), qRound(mapped.right()) + 1, qRound(mapped.bottom()) + 1);
    FOut->Append(EmfRecordType(type), box);
}

void TEmfPaintEngine::drawRects(const QRectF* rects, int rectCount)
{
    for (int i = 0; i < rectCount; ++i) {
        // isRotating() is also true for shear. The mapped shape then no longer has sides or axes
        // parallel to the page, so it is drawn as a path.
        if (FTransform.isRotating()) {
            QPainterPath path;
            path.addRect(rects[i]);
            drawPath(path);
        } else {
            DrawBox(uint32_t(EmfRecordType::Rectangle), rects[i]);
        }
    }
}

void TEmfPaintEngine::drawEllipse(const QRectF& rect)
{
    if (FTransform.isRotating()) {
        QPainterPath path;
        path.addEllipse(rect);
        drawPath(path);
    } else {
        DrawBox(uint32_t(EmfRecordType::Ellipse), rect);
    }
}

void TEmfPaintEngine::drawTextItem(const QPointF& origin, const QTextItem& item)
{
    const QString text = item.text();
    // Text takes its colour from the pen, so without a visible pen there is nothing to draw.
    if (text.isEmpty() || !HasPen())
        return;
    const QFont font = item.font();
    const double scale = LengthScale(FTransform);
    // The direction of the mapped x axis, counter-clockwise in degrees; the font takes tenths. A
    // quarter turn clockwise gives 270 and so 2700, and the remainder turns 359.97, which rounds
    // to 3600, back into 0.
    const double angle = QLineF(FTransform.map(QPointF(0, 0)), FTransform.map(QPointF(1, 0))).angle();
    const int escapement = int(std::lround(angle * 10)) % 3600;
    UseFont(font, escapement, scale);
    SetValue(uint32_t(EmfRecordType::SetBkMode), Transparent, FBkMode);
    // Makes the reference point the left end of the baseline, which is what Qt's origin means.
    SetValue(uint32_t(EmfRecordType::SetTextAlign), BaselineLeft, FTextAlign);
    SetValue(uint32_t(EmfRecordType::SetTextColor), ColorRef(BrushColor(FPen.brush())), FTextColor);

    const QPointF reference = FTransform.map(origin);
    const QRect bounds = FTransform
                             .mapRect(QRectF(origin.x(), origin.y() - item.ascent(), item.width(),
                                 item.ascent() + item.descent()))
                             .toAlignedRect();
    // Each character at its place along the line on this device; a
    // surrogate pair's advance goes with its first half.
    const QFontMetricsF metrics(font, FDevice);
    std::vector<int32_t> advances;
    advances.reserve(size_t(text.size()));
    long placed = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size();
        // Each advance is the difference of two rounded end positions, so rounding errors do not
        // add up: characters 5.4 wide end at 5, 11 and 16, giving advances 5, 6, 5. One entry is
        // needed per UTF-16 unit, hence the 0 for a pair's second half.
        const long end = std::lround(metrics.horizontalAdvance(text.left(i + (pair ? 2 : 1))) * scale);
        advances.push_back(int32_t(end - placed));
        placed = end;
        if (pair) {
            advances.push_back(0);
            ++i;
        }
    }

    // Offsets count from the start of the record: its type and size take 8 bytes and the fields
    // before the text 68.
    constexpr uint32_t StringOffset = 76;
    // The text is padded to a multiple of four, and the advances follow it: 3 characters take 6
    // bytes, padded to 8, which puts the advances at 84.
    const uint32_t stringBytes = uint32_t((text.size() * 2 + 3) / 4 * 4);
    TEmfRecordBody body;
    body.bounds(bounds);
    body.u32(Compatible);
    // Hundredths of a millimetre per pixel, about 26.46 at 96 dpi.
    body.f32(float(2540.0 / FDevice->logicalDpiX()));
    body.f32(float(2540.0 / FDevice->logicalDpiY()));
    body.i32(qRound(reference.x()));
    body.i32(qRound(reference.y()));
    body.u32(uint32_t(text.size()));
    body.u32(StringOffset);
    body.u32(0); // no options
    body.bounds(bounds);
    body.u32(StringOffset + stringBytes);
    body.utf16(text);
    for (const int32_t advance : advances)
        body.i32(advance);
    FOut->Append(EmfRecordType::ExtTextOutW, body);
}

void TEmfPaintEngine::drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source)
{
    drawImage(target, pixmap.toImage(), source, Qt::AutoColor);
}

void TEmfPaintEngine::drawImage(
    const QRectF& target, const QImage& image, const QRectF& source, Qt::ImageConversionFlags flags)
{
    // A source reaching beyond the image is cut to it; nothing is written when no pixel remains on
    // either side.
    const QRect part = source.toAlignedRect() & image.rect();
    const QRect dest = DeviceRect(FTransform.mapRect(target));
    if (part.isEmpty() || dest.isEmpty())
        return;
    const QImage piece = image.copy(part);
    // Opaque pieces are copied plainly. Others are blended, and that record expects colours
    // already multiplied by their alpha, hence the premultiplied format.
    const bool opaque = Opaque(piece);
    const QImage pixels =
        piece.convertToFormat(opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied, flags);
    const uint32_t bitsSize = uint32_t(pixels.width()) * uint32_t(pixels.height()) * 4;
    TEmfRecordBody body;
    body.bounds(dest);
    if (opaque) {
        // The size of the fixed part with the record's type and size. The 40-byte bitmap header
        // follows it and the pixels start at 120; a field added or dropped below must change this
        // number.
        constexpr uint32_t HeaderSize = 80;
        body.i32(dest.left());
        body.i32(dest.top());
        body.i32(0);
        body.i32(0);
        body.i32(pixels.width());
        body.i32(pixels.height());
        body.u32(HeaderSize);
        body.u32(40);
        body.u32(HeaderSize + 40);
        body.u32(bitsSize);
        body.u32(0); // colours in the bitmap
        body.u32(SourceCopy);
        body.i32(dest.width());
        body.i32(dest.height());
    } else {
        // The blending record has a longer fixed part, so its pixels start at 148.
        constexpr uint32_t HeaderSize = 108;
        body.i32(dest.left());
        body.i32(dest.top());
        body.i32(dest.width());
        body.i32(dest.height());
        body.u32(SourceOverWithAlpha);
        body.i32(0);
        body.i32(0);
        // The identity transformation: the source is taken unturned and unscaled.
        for (const float element : {1.0F, 0.0F, 0.0F, 1.0F, 0.0F, 0.0F})
            body.f32(element);
        body.u32(0); // no background colour
        body.u32(0); // colours in the bitmap
        body.u32(HeaderSize);
        body.u32(40);
        body.u32(HeaderSize + 40);
        body.u32(bitsSize);
        body.i32(pixels.width());
        body.i32(pixels.height());
    }
    // The header and then the rows must come directly after the fixed part, where the offsets
    // written above place them.
    AppendBitmapHeader(body, pixels);
    AppendBitmapRows(body, pixels);
    FOut->Append(opaque ? EmfRecordType::StretchDIBits : EmfRecordType::AlphaBlend, body);
}
