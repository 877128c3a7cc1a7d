/*
 * Keeps encrypted copies of records on disk until they can be sent to the server. Writing goes
 * from the record through an XML document in memory and encryption to a temporary file, which gets
 * its final name only once it is complete. Reading takes the reverse path into a record container.
 * The file name carries the record id and a running number, and the same naming rule serves both
 * to choose a free name and to find the waiting backups. Reading needs the pass phrase that was in
 * force at writing.
 */
#include "server/LocalRecordBackups.h"

#include "foundation/core/Exceptions.h"
#include "foundation/core/FileFailureReason.h"
#include "foundation/core/SecretStore.h"
#include "foundation/core/SpecialFolders.h"
#include "foundation/core/VaskEncryption.h"
#include "record/SpirometryRecord.h"
#include "record/XmlDocument.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

namespace {

constexpr QFileDevice::Permissions OwnerOnlyFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions OwnerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// mkpath also succeeds for a folder that is already there, so the owner-only permissions are set
// again at each backup.
void MakeFolder(const QString& folder)
{
    if (!QDir().mkpath(folder))
        throw EInOutError(
            QStringLiteral("Cannot create the folder \"%1\"").arg(QDir::toNativeSeparators(folder)));
    if (!QFile::setPermissions(folder, OwnerOnlyFolder))
        throw EInOutError(
            QStringLiteral("Cannot protect the folder \"%1\"").arg(QDir::toNativeSeparators(folder)));
}

// The backup's number among those of its record: 1 for "<id>.keb", n for
// "<id>-<n>.keb"; 0 for a name of another record or another kind.
int BackupNumber(const QString& name, int32_t internetRecordId)
{
    // The first group is the record id, the optional second the running number. The id is compared
    // as text: for record 7, "7.keb" gives 1 and "7-3.keb" gives 3, while "07.keb" and "17.keb"
    // give 0.
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d+)(?:-(\\d+))?\\.keb$"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(name);
    if (!match.hasMatch() || match.captured(1) != QString::number(internetRecordId))
        return 0;
    // toInt answers 0 for digits too large for an int, so such a name counts as no backup of the
    // record.
    return match.hasCaptured(2) ? std::max(match.captured(2).toInt(), 0) : 1;
}

// Must stay the inverse of BackupNumber: a backup under a name that BackupNumber cannot parse
// would not be found as pending.
QString BackupName(int32_t internetRecordId, int number)
{
    return number == 1 ? QString::number(internetRecordId) + QStringLiteral(".keb")
                       : QStringLiteral("%1-%2.keb").arg(internetRecordId).arg(number);
}

// Writes the bytes whole beside the record's other backups, under the first
// name none of them has; a backup that appears meanwhile is never replaced.
void WriteBeside(int32_t internetRecordId, const QByteArray& bytes)
{
    const QString folder = LocalRecordBackupFolder();
    // The temporary file lies in the backup folder itself, so the later rename stays within one
    // file system. Its ".part" ending keeps an unfinished file out of the pending backups, and it
    // is removed by itself if an exception leaves this function.
    QTemporaryFile file(folder + QStringLiteral("XXXXXX.part"));
    // Cleared first, so that an error left over from earlier calls is not given as the reason.
    errno = 0;
    if (!file.open() || !file.setPermissions(OwnerOnlyFile) || file.write(bytes) != bytes.size()
        || !file.flush()) {
        // Taken at once, because the calls that build the message may change errno.
        const int error = errno;
        throw EInOutError(QStringLiteral("Cannot create file \"%1\". %2")
                              .arg(QDir::toNativeSeparators(LocalRecordBackupFileName(internetRecordId)),
                                  FileFailureReason(file, error)));
    }
    // Names are compared in lower case because BackupNumber accepts any letter case: an existing
    // "7.KEB" takes the place of "7.keb".
    QSet<QString> taken;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        taken.insert(name.toLower());
    // The first gap is used: with "7.keb" and "7-3.keb" present, record 7 gets "7-2.keb". A higher
    // number therefore does not prove a later backup.
    for (int number = 1;; ++number) {
        const QString name = BackupName(internetRecordId, number);
        if (taken.contains(name.toLower()))
            continue;
        // Renaming never replaces a file that is there.
        if (file.rename(folder + name)) {
            // Without this the destructor would delete the finished backup under its new name.
            file.setAutoRemove(false);
            return;
        }
        // If the name exists now, another backup took it after the listing and the next number is
        // tried. Otherwise the rename failed for another reason, and going on could loop without
        // end.
        if (!QFileInfo::exists(folder + name))
            throw EInOutError(QStringLiteral("Cannot create file \"%1\". %2")
                                  .arg(QDir::toNativeSeparators(folder + name), file.errorString()));
    }
}

} // namespace

