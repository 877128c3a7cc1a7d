/*
 * Splits the drawing of one painter into small pictures by means of a paint engine that passes
 * what it is told to an inner painter, FPainter, open on one piece at a time. State changes are
 * kept in FState and FClips and, while a piece is open, handed on to it as well. Each drawing call
 * first estimates the rectangle it may ink; Ink then lets it join the open piece or starts a new
 * one, which ForceState primes from the kept state. Finished pieces wait in FPieces and reach the
 * report picture only when the outer painter ends.
 */
#include "foundation/report/PiecewiseRecording.h"

#include "foundation/report/ForwardingPaintDevice.h"
#include "foundation/report/ReferenceDevice.h"
#include "foundation/report/ReportPicture.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// Room kept round what a call inks: antialiasing and rounding reach a pixel
// or two beyond the geometry.
constexpr int InkMargin = 2;

// A single point gives a rectangle without size; Bounds widens it afterwards by at least
// InkMargin, so it still counts as inked.
template <class Point> QRectF PointsBounds(const Point* points, int count)
{
    QPolygonF polygon;
    polygon.reserve(count);
    for (int i = 0; i < count; ++i)
        polygon << QPointF(points[i]);
    return polygon.boundingRect();
}

// Lines may run right to left or upwards, hence normalized(). A union ignores a null rectangle, so
// the extra 1e-3 keeps a line whose two ends coincide from dropping out of the bounds.
template <class Line> QRectF LinesBounds(const Line* lines, int count)
{
    QRectF bounds;
    for (int i = 0; i < count; ++i)
        bounds |=
            QRectF(QPointF(lines[i].p1()), QPointF(lines[i].p2())).normalized().adjusted(0, 0, 1e-3, 1e-3);
    return bounds;
}

// Widened by 1e-3 for the same reason as lines: a rectangle of no width and height would otherwise
// vanish from the union.
template <class Rect> QRectF RectsBounds(const Rect* rects, int count)
{
    QRectF bounds;
    for (int i = 0; i < count; ++i)
        bounds |= QRectF(rects[i]).normalized().adjusted(0, 0, 1e-3, 1e-3);
    return bounds;
}

} // namespace

class TPiecewiseRecording::TEngine final : public QPaintEngine
{
public:
    // Claiming all features keeps QPainter from emulating operations, so calls arrive as they were
    // made, with the transform told separately through updateState. At 96 dpi a piece may grow to
    // 96 by 384 pixels.
    explicit TEngine(TVaskReportPicture& picture)
        : QPaintEngine(QPaintEngine::AllFeatures)
        , FPicture(picture)
        , FMaxWidth(picture.logicalDpiX())
        , FMaxHeight(4 * picture.logicalDpiY())
    { }

