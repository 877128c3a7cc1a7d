#pragma once

#include <QByteArray>
#include <QPaintDevice>

#include <memory>

class TEmfPaintEngine;

// A page of the given size in pixels at the given resolution whose painting
// is recorded as an enhanced metafile (EMF), the picture format that Windows
// programs read. Fonts are measured at the page's resolution; what the
// writer keeps of each drawing is described with TEmfPaintEngine.
class TEmfPaintDevice : public QPaintDevice
{
public:
    TEmfPaintDevice(int width, int height, int dpi);
    ~TEmfPaintDevice() override;

    QPaintEngine* paintEngine() const override;

    // The metafile of the last painting, complete once its painter ended:
    // the header, the records, the end-of-file record.
    const QByteArray& Metafile() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    int FWidth;
    int FHeight;
    int FDpi;
    std::unique_ptr<TEmfPaintEngine> FEngine;
};
