#include "foundation/core/WholeFileSave.h"

#include "foundation/core/Exceptions.h"
#include "foundation/core/FileFailureReason.h"

#include <QByteArray>
#include <QDir>
#include <QSaveFile>

#include <cerrno>

void SaveWholeFile(const QString& fileName, const QByteArray& bytes)
{
    QSaveFile file(fileName);
    file.setDirectWriteFallback(false);
    errno = 0;
    // The explicit flush catches a write that fails while the buffer is
    // emptied (a full disk): commit alone would put the cut file in place.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()
        || !file.commit()) {
        const int error = errno;
        throw EInOutError(QStringLiteral("Cannot create file \"%1\". %2")
                              .arg(QDir::toNativeSeparators(fileName), FileFailureReason(file, error)));
    }
}
