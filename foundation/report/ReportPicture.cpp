#include "foundation/report/ReportPicture.h"

#include "foundation/report/ReferenceDevice.h"

#include <QPainter>

#include <vector>

TVaskReportPicture::TVaskReportPicture(int dpiX, int dpiY, int width, int height)
    : FDpiX(dpiX)
    , FDpiY(dpiY)
    , FWidth(width)
    , FHeight(height)
{
    setBoundingRect(QRect(0, 0, width, height));
}

int TVaskReportPicture::metric(PaintDeviceMetric metric) const
{
    return ReportDeviceMetric(metric, FDpiX, FDpiY, FWidth, FHeight);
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

} // namespace

void playPicture(QPainter& painter, QPoint at, const QPicture& picture)
{
    std::vector<const QPicture*> layers{&picture};
    for (auto* layer = dynamic_cast<const TVaskReportPicture*>(&picture);
         layer != nullptr && layer->Underlay(); layer = layer->Underlay().get())
        layers.push_back(layer->Underlay().get());
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer)
        playOne(painter, at, **layer);
}
