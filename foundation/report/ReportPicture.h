#pragma once

#include <QPicture>
#include <QPoint>

#include <memory>

class QPainter;

// A recorded page or graph: a picture that reports the resolution of the
// device it was made for and its declared size, whatever was inked on it.
// A painter opened on it resolves fonts at that resolution.
//
// A picture can continue an earlier one: the earlier picture is its
// underlay, drawn before it. Re-opening a closed page this way keeps what was
// recorded exactly; re-recording it through QPicture would move every text
// a fraction of a pixel down each time.
class TVaskReportPicture : public QPicture
{
public:
    TVaskReportPicture(int dpiX, int dpiY, int width, int height);

    int pictureWidth() const { return FWidth; }
    int pictureHeight() const { return FHeight; }

    const std::shared_ptr<const TVaskReportPicture>& Underlay() const { return FUnderlay; }
    void setUnderlay(std::shared_ptr<const TVaskReportPicture> underlay) { FUnderlay = std::move(underlay); }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    int FDpiX;
    int FDpiY;
    int FWidth;
    int FHeight;
    std::shared_ptr<const TVaskReportPicture> FUnderlay;
};

// The only way a picture is drawn. Plays the picture (after its underlays)
// with its top-left at `at`, one recorded pixel to one device pixel,
// cancelling the scaling that QPicture applies for the target's resolution.
// A picture and the device it is drawn on are expected to share their
// resolution.
void playPicture(QPainter& painter, QPoint at, const QPicture& picture);
