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

#include <openssl/rand.h>

#include <cerrno>

namespace {

constexpr QFileDevice::Permissions OwnerOnlyFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions OwnerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QString NewPassPhrase()
{
    uint64_t value = 0;
    do {
        if (RAND_bytes(reinterpret_cast<unsigned char*>(&value), sizeof value) != 1)
            throw Exception(QStringLiteral("No random bytes for the local backup pass phrase"));
        value &= 0x7FFFFFFFFFFFFFFFULL;
    } while (value == 0);
    return QString::number(value);
}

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

QByteArray LocalBackupPassPhrase()
{
    const QString name = QString::fromLatin1(LocalBackupPassPhraseSecret);
    std::optional<QString> passPhrase = ReadSecret(name);
    if (!passPhrase) {
        passPhrase = NewPassPhrase();
        WriteSecret(name, *passPhrase);
    }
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
        const QString fileName = LocalRecordBackupFileName(record.Demographic().InternetRecordID());
        MakeFolder(LocalRecordBackupFolder());
        TXmlDocument document;
        record.AddNodes(document.CreateRoot("serialspirometryrecords"));
        WriteWhole(fileName, EncryptBytesWithPassPhrase(document.SaveToBytes(), LocalBackupPassPhrase()));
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
