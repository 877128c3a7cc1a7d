#pragma once

#include <QPaintDevice>

// A device that only answers metrics: the resolution and nominal size that a
// report is laid out for. Pages, fonts and measurements take their pixels per
// inch from it; nothing is ever painted on it.
class ReferenceDevice : public QPaintDevice
{
public:
    ReferenceDevice(int dpiX, int dpiY, int width, int height);

    QPaintEngine* paintEngine() const override { return nullptr; }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    int FDpiX;
    int FDpiY;
    int FWidth;
    int FHeight;
};

// Device metrics shared by the reference device and the report picture.
int ReportDeviceMetric(QPaintDevice::PaintDeviceMetric metric, int dpiX, int dpiY, int width, int height);