    TEngine(const TEngine&) = delete;
    TEngine& operator=(const TEngine&) = delete;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override
    {
        // The last piece is still open here and must be closed before the hand-over, or it would
        // be missing. Pieces are added in drawing order because later ones lie over earlier ones.
        EndPiece();
        for (const TPiece& piece : FPieces)
            FPicture.addPiece(piece.Picture, piece.Bounds);
        FPieces.clear();
        return true;
    }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& state) override
    {
        const DirtyFlags flags = state.state();
        // Kept first, because Apply reads most values back from FState. With no piece open the
        // change is only remembered, and ForceState sets it when the next piece starts.
        Keep(state, flags);
        FSet |= flags;
        if (FPiece)
            Apply(state, flags);
    }

    void drawPath(const QPainterPath& path) override
    {
        // A Bézier curve stays inside the hull of its control points, so their rectangle is a
        // sufficient bound and cheaper than the exact one.
        Draw(Bounds(path.controlPointRect(), true), [&] { FPainter.drawPath(path); });
    }
    template <typename Point> void Polygon(const Point* points, int count, PolygonDrawMode mode)
    {
        Draw(Bounds(PointsBounds(points, count), true),
            [&] { DrawPolygonInMode(FPainter, points, count, mode); });
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        Polygon(points, count, mode);
    }
    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override
    {
        Polygon(points, count, mode);
    }
    void drawRects(const QRectF* rects, int count) override
    {
        Draw(Bounds(RectsBounds(rects, count), true), [&] { FPainter.drawRects(rects, count); });
    }
    void drawRects(const QRect* rects, int count) override
    {
        Draw(Bounds(RectsBounds(rects, count), true), [&] { FPainter.drawRects(rects, count); });
    }
    void drawLines(const QLineF* lines, int count) override
    {
        Draw(Bounds(LinesBounds(lines, count), true), [&] { FPainter.drawLines(lines, count); });
    }
    void drawLines(const QLine* lines, int count) override
    {
        Draw(Bounds(LinesBounds(lines, count), true), [&] { FPainter.drawLines(lines, count); });
    }
    void drawEllipse(const QRectF& rect) override
    {
        Draw(Bounds(rect, true), [&] { FPainter.drawEllipse(rect); });
    }
    void drawEllipse(const QRect& rect) override
    {
        Draw(Bounds(QRectF(rect), true), [&] { FPainter.drawEllipse(rect); });
    }
    void drawPoints(const QPointF* points, int count) override
    {
        Draw(Bounds(PointsBounds(points, count), true), [&] { FPainter.drawPoints(points, count); });
    }
    void drawPoints(const QPoint* points, int count) override
    {
        Draw(Bounds(PointsBounds(points, count), true), [&] { FPainter.drawPoints(points, count); });
    }
    void drawPixmap(const QRectF& rect, const QPixmap& pixmap, const QRectF& source) override
    {
        // Pixmaps and images are not outlined by the pen, so only the fixed margin is added.
        Draw(Bounds(rect, false), [&] { FPainter.drawPixmap(rect, pixmap, source); });
    }
    void drawTiledPixmap(const QRectF& rect, const QPixmap& pixmap, const QPointF& offset) override
    {
        Draw(Bounds(rect, false), [&] { FPainter.drawTiledPixmap(rect, pixmap, offset); });
    }
    void drawImage(const QRectF& rect, const QImage& image, const QRectF& source,
        Qt::ImageConversionFlags flags) override
    {
        Draw(Bounds(rect, false), [&] { FPainter.drawImage(rect, image, source, flags); });
    }
    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        // With ascent 10, descent 3 and width 50 at (100, 100), height is 13 and the reach runs
        // from 87 to 163 across and from 83.5 to 109.5 down.
        const qreal height = item.ascent() + item.descent();
        // Glyphs may reach beyond their advance and their line.
        const QRectF reach(
            at.x() - height, at.y() - item.ascent() - height / 2, item.width() + 2 * height, 2 * height);
        Draw(Bounds(reach, false), [&] { FPainter.drawTextItem(at, item); });
    }

