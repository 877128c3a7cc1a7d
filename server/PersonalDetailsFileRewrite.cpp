/*
 * Guards one rewrite of a file from reading the old content to putting the new in place. A caller
 * constructs the object, calls Open, loads from File if Existed is true, then calls Replace while
 * the object still lives. The lock lasts from Open to the destructor, which makes load, merge and
 * write one step for programs using the same lock name.
 */
#include "server/PersonalDetailsFileRewrite.h"

#include "foundation/core/Exceptions.h"
#include "foundation/core/FileFailureReason.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace {

constexpr int LockWaitMilliseconds = 2000;

} // namespace

TPersonalDetailsFileRewrite::TPersonalDetailsFileRewrite(const QString& fileName)
    : FFileName(fileName)
    , FLock(fileName + QStringLiteral(".lock"))
    , FFile(fileName)
{ }

TPersonalDetailsFileRewrite::~TPersonalDetailsFileRewrite()
{
    // Closed while the lock is still held, so the next holder does not find the file open here.
    // Unlocking has no effect if Open never got the lock.
    FFile.close();
    FLock.unlock();
}

bool TPersonalDetailsFileRewrite::Open()
{
    if (!FLock.tryLock(LockWaitMilliseconds)) {
        switch (FLock.error()) {
        case QLockFile::LockFailedError:
            FReason = QStringLiteral("the file is in use by another Tarvo");
            break;
        case QLockFile::PermissionError:
            FReason = QStringLiteral("Permission denied: cannot create the lock file \"%1.lock\"")
                          .arg(QDir::toNativeSeparators(FFileName));
            break;
        default:
            if (const QFileInfo folder(QFileInfo(FFileName).absolutePath()); !folder.exists())
                FReason = QStringLiteral("The folder \"%1\" does not exist")
                              .arg(QDir::toNativeSeparators(folder.filePath()));
            else if (!folder.isDir())
                FReason = QStringLiteral("\"%1\" is a file, not a folder")
                              .arg(QDir::toNativeSeparators(folder.filePath()));
            else
                FReason = QStringLiteral("Cannot create the lock file \"%1.lock\"")
                              .arg(QDir::toNativeSeparators(FFileName));
            break;
        }
        return false;
    }
    // Looked up only under the lock, so no other holder can create the file between this check and
    // the load. A missing file is no failure: Open answers true and Replace creates it.
    FExisted = QFileInfo::exists(FFileName);
    if (FExisted) {
        errno = 0;
        if (!FFile.open(QIODevice::ReadWrite)) {
            FReason = FileFailureReason(FFile, errno);
            return false;
        }
    }
    return true;
}

void TPersonalDetailsFileRewrite::Replace(const QByteArray& bytes)
{
    QSaveFile file(FFileName);
    // Never write over the old content in place, even where the folder
    // refuses a file beside it.
    file.setDirectWriteFallback(false);
    errno = 0;
    // The explicit flush catches a write that fails while the buffer is
    // emptied (a full disk, a size limit): commit alone would put the cut file in place.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()
        || !file.commit()) {
        // Kept first, because building the message may change errno.
        const int error = errno;
        throw EInOutError(QStringLiteral("Cannot write \"%1\". %2")
                              .arg(QDir::toNativeSeparators(FFileName), FileFailureReason(file, error)));
    }
}
