#include "epr/EmfPictureFile.h"

#include "epr/EmfPaintDevice.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/FileFailureReason.h"
#include "foundation/report/ReportPicture.h"

#include <QDir>
#include <QPainter>
#include <QSaveFile>

#include <cerrno>

void SavePictureAsEmf(const TVaskReportPicture& picture, const QString& fileName)
{
    constexpr int Dpi = 96;
    TEmfPaintDevice page(picture.pictureWidth(), picture.pictureHeight(), Dpi);
    {
        QPainter painter(&page);
        playPicture(painter, QPoint(0, 0), picture);
    }
    const QByteArray& bytes = page.Metafile();
    QSaveFile file(fileName);
    file.setDirectWriteFallback(false);
    errno = 0;
    // The explicit flush catches a write that fails while the buffer is
    // emptied; commit alone would put the cut file in place.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()
        || !file.commit()) {
        const int error = errno;
        throw EInOutError(QStringLiteral("Cannot write \"%1\". %2")
                              .arg(QDir::toNativeSeparators(fileName), FileFailureReason(file, error)));
    }
}
