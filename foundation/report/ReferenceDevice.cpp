/*
 * Answers Qt's metric queries from a plain resolution and pixel size, through one function that
 * other devices share by passing their own numbers.
 */
#include "foundation/report/ReferenceDevice.h"

#include <QtMath>

ReferenceDevice::ReferenceDevice(int dpiX, int dpiY, int width, int height)
    : FDpiX(dpiX)
    , FDpiY(dpiY)
    , FWidth(width)
    , FHeight(height)
{ }

int ReferenceDevice::metric(PaintDeviceMetric metric) const
{
    return ReportDeviceMetric(metric, FDpiX, FDpiY, FWidth, FHeight);
}

int ReportDeviceMetric(QPaintDevice::PaintDeviceMetric metric, int dpiX, int dpiY, int width, int height)
{
    switch (metric) {
    case QPaintDevice::PdmWidth:
        return width;
    case QPaintDevice::PdmHeight:
        return height;
    // 960 pixels at 96 dpi are 960 * 25.4 / 96 = 254 mm. A resolution of zero or less gives 0
    // instead of a division by zero.
    case QPaintDevice::PdmWidthMM:
        return dpiX > 0 ? qRound(width * 25.4 / dpiX) : 0;
    case QPaintDevice::PdmHeightMM:
        return dpiY > 0 ? qRound(height * 25.4 / dpiY) : 0;
    case QPaintDevice::PdmNumColors:
        return 0x7fffffff;
    case QPaintDevice::PdmDepth:
        return 32;
    case QPaintDevice::PdmDpiX:
    case QPaintDevice::PdmPhysicalDpiX:
        return dpiX;
    case QPaintDevice::PdmDpiY:
    case QPaintDevice::PdmPhysicalDpiY:
        return dpiY;
    case QPaintDevice::PdmDevicePixelRatio:
        return 1;
    // Qt expects this ratio multiplied by its fixed scale, so a ratio of 1 is the scale itself.
    case QPaintDevice::PdmDevicePixelRatioScaled:
        return int(QPaintDevice::devicePixelRatioFScale());
    }
    return 0;
}
