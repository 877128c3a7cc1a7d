#include "foundation/report/ReportPicture.h"

#include "foundation/report/ForwardingPaintDevice.h"
#include "foundation/report/ReferenceDevice.h"

#include <QPainter>

TVaskReportPicture::TVaskReportPicture(int dpiX, int dpiY, int width, int height)
    : FDpiX(dpiX)
    , FDpiY(dpiY)
    , FWidth(width)
    , FHeight(height)
{
    setBoundingRect(QRect(0, 0, width, height));
}

void TVaskReportPicture::addLayer(std::shared_ptr<const QPicture> picture, QPoint at)
{
    if (picture)
        FLayers.push_back({std::move(picture), at});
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

void playLayers(QPainter& painter, QPoint at, const QPicture& picture)
{
    // Each picture after everything beneath it, depth first. A page opened
    // again and again lies on a long chain of layers, so the walk keeps its
    // own stack.
    struct TPending
    {
        const QPicture* Picture;
        QPoint At;
        bool LayersDone;
    };
    std::vector<TPending> pending{{&picture, at, false}};
    while (!pending.empty()) {
        const TPending next = pending.back();
        pending.pop_back();
        const auto* layered = dynamic_cast<const TVaskReportPicture*>(next.Picture);
        if (next.LayersDone || layered == nullptr || layered->Layers().empty()) {
            playOne(painter, next.At, *next.Picture);
            continue;
        }
        pending.push_back({next.Picture, next.At, true});
        const std::vector<TVaskReportPicture::TLayer>& layers = layered->Layers();
        for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer)
            pending.push_back({layer->Picture.get(), next.At + layer->At, false});
    }
}

// Plays through a device that keeps the painter's clip in force.
void playForwarded(QPainter& painter, QPoint at, const QPicture& picture)
{
    TForwardingPaintDevice device(painter);
    QPainter forwarded;
    if (!device.beginPainter(forwarded))
        return;
    playLayers(forwarded, at, picture);
    forwarded.end();
}

} // namespace

void playPicture(QPainter& painter, QPoint at, const QPicture& picture)
{
    // A clip that the picture sets replaces the painter's when played
    // directly, and dropping it lets the picture draw anywhere.
    if (painter.hasClipping())
        playForwarded(painter, at, picture);
    else
        playLayers(painter, at, picture);
}

void playPictureAsPrinted(QPainter& painter, QPoint at, const QPicture& picture)
{
    playForwarded(painter, at, picture);
}
