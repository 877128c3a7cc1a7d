#include "record/KDFPairCommit.h"

#include "foundation/core/Exceptions.h"
#include "foundation/core/FileNames.h"
#include "foundation/core/WholeFileSave.h"
#include "record/KDFExceptions.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

const QString MarkerExtension = QStringLiteral(".kdfcommit");

// One file of the pair as the marker records it.
struct TCommittedFile
{
    QString Name; // bare file name, in the marker's folder
    QByteArray Checksum; // hex SHA-256 of the new content
};

QString Shown(const QString& fileName)
{
    return QDir::toNativeSeparators(fileName);
}

QString FolderOf(const QString& fileName)
{
    return QFileInfo(fileName).absolutePath();
}

// The checksum of the file's content; empty when it cannot be read.
QByteArray ChecksumOf(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return QByteArray();
    return hash.result().toHex();
}

// Makes the folder's entries (renames, new and removed files) durable.
void SyncFolder(const QString& folder)
{
    const int handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (handle < 0)
        return;
    ::fsync(handle);
    ::close(handle);
}

// Puts from in place of to, replacing it in one step.
void Replace(const QString& from, const QString& to)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw EInOutError(QStringLiteral("Cannot put \"%1\" in place of \"%2\": %3")
                              .arg(Shown(from), Shown(to), QString::fromLocal8Bit(std::strerror(errno))));
}

QByteArray MarkerText(const TCommittedFile& kdf, const TCommittedFile& dif)
{
    QByteArray text;
    for (const TCommittedFile* file : {&kdf, &dif})
        text += file->Checksum + ' ' + file->Name.toUtf8() + '\n';
    return text;
}

// The two files a marker records; nothing when it does not hold two.
std::optional<std::pair<TCommittedFile, TCommittedFile>> ReadMarker(const QString& markerName)
{
    QFile file(markerName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    std::vector<TCommittedFile> files;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const qsizetype blank = line.indexOf(' ');
        if (blank <= 0)
            continue;
        files.push_back({QString::fromUtf8(line.mid(blank + 1)), line.left(blank)});
    }
    if (files.size() != 2)
        return std::nullopt;
    return std::make_pair(files[0], files[1]);
}

} // namespace

QString KDFPendingName(const QString& fileName)
{
    return fileName + QStringLiteral(".new");
}

QString KDFCommitMarkerName(const QString& kdfName)
{
    const QString name = NativeFileName(kdfName);
    return QDir(FolderOf(name)).filePath(ExtractBareFileName(name) + MarkerExtension);
}

void CommitKDFPair(const TKDFPairNames& pair)
{
    // A rename can fail only where a folder has the final name: that is
    // found before the marker, and the old pair stays as it was.
    for (const QString& final : {pair.Kdf, pair.Dif}) {
        if (QFileInfo(final).isDir()) {
            QFile::remove(KDFPendingName(pair.Kdf));
            QFile::remove(KDFPendingName(pair.Dif));
            throw EInOutError(QStringLiteral("Cannot save \"%1\": a folder has that name").arg(Shown(final)));
        }
    }
    const QString folder = FolderOf(NativeFileName(pair.Kdf));
    const TCommittedFile kdf{QFileInfo(pair.Kdf).fileName(), ChecksumOf(KDFPendingName(pair.Kdf))};
    const TCommittedFile dif{QFileInfo(pair.Dif).fileName(), ChecksumOf(KDFPendingName(pair.Dif))};
    if (kdf.Checksum.isEmpty() || dif.Checksum.isEmpty())
        throw EInOutError(QStringLiteral("Cannot read the new files of \"%1\" back").arg(Shown(pair.Kdf)));
    const QString marker = KDFCommitMarkerName(pair.Kdf);
    SaveWholeFile(marker, MarkerText(kdf, dif));
    SyncFolder(folder);
    Replace(KDFPendingName(pair.Kdf), pair.Kdf);
    Replace(KDFPendingName(pair.Dif), pair.Dif);
    SyncFolder(folder);
    QFile::remove(marker);
    SyncFolder(folder);
}

bool CompleteInterruptedKDFSave(const QString& kdfName)
{
    const QString name = NativeFileName(kdfName);
    const QString folder = FolderOf(name);
    const QString marker = FindFileIgnoringCase(folder, ExtractBareFileName(name) + MarkerExtension);
    if (marker.isEmpty())
        return false;
    const auto interrupted = [&](const QString& why) {
        return EKDFException(QStringLiteral("The last save of %1 was interrupted and %2; the record is not "
                                            "opened, so that no comment or blow lands on another reading.")
                                 .arg(Shown(name), why));
    };
    const auto files = ReadMarker(marker);
    if (!files)
        throw interrupted(QStringLiteral("the note of what it was saving is damaged"));

    std::vector<std::pair<QString, QString>> renames;
    for (const TCommittedFile* file : {&files->first, &files->second}) {
        const QString final = QDir(folder).filePath(file->Name);
        if (ChecksumOf(KDFPendingName(final)) == file->Checksum)
            renames.emplace_back(KDFPendingName(final), final);
        else if (ChecksumOf(final) != file->Checksum)
            throw interrupted(QStringLiteral("its new file %1 is missing or not whole").arg(Shown(final)));
    }
    if (!QFileInfo(folder).isWritable())
        throw interrupted(
            QStringLiteral("cannot be completed: the folder %1 cannot be written").arg(Shown(folder)));
    try {
        for (const auto& [from, to] : renames)
            Replace(from, to);
    } catch (const Exception& e) {
        throw interrupted(QStringLiteral("cannot be completed: ") + e.Message());
    }
    SyncFolder(folder);
    QFile::remove(marker);
    SyncFolder(folder);
    return true;
}

TUnfinishedKDFSave RemoveUnfinishedKDFSave(const QString& kdfName)
{
    const QString name = NativeFileName(kdfName);
    const QString bare = ExtractBareFileName(name);
    const QStringList pending = {
        KDFPendingName(bare + QStringLiteral(".kdf")), KDFPendingName(bare + QStringLiteral(".dif"))};
    TUnfinishedKDFSave found;
    const QFileInfoList files =
        QDir(FolderOf(name)).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& file : files) {
        if (!pending.contains(file.fileName(), Qt::CaseInsensitive))
            continue;
        (QFile::remove(file.filePath()) ? found.Removed : found.Left) << Shown(file.filePath());
    }
    if (!found.Removed.isEmpty())
        SyncFolder(FolderOf(name));
    return found;
}
