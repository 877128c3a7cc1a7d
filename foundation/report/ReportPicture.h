#pragma once

#include <QPicture>
#include <QPoint>
#include <QRect>

#include <memory>
#include <optional>
#include <vector>

class QPainter;

// A recorded page or graph: a picture that reports the resolution of the
// device it was made for and its declared size, whatever was inked on it.
// A painter opened on it resolves fonts at that resolution.
//
// A picture can lie over earlier ones, its layers, drawn before it in order,
// each at its offset from this picture's top-left and, when it has one,
// inside its clip rectangle (in this picture's pixels). A layer keeps a
// share of a finished recording exactly as it was made: re-recording a
// picture through QPicture would move every text a fraction of a pixel down
// each time, and would serialise the whole recording again. A picture laid
// as a layer is never recorded again: a printed page plays each of its
// graphs once, straight into the printer.
class TVaskReportPicture : public QPicture
{
public:
    TVaskReportPicture(int dpiX, int dpiY, int width, int height);

    int pictureWidth() const { return FWidth; }
    int pictureHeight() const { return FHeight; }

    struct TLayer
    {
        std::shared_ptr<const QPicture> Picture;
        QPoint At;
        std::optional<QRect> Clip;
        // A piece of a recording made in pieces inks only here (in this
        // picture's pixels); any other layer may ink anywhere.
        std::optional<QRect> Bounds;
    };
    const std::vector<TLayer>& Layers() const { return FLayers; }
    // Lays the picture beneath this one's own recording, over the layers
    // added before it; nothing of it shows outside the clip. None adds
    // nothing.
    void addLayer(std::shared_ptr<const QPicture> picture, QPoint at = QPoint(),
        std::optional<QRect> clip = std::nullopt);
    // Lays a piece of a recording made in pieces (PiecewiseRecording.h) as
    // the next layer: a piece that inks only inside the bounds.
    void addPiece(std::shared_ptr<const QPicture> piece, const QRect& bounds);
    // Whether pieces lie on the picture as layers of their own.
    bool hasPieces() const { return FHasPieces; }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    int FDpiX;
    int FDpiY;
    int FWidth;
    int FHeight;
    std::vector<TLayer> FLayers;
    bool FHasPieces = false;
};

// A share of a finished recording, with its layers when it has any; the
// recording is not copied.
std::shared_ptr<const QPicture> SharedRecording(const QPicture& picture);
// A share of the recording that leaves out the pieces (of it and of its
// layers made in pieces) that ink outside the area, in the picture's
// pixels: played under a clip inside the area, it shows what the whole
// picture shows there. A page that shows part of a large graph lays only
// what reaches that part.
std::shared_ptr<const QPicture> PictureWithin(const QPicture& picture, const QRect& area);

// The only way a picture is drawn. Plays the picture (after its layers)
// with its top-left at `at`, one recorded pixel to one device pixel,
// cancelling the scaling that QPicture applies for the target's resolution.
// A picture and the device it is drawn on are expected to share their
// resolution. The painter's clip, and each layer's, stays in force whatever
// clips the picture sets and drops.
void playPicture(QPainter& painter, QPoint at, const QPicture& picture);
// Plays as playPicture does, for a page drawn at another scale than its
// device's (a preview): through the same forwarding as a clipped painter, so
// that pens keep the widths they print with, scaled with the page.
void playPictureAsPrinted(QPainter& painter, QPoint at, const QPicture& picture);