QString LocalRecordBackupFolder()
{
    return GetAppDataFolder() + QStringLiteral("/Tarvo/");
}

QString LocalRecordBackupFileName(int32_t internetRecordId)
{
    return LocalRecordBackupFolder() + QString::number(internetRecordId) + QStringLiteral(".keb");
}

QStringList PendingLocalRecordBackups(int32_t internetRecordId)
{
    const QString folder = LocalRecordBackupFolder();
    // Pairs sort by number first, so 2 comes before 10, where sorting the names as text would put
    // "7-10.keb" before "7-2.keb".
    std::vector<std::pair<int, QString>> found;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        if (const int number = BackupNumber(name, internetRecordId); number > 0)
            found.emplace_back(number, folder + name);
    // By number, so that backups written at the same time go in the order they were made.
    std::sort(found.begin(), found.end());
    QStringList names;
    for (const auto& [number, name] : found)
        names << name;
    return OldestFirst(names);
}

QStringList OldestFirst(const QStringList& backups)
{
    std::vector<std::pair<QDateTime, QString>> written;
    written.reserve(static_cast<std::size_t>(backups.size()));
    for (const QString& backup : backups)
        written.emplace_back(QFileInfo(backup).lastModified(), backup);
    // The sort must be stable: equal times keep the order given, which for
    // PendingLocalRecordBackups is the order by number.
    std::stable_sort(
        written.begin(), written.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList names;
    for (const auto& [time, backup] : written)
        names << backup;
    return names;
}

QString LocalBackupPassPhraseNotSetUp()
{
    return QStringLiteral(
        "The pass phrase of the local backups is not set up on this computer. Please ask the "
        "person who looks after Tarvo to store it as the secret \"LocalBackupPassPhrase\".");
}

QByteArray LocalBackupPassPhrase()
{
    const std::optional<QString> passPhrase = ReadSecret(QString::fromLatin1(LocalBackupPassPhraseSecret));
    // An empty secret counts as missing, so no backup is encrypted under an empty pass phrase.
    if (!passPhrase || passPhrase->isEmpty())
        throw Exception(LocalBackupPassPhraseNotSetUp());
    return passPhrase->toLatin1();
}

QString WriteLocalRecordBackup(const TSpirometryRecordSaveable& record)
{
    bool written = false;
    return WriteLocalRecordBackup(record, written);
}

QString WriteLocalRecordBackup(const TSpirometryRecordSaveable& record, bool& written)
{
    written = false;
    try {
        // Fetched before anything touches the disk, so a missing pass phrase leaves neither folder
        // nor file behind.
        const QByteArray passPhrase = LocalBackupPassPhrase();
        MakeFolder(LocalRecordBackupFolder());
        TXmlDocument document;
        record.AddNodes(document.CreateRoot("serialspirometryrecords"));
        WriteBeside(record.Demographic().InternetRecordID(),
            EncryptBytesWithPassPhrase(document.SaveToBytes(), passPhrase));
        // Reached only after the file has its final name; on any exception written stays false.
        written = true;
        return QStringLiteral(
            "A backup of the record has been created on your computer and can be saved next time you can "
            "connect to the Tarvo Server. If anyone else opens this file in the meantime they will not be "
            "able "
            "to see your changes. Any changes that others make will be overwritten when you save it. Please "
            "communicate this to any colleagues that have access to the file");
    } catch (const Exception& error) {
        return QStringLiteral("Could not create a backup of the record on your computer. Unexpected error: ")
            + error.Message();
    }
}

void ReadLocalRecordBackup(
    const QString& fileName, TSpirometryRecordContainer& record, IProcessUserMessage* sink)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Cannot open file \"%1\". %2")
                              .arg(QDir::toNativeSeparators(fileName), file.errorString()));
    QBuffer document;
    document.open(QIODevice::ReadWrite);
    DecryptStreamWithPassPhrase(file, document, LocalBackupPassPhrase());
    // Decryption leaves the buffer positioned after the bytes it wrote, so the reader would
    // otherwise start at the end.
    document.seek(0);
    // A document that cannot be read raises.
    record.Editable().ReadFromKXFStream(document, sink, false);
}
