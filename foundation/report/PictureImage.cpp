/*
 * Plays a report picture onto a fresh white 32-bit image, carrying its resolution over as dots per
 * metre.
 */
#include "foundation/report/PictureImage.h"

#include "foundation/report/ReportPicture.h"

#include <QPainter>

#include <cmath>

QImage RenderPictureToImage(const TVaskReportPicture& picture)
{
    // At least one pixel each way, since a painter cannot open on an empty image.
    QImage image(
        std::max(1, picture.pictureWidth()), std::max(1, picture.pictureHeight()), QImage::Format_RGB32);
    // An inch is 0.0254 m: 96 dpi becomes 3780 dots per metre.
    image.setDotsPerMeterX(static_cast<int>(std::lround(picture.logicalDpiX() / 0.0254)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(picture.logicalDpiY() / 0.0254)));
    image.fill(Qt::white);
    QPainter painter(&image);
    playPicture(painter, QPoint(0, 0), picture);
    return image;
}