private:
    // What the painter on the device has set, as the engine was told.
    struct TState
    {
        // Bounds maps every call through this, so it has to be current even while no piece is
        // open.
        QTransform Transform;
        QPen Pen;
        QBrush Brush;
        QPointF BrushOrigin;
        QFont Font;
        QBrush Background;
        Qt::BGMode BackgroundMode = Qt::TransparentMode;
        QPainter::RenderHints Hints;
        QPainter::CompositionMode Composition = QPainter::CompositionMode_SourceOver;
        qreal Opacity = 1;
        bool ClipEnabled = false;
    };
    // A clip set since the last clip that replaced the ones before it.
    struct TClip
    {
        // The transform in force when the clip was set. The region or path is in its coordinates,
        // so replaying the clip needs this transform set first.
        QTransform Transform;
        Qt::ClipOperation Operation;
        // Without a value when the clip was given as a path, which Path then holds.
        std::optional<QRegion> Region;
        QPainterPath Path;
    };
    struct TPiece
    {
        std::shared_ptr<TVaskReportPicture> Picture;
        // In pixels of the whole picture: the union of the rectangles its calls may ink.
        QRect Bounds;
    };

    void Keep(const QPaintEngineState& state, DirtyFlags flags)
    {
        // The transform must be taken before the clips, which store FState.Transform as their own.
        if (flags & DirtyTransform)
            FState.Transform = state.transform();
        if (flags & (DirtyClipRegion | DirtyClipPath)) {
            // Only the clips that still matter are kept. After replace A, intersect B, replace C
            // the list holds C alone; a further intersect D makes it C, D. NoClip leaves it empty.
            const Qt::ClipOperation operation = state.clipOperation();
            if (operation == Qt::ReplaceClip || operation == Qt::NoClip)
                FClips.clear();
            if (operation != Qt::NoClip) {
                if (flags & DirtyClipRegion)
                    FClips.push_back({FState.Transform, operation, state.clipRegion(), {}});
                else
                    FClips.push_back({FState.Transform, operation, std::nullopt, state.clipPath()});
            }
        }
        if (flags & DirtyClipEnabled)
            FState.ClipEnabled = state.isClipEnabled();
        if (flags & DirtyPen)
            FState.Pen = state.pen();
        if (flags & DirtyBrush)
            FState.Brush = state.brush();
        if (flags & DirtyBrushOrigin)
            FState.BrushOrigin = state.brushOrigin();
        if (flags & DirtyFont)
            FState.Font = state.font();
        if (flags & DirtyBackground)
            FState.Background = state.backgroundBrush();
        if (flags & DirtyBackgroundMode)
            FState.BackgroundMode = state.backgroundMode();
        if (flags & DirtyHints)
            FState.Hints = state.renderHints();
        if (flags & DirtyCompositionMode)
            FState.Composition = state.compositionMode();
        if (flags & DirtyOpacity)
            FState.Opacity = state.opacity();
    }

    // Hands the change on to the painter on the piece, which records it as
    // a painter on the picture would have.
    void Apply(const QPaintEngineState& state, DirtyFlags flags)
    {
        // The transform goes before the clip, since the piece's painter reads clip coordinates in
        // the transform it has at that moment.
        if (flags & DirtyTransform)
            FPainter.setTransform(FState.Transform);
        if (flags & DirtyClipRegion)
            FPainter.setClipRegion(state.clipRegion(), state.clipOperation());
        if (flags & DirtyClipPath)
            FPainter.setClipPath(state.clipPath(), state.clipOperation());
        if (flags & DirtyClipEnabled)
            FPainter.setClipping(FState.ClipEnabled);
        ApplyStyle(flags);
    }

    void ApplyStyle(DirtyFlags flags)
    {
        if (flags & DirtyPen)
            FPainter.setPen(FState.Pen);
        if (flags & DirtyBrush)
            FPainter.setBrush(FState.Brush);
        if (flags & DirtyBrushOrigin)
            FPainter.setBrushOrigin(FState.BrushOrigin);
        if (flags & DirtyFont)
            FPainter.setFont(FState.Font);
        if (flags & DirtyBackground)
            FPainter.setBackground(FState.Background);
        if (flags & DirtyBackgroundMode)
            FPainter.setBackgroundMode(FState.BackgroundMode);
        if (flags & DirtyHints) {
            // setRenderHints only switches the given hints on, so all current ones are switched
            // off first; otherwise a hint the outer painter has dropped would stay on in the
            // piece.
            FPainter.setRenderHints(FPainter.renderHints(), false);
            FPainter.setRenderHints(FState.Hints);
        }
        if (flags & DirtyCompositionMode)
            FPainter.setCompositionMode(FState.Composition);
        if (flags & DirtyOpacity)
            FPainter.setOpacity(FState.Opacity);
    }

    // A new piece begins with everything the painter has set so far, set
    // again so that the piece records it even where it equals a fresh
    // painter's: played alone, the piece draws as the drawing did at this
    // point. What was never set stays the player's, as in one recording.
    void ForceState()
    {
        // Each property is first given a value that differs from the kept one, so that setting the
        // kept one is a real change. A kept NoPen is preceded by a black pen, any other pen by
        // NoPen. Nothing is drawn in between, so the contrast value never shows.
        if (FSet & DirtyPen)
            FPainter.setPen(FState.Pen.style() == Qt::NoPen ? QPen(Qt::black) : QPen(Qt::NoPen));
        if (FSet & DirtyBrush)
            FPainter.setBrush(FState.Brush.style() == Qt::NoBrush ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
        if (FSet & DirtyBrushOrigin)
            FPainter.setBrushOrigin(FState.BrushOrigin + QPointF(1, 1));
        if (FSet & DirtyBackground)
            FPainter.setBackground(
                FState.Background.style() == Qt::NoBrush ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
        if (FSet & DirtyBackgroundMode)
            FPainter.setBackgroundMode(
                FState.BackgroundMode == Qt::OpaqueMode ? Qt::TransparentMode : Qt::OpaqueMode);
        if (FSet & DirtyHints)
            FPainter.setRenderHint(QPainter::Antialiasing, !FState.Hints.testFlag(QPainter::Antialiasing));
        if (FSet & DirtyCompositionMode)
            FPainter.setCompositionMode(FState.Composition == QPainter::CompositionMode_SourceOver
                    ? QPainter::CompositionMode_Source
                    : QPainter::CompositionMode_SourceOver);
        // An opacity of 1 is preceded by 0.5, and any other value by 1.
        if (FSet & DirtyOpacity)
            FPainter.setOpacity(FState.Opacity == 1 ? 0.5 : 1);
        // Transform and clips are left to the steps below, because each clip has to be set under
        // its own transform.
        ApplyStyle(FSet & ~(DirtyTransform | DirtyClipRegion | DirtyClipPath | DirtyClipEnabled));
        for (const TClip& clip : FClips) {
            FPainter.setTransform(clip.Transform);
            if (clip.Region)
                FPainter.setClipRegion(*clip.Region, clip.Operation);
            else
                FPainter.setClipPath(clip.Path, clip.Operation);
        }
        // Setting a clip also switches clipping on, so clips that were set and then disabled must
        // be disabled again after the replay.
        if (!FClips.empty() && !FState.ClipEnabled)
            FPainter.setClipping(false);
        // Comes last because the clip replay leaves the last clip's transform in force. The shift
        // by (1, 1) is the contrast value here.
        if (FSet & DirtyTransform) {
            FPainter.setTransform(QTransform(FState.Transform).translate(1, 1));
            FPainter.setTransform(FState.Transform);
        }
    }

    // The rectangle of the picture that the geometry, drawn in the current
    // state, may ink.
    QRect Bounds(QRectF geometry, bool stroked) const
    {
        qreal margin = InkMargin;
        // With width 1 and miter limit 2 the reach is 1 * 2 + 1 = 3; with width 4 it is 9.
        if (stroked && FState.Pen.style() != Qt::NoPen) {
            // Square caps and mitred joins reach furthest.
            const qreal width = std::max<qreal>(1, FState.Pen.widthF());
            const qreal reach = width * std::max<qreal>(1, FState.Pen.miterLimit()) + 1;
            // A cosmetic pen keeps its width in device pixels, so its reach is added after
            // mapping. Any other pen scales with the drawing, so its reach widens the geometry
            // before mapping: 9 units become 27 pixels at scale 3.
            if (FState.Pen.isCosmetic())
                margin += reach;
            else
                geometry.adjust(-reach, -reach, reach, reach);
        }
        const int m = int(std::ceil(margin));
        return FState.Transform.mapRect(geometry).toAlignedRect().adjusted(-m, -m, m, m);
    }

    // The drawing goes into the current piece, or into a new one when it
    // would stretch the current one too far.
    void Ink(const QRect& bounds)
    {
        if (FPiece) {
            // With a limit of 96 pixels across, a piece inking 0 to 59 cannot take a call inking
            // 80 to 119, as the joined width would be 120. The limit is tested only when joining,
            // so a single call larger than it gets a piece of its own.
            const QRect joined = FBounds | bounds;
            if (FBounds.isEmpty() || bounds.isEmpty()
                || (joined.width() <= FMaxWidth && joined.height() <= FMaxHeight)) {
                FBounds = joined;
                return;
            }
            EndPiece();
        }
        StartPiece();
        FBounds = bounds;
    }

    template <class Call> void Draw(const QRect& bounds, Call call)
    {
        // Ink must run before the call: it may close the piece FPainter is open on and open
        // FPainter on another.
        Ink(bounds);
        call();
    }

    void StartPiece()
    {
        // The piece has the resolution and size of the whole picture, so calls keep their
        // coordinates and need no shift. ForceState needs the painter open, hence the order.
        FPiece = std::make_shared<TVaskReportPicture>(FPicture.logicalDpiX(), FPicture.logicalDpiY(),
            FPicture.pictureWidth(), FPicture.pictureHeight());
        FPainter.begin(FPiece.get());
        ForceState();
    }

    void EndPiece()
    {
        // Nothing is open if the painter drew nothing, and then no piece is stored.
        if (!FPiece)
            return;
        // The painter is ended before the piece is stored, so that its recording is complete and
        // FPainter is free for the next begin.
        FPainter.end();
        FPieces.push_back({std::move(FPiece), FBounds});
        FPiece.reset();
        FBounds = QRect();
    }

    TVaskReportPicture& FPicture;
    const int FMaxWidth;
    const int FMaxHeight;
    TState FState;
    // Every kind of state told so far; flags are added and never removed. ForceState sets just
    // these.
    DirtyFlags FSet;
    std::vector<TClip> FClips;
    // Null while no piece is open; FPainter is active exactly while this is set.
    std::shared_ptr<TVaskReportPicture> FPiece;
    // Declared after FPiece and therefore destroyed before it, since a painter must not outlive
    // the device it is open on.
    QPainter FPainter;
    QRect FBounds;
    std::vector<TPiece> FPieces;
};

TPiecewiseRecording::TPiecewiseRecording(TVaskReportPicture& picture)
    : FPicture(picture)
    , FEngine(std::make_unique<TEngine>(picture))
{ }

// Defaulted here, where TEngine is a complete type, as the unique_ptr needs for deleting it.
TPiecewiseRecording::~TPiecewiseRecording() = default;

// The engine stays owned by the device, and each call returns the same one.
QPaintEngine* TPiecewiseRecording::paintEngine() const
{
    return FEngine.get();
}

// Answers with the picture's own numbers, so fonts and measurements come out as on the picture
// itself.
int TPiecewiseRecording::metric(PaintDeviceMetric metric) const
{
    return ReportDeviceMetric(metric, FPicture.logicalDpiX(), FPicture.logicalDpiY(), FPicture.pictureWidth(),
        FPicture.pictureHeight());
}
