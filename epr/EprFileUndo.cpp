/*
 * Puts files back as they were unless the operation commits. Keep notes each file's state before
 * it is written, the destructor undoes the writes from those notes, and Commit sets the flag that
 * stops it and deletes the copies.
 */
#include "epr/EprFileUndo.h"

#include "foundation/core/Exceptions.h"
#include "foundation/core/FileFailureReason.h"
#include "foundation/core/FileNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace {

// "/epr/AB/R1.KXF" gives "/epr/AB/.R1.KXF.tarvo-undo"; staying in the same folder lets the undo be
// a plain rename.
QString CopyName(const QString& fileName)
{
    const QFileInfo file(fileName);
    return file.path() + QStringLiteral("/.") + file.fileName() + QStringLiteral(".tarvo-undo");
}

std::filesystem::path FileSystemPath(const QString& name)
{
    return std::filesystem::path(QFile::encodeName(name).toStdString());
}

} // namespace

TEprFileUndo::~TEprFileUndo()
{
    if (FCommitted)
        return;
    for (auto kept = FKept.rbegin(); kept != FKept.rend(); ++kept) {
        if (kept->Copy.isEmpty()) {
            ForceDeleteFile(kept->File);
            continue;
        }
        // The rename replaces the file in one step; should it fail, the copy stays.
        std::error_code error;
        // The error_code form does not throw on a failed rename, so the loop goes on to the
        // remaining files.
        std::filesystem::rename(FileSystemPath(kept->Copy), FileSystemPath(kept->File), error);
    }
}

void TEprFileUndo::Keep(const QString& fileName)
{
    const QString file = NativeFileName(fileName);
    // A second copy would hold what the operation has already written and lose the original.
    if (std::any_of(FKept.begin(), FKept.end(), [&](const TKeptFile& kept) { return kept.File == file; }))
        return;
    if (!DoesFileExist(file)) {
        FKept.push_back({file, QString()});
        return;
    }
    const QString copy = CopyName(file);
    // QFile::copy does not overwrite, so a leftover copy has to go first.
    ForceDeleteFile(copy);
    QFile original(file);
    errno = 0;
    if (!original.copy(copy)) {
        const int error = errno;
        throw EInOutError(QStringLiteral("Cannot create file \"%1\". %2")
                              .arg(QDir::toNativeSeparators(copy), FileFailureReason(original, error)));
    }
    QFile::setPermissions(copy, original.permissions());
    // Noted only once the copy exists: after a failed copy the undo leaves this file alone.
    FKept.push_back({file, copy});
}

void TEprFileUndo::Commit()
{
    FCommitted = true;
    for (const TKeptFile& kept : FKept)
        if (!kept.Copy.isEmpty())
            ForceDeleteFile(kept.Copy);
}
