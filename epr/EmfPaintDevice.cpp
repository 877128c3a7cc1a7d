/*
 * Presents a fixed-size page to QPainter and passes the painting to its own engine, whose recorded
 * metafile it hands out.
 */
#include "epr/EmfPaintDevice.h"

#include "epr/EmfPaintEngine.h"
#include "foundation/report/ReferenceDevice.h"

TEmfPaintDevice::TEmfPaintDevice(int width, int height, int dpi)
    : FWidth(width)
    , FHeight(height)
    , FDpi(dpi)
    , FEngine(std::make_unique<TEmfPaintEngine>())
{ }

// Defined here because unique_ptr needs the complete engine type to delete it.
TEmfPaintDevice::~TEmfPaintDevice() = default;

QPaintEngine* TEmfPaintDevice::paintEngine() const
{
    return FEngine.get();
}

const QByteArray& TEmfPaintDevice::Metafile() const
{
    return FEngine->Metafile();
}

int TEmfPaintDevice::metric(PaintDeviceMetric metric) const
{
    return ReportDeviceMetric(metric, FDpi, FDpi, FWidth, FHeight);
}
