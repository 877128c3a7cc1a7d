/*
 * Replays a report picture onto a metafile device and saves the bytes.
 */
#include "epr/EmfPictureFile.h"

#include "epr/EmfPaintDevice.h"
#include "foundation/core/WholeFileSave.h"
#include "foundation/report/ReportPicture.h"

#include <QPainter>

void SavePictureAsEmf(const TVaskReportPicture& picture, const QString& fileName)
{
    constexpr int Dpi = 96;
    TEmfPaintDevice page(picture.pictureWidth(), picture.pictureHeight(), Dpi);
    {
        // The block ends the painter first: the metafile is complete only then.
        QPainter painter(&page);
        playPicture(painter, QPoint(0, 0), picture);
    }
    SaveWholeFile(fileName, page.Metafile());
}
