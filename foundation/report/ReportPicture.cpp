#include "foundation/report/ReportPicture.h"

#include "foundation/report/ForwardingPaintDevice.h"
#include "foundation/report/ReferenceDevice.h"

#include <QPainter>

#include <algorithm>

TVaskReportPicture::TVaskReportPicture(int dpiX, int dpiY, int width, int height)
    : FDpiX(dpiX)
    , FDpiY(dpiY)
    , FWidth(width)
    , FHeight(height)
{
    setBoundingRect(QRect(0, 0, width, height));
}

void TVaskReportPicture::addLayer(
    std::shared_ptr<const QPicture> picture, QPoint at, std::optional<QRect> clip)
{
    if (picture)
        FLayers.push_back({std::move(picture), at, clip, std::nullopt});
}

void TVaskReportPicture::addPiece(std::shared_ptr<const QPicture> piece, const QRect& bounds)
{
    if (!piece)
        return;
    FLayers.push_back({std::move(piece), QPoint(), std::nullopt, bounds});
    FHasPieces = true;
}

int TVaskReportPicture::metric(PaintDeviceMetric metric) const
{
    return ReportDeviceMetric(metric, FDpiX, FDpiY, FWidth, FHeight);
}

std::shared_ptr<const QPicture> SharedRecording(const QPicture& picture)
{
    // Copies of a QPicture share its recorded data.
    if (const auto* layered = dynamic_cast<const TVaskReportPicture*>(&picture))
        return std::make_shared<const TVaskReportPicture>(*layered);
    return std::make_shared<const QPicture>(picture);
}

namespace {

bool HasPieces(const QPicture& picture)
{
    const auto* layered = dynamic_cast<const TVaskReportPicture*>(&picture);
    return layered != nullptr && layered->hasPieces();
}

} // namespace

std::shared_ptr<const QPicture> PictureWithin(const QPicture& picture, const QRect& area)
{
    const auto* layered = dynamic_cast<const TVaskReportPicture*>(&picture);
    if (layered == nullptr)
        return SharedRecording(picture);
    const std::vector<TVaskReportPicture::TLayer>& layers = layered->Layers();
    if (!layered->hasPieces() && std::none_of(layers.begin(), layers.end(), [](const auto& layer) {
            return HasPieces(*layer.Picture);
        }))
        return SharedRecording(picture);
    // Only pictures made in pieces, and their layers made in pieces, are
    // walked: a page's long chain of earlier recordings is shared whole.
    auto part = std::make_shared<TVaskReportPicture>(
        layered->logicalDpiX(), layered->logicalDpiY(), layered->pictureWidth(), layered->pictureHeight());
    for (const TVaskReportPicture::TLayer& layer : layers) {
        if (layer.Bounds) {
            if (layer.Bounds->intersects(area))
                part->addPiece(layer.Picture, *layer.Bounds);
            continue;
        }
        if (layer.Clip && !layer.Clip->intersects(area))
            continue;
        if (HasPieces(*layer.Picture))
            part->addLayer(
                PictureWithin(*layer.Picture, (layer.Clip ? area & *layer.Clip : area).translated(-layer.At)),
                layer.At, layer.Clip);
        else
            part->addLayer(layer.Picture, layer.At, layer.Clip);
    }
    // The picture's own recording lies over its layers.
    if (!picture.isNull())
        part->addLayer(std::make_shared<const QPicture>(picture));
    return part;
}

namespace {

// QPicture scales its playback by the target's resolution over Qt's default
// resolution, which a plain picture reports; and it leaves the painter's
// transformation changed, so each playing is bracketed on its own.
void playOne(QPainter& painter, QPoint at, const QPicture& picture)
{
    static const QPicture defaultResolution;
    const QPaintDevice* device = painter.device();
    painter.save();
    painter.translate(at);
    if (device != nullptr && device->logicalDpiX() > 0 && device->logicalDpiY() > 0)
        painter.scale(qreal(defaultResolution.logicalDpiX()) / device->logicalDpiX(),
            qreal(defaultResolution.logicalDpiY()) / device->logicalDpiY());
    QPicture shared(picture);
    shared.play(&painter);
    painter.restore();
}

// Plays one recording, without its layers. Under a clip (the painter's or
// the layer's) it plays through a device that keeps that clip in force: a
// clip that the recording sets replaces the painter's when played directly,
// and dropping it lets the recording draw anywhere.
void playClipped(
    QPainter& painter, QPoint at, const QPicture& picture, const std::optional<QRect>& clip, bool forwarded)
{
    if (!forwarded && !clip && !painter.hasClipping()) {
        playOne(painter, at, picture);
        return;
    }
    painter.save();
    if (clip)
        painter.setClipRect(*clip, Qt::IntersectClip);
    {
        TForwardingPaintDevice device(painter);
        QPainter forwarding;
        if (device.beginPainter(forwarding)) {
            playOne(forwarding, at, picture);
            forwarding.end();
        }
    }
    painter.restore();
}

// Each picture after everything beneath it, depth first, each recording
// played once straight into the painter. A page opened again and again lies
// on a long chain of layers, so the walk keeps its own stack.
void playLayers(QPainter& painter, QPoint at, const QPicture& picture, bool forwarded)
{
    struct TPending
    {
        const QPicture* Picture;
        QPoint At;
        std::optional<QRect> Clip;
        bool LayersDone;
    };
    std::vector<TPending> pending{{&picture, at, std::nullopt, false}};
    while (!pending.empty()) {
        const TPending next = pending.back();
        pending.pop_back();
        const auto* layered = dynamic_cast<const TVaskReportPicture*>(next.Picture);
        if (next.LayersDone || layered == nullptr || layered->Layers().empty()) {
            playClipped(painter, next.At, *next.Picture, next.Clip, forwarded);
            continue;
        }
        pending.push_back({next.Picture, next.At, next.Clip, true});
        const std::vector<TVaskReportPicture::TLayer>& layers = layered->Layers();
        for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
            std::optional<QRect> clip = next.Clip;
            if (layer->Clip)
                clip = clip ? *clip & layer->Clip->translated(next.At) : layer->Clip->translated(next.At);
            pending.push_back({layer->Picture.get(), next.At + layer->At, clip, false});
        }
    }
}

} // namespace

void playPicture(QPainter& painter, QPoint at, const QPicture& picture)
{
    playLayers(painter, at, picture, false);
}

void playPictureAsPrinted(QPainter& painter, QPoint at, const QPicture& picture)
{
    playLayers(painter, at, picture, true);
}
