#include "server/LocalRecordBackups.h"

#include "foundation/core/Exceptions.h"
#include "foundation/core/FileFailureReason.h"
#include "foundation/core/FileNames.h"
#include "foundation/core/SecretStore.h"
#include "foundation/core/SpecialFolders.h"
#include "foundation/core/VaskEncryption.h"
#include "record/SpirometryRecord.h"
#include "record/XmlDocument.h"

#include <QDir>
#include <QSaveFile>

#include <cerrno>

namespace {

constexpr QFileDevice::Permissions OwnerOnlyFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions OwnerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

void MakeFolder(const QString& folder)
{
    if (!QDir().mkpath(folder))
        throw EInOutError(
            QStringLiteral("Cannot create the folder \"%1\"").arg(QDir::toNativeSeparators(folder)));
    if (!QFile::setPermissions(folder, OwnerOnlyFolder))
        throw EInOutError(
            QStringLiteral("Cannot protect the folder \"%1\"").arg(QDir::toNativeSeparators(folder)));
}

void WriteWhole(const QString& fileName, const QByteArray& bytes)
{
    QSaveFile file(fileName);
    file.setDirectWriteFallback(false);
    errno = 0;
    const bool written = file.open(QIODevice::WriteOnly) && file.setPermissions(OwnerOnlyFile)
        && file.write(bytes) == bytes.size() && file.flush() && file.commit();
    if (!written) {
        const int error = errno;
        throw EInOutError(QStringLiteral("Cannot create file \"%1\". %2")
                              .arg(QDir::toNativeSeparators(fileName), FileFailureReason(file, error)));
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

QString LocalBackupPassPhraseNotSetUp()
{
    return QStringLiteral(
        "The pass phrase of the local backups is not set up on this computer. Please ask the "
        "person who looks after Tarvo to store it as the secret \"LocalBackupPassPhrase\".");
}

QByteArray LocalBackupPassPhrase()
{
    const std::optional<QString> passPhrase = ReadSecret(QString::fromLatin1(LocalBackupPassPhraseSecret));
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
        const QByteArray passPhrase = LocalBackupPassPhrase();
        const QString fileName = LocalRecordBackupFileName(record.Demographic().InternetRecordID());
        MakeFolder(LocalRecordBackupFolder());
        TXmlDocument document;
        record.AddNodes(document.CreateRoot("serialspirometryrecords"));
        WriteWhole(fileName, EncryptBytesWithPassPhrase(document.SaveToBytes(), passPhrase));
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

void DeleteLocalRecordBackup(const TSpirometryRecordReadOnly& record)
{
    DeleteLocalRecordBackup(record.Demographic().InternetRecordID());
}

void DeleteLocalRecordBackup(int32_t internetRecordId)
{
    ForceDeleteFile(LocalRecordBackupFileName(internetRecordId));
}
