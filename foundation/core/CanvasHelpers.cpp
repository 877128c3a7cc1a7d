/*
 * Chooses a font size by repeatedly measuring text on the canvas's own device, and draws stretched
 * bitmaps under a raster operation. The drawing path first maps the operation to a composition
 * mode and makes the bitmap opaque, then asks the canvas's paint engine what it can do. A raster
 * engine applies the mode itself; elsewhere AND is imitated with an alpha mask and a copy is drawn
 * plainly. Drawing puts the painter's state back afterwards, while fitting leaves the chosen font
 * set on the canvas.
 */
#include "foundation/core/CanvasHelpers.h"

#include "foundation/core/Exceptions.h"
#include "foundation/core/RealNumbers.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The font's size in pixels on the canvas's device.
int PixelHeight(const QFont& font, const QPainter& canvas)
{
    // A font sized in points reports -1 here and is converted below: 12 points at 96 dots per inch
    // give 12 * 96 / 72 = 16 pixels.
    if (font.pixelSize() > 0)
        return font.pixelSize();
    const QPaintDevice* device = canvas.device();
    if (!device)
        return QFontInfo(font).pixelSize();
    return static_cast<int>(std::lround(font.pointSizeF() * device->logicalDpiY() / 72.0));
}

// Restores the painter's state however the drawing ends.
class TPainterState
{
public:
    explicit TPainterState(QPainter& painter)
        : FPainter(painter)
    {
        FPainter.save();
    }
    ~TPainterState() { FPainter.restore(); }
    TPainterState(const TPainterState&) = delete;
    TPainterState& operator=(const TPainterState&) = delete;

private:
    QPainter& FPainter;
};

// The opaque (RGB32) bitmap as premultiplied colours whose coverage is their darkness: the
// lightest channel m of a pixel becomes transparency 255 - m and the colour
// keeps what lies above m, so over white it gives back the pixel and over
// black it gives pixel - m (black for grey pixels), as AND does.
QImage AndMask(const QImage& bitmap)
{
    // Both formats hold one 32-bit QRgb per pixel, which the row casts below rely on, so the input
    // must already be RGB32.
    QImage mask(bitmap.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < bitmap.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(bitmap.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(mask.scanLine(y));
        for (int x = 0; x < bitmap.width(); ++x) {
            const int r = qRed(in[x]);
            const int g = qGreen(in[x]);
            const int b = qBlue(in[x]);
            const int m = std::min({r, g, b});
            // Pixel (200, 150, 100) has m = 100 and is stored as (100, 50, 0) with alpha 155.
            // White shows through as 100 per channel, giving back (200, 150, 100). No channel can
            // exceed the alpha, as premultiplied colours require.
            out[x] = qRgba(r - m, g - m, b - m, 255 - m);
        }
    }
    return mask;
}

[[noreturn]] void Unsupported(TRasterOp rop, const char* where)
{
    throw Exception(QStringLiteral("StretchDrawBitmap: raster operation %1 is not supported %2.")
                        .arg(rop, 8, 16, QLatin1Char('0'))
                        .arg(QLatin1StringView(where)));
}

} // namespace

void FitFontToWidth(QPainter& Canvas, const QString& Text, int32_t MaxWidth)
{
    QFont font = Canvas.font();
    // Measuring also sets the font on the canvas, so the height measured last is the one that
    // stays. Each return below relies on this.
    const auto measure = [&](int height) {
        font.setPixelSize(height);
        Canvas.setFont(font);
        return QFontMetrics(font, Canvas.device()).horizontalAdvance(Text);
    };
    int height = std::max(1, std::abs(PixelHeight(font, Canvas)));
    int width = measure(height);
    // The search keeps fits < answer limit: fits is the largest height known to fit and tooBig the
    // smallest recorded as too wide. It is over when the two are adjacent.
    int tooBig = INT_MAX;
    int fits = 0;
    // Text without width, such as an empty one, skips the search and keeps the starting size.
    while (width > 0) {
        if (width > MaxWidth) {
            // One step down is tried before estimating again; if it fits, it is the answer,
            // because the height just above it was too wide.
            --height;
            if (height <= 1) {
                measure(1);
                return;
            }
            width = measure(height);
            if (width <= MaxWidth)
                return;
            tooBig = height;
        } else {
            fits = height;
            if (tooBig == fits + 1)
                return;
        }
        // Width grows roughly in proportion to height, so scaling gives the next guess. With 10
        // pixels of width per pixel of height and a limit of 150, height 19 (190 wide) leads
        // straight to 15. The clamps below keep the guess strictly between fits and tooBig, so the
        // search always moves on.
        const Extended estimate = static_cast<Extended>(MaxWidth) / width * height;
        int next = estimate >= INT_MAX ? 1000 : static_cast<int>(Trunc(estimate));
        next = std::max(next, fits + 1);
        if (next >= tooBig)
            next = tooBig - 1;
        height = next;
        width = measure(height);
    }
}

void StretchDrawBitmap(QPainter& Canvas, const QRect& DestRect, const QImage& Bitmap, TRasterOp RasterOp)
{
    StretchDrawBitmapPart(Canvas, Bitmap.rect(), DestRect, RasterOp, Bitmap);
}

void StretchDrawBitmapPart(QPainter& Canvas, const QRect& SourceRect, const QRect& DestRect,
    TRasterOp RasterOp, const QImage& Bitmap)
{
    QPainter::CompositionMode mode;
    switch (RasterOp) {
    case SRCCOPY:
        mode = QPainter::CompositionMode_Source;
        break;
    case SRCPAINT:
        mode = QPainter::RasterOp_SourceOrDestination;
        break;
    case SRCAND:
        mode = QPainter::RasterOp_SourceAndDestination;
        break;
    case SRCINVERT:
        mode = QPainter::RasterOp_SourceXorDestination;
        break;
    case NOTSRCCOPY:
        mode = QPainter::RasterOp_NotSource;
        break;
    default:
        Unsupported(RasterOp, "by the program");
    }
    // Device-independent bits carry no transparency.
    const QImage opaque = Bitmap.convertToFormat(QImage::Format_RGB32);
    const QPaintEngine* engine = Canvas.paintEngine();
    const bool raster = engine && engine->type() == QPaintEngine::Raster;
    // Undoes the composition mode on leaving, also when the unsupported case below throws.
    const TPainterState state(Canvas);
    if (raster) {
        Canvas.setCompositionMode(mode);
        Canvas.drawImage(DestRect, opaque, SourceRect);
    } else if (RasterOp == SRCAND) {
        // Cropping first means the mask is computed for the drawn part alone, and its source
        // rectangle is then its own full area.
        const QImage part = opaque.copy(SourceRect);
        Canvas.drawImage(DestRect, AndMask(part), part.rect());
    } else if (RasterOp == SRCCOPY) {
        Canvas.drawImage(DestRect, opaque, SourceRect);
    } else {
        Unsupported(RasterOp, "on this device");
    }
}
