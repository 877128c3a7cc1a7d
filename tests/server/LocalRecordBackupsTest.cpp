// Encrypted local backups of records that could not be sent.

#include "server/LocalRecordBackups.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/FileSizeSignal.h"
#include "foundation/core/SecretStore.h"
#include "foundation/core/VaskEncryption.h"
#include "record/SpirometryRecord.h"
#include "record/XmlDocument.h"
#include "tests/session/SessionFixture.h"
#include "tests/support/TempFolder.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The full answer to a successful backup. The tests compare it whole, so any added warning or
// error would show.
const QString Written = QStringLiteral(
    "A backup of the record has been created on your computer and can be saved next time you can connect to "
    "the Tarvo Server. If anyone else opens this file in the meantime they will not be able to see your "
    "changes. Any changes that others make will be overwritten when you save it. Please communicate this to "
    "any colleagues that have access to the file");

// The owner, group and others bits of a file's mode (Qt adds the current user's own).
constexpr int ModeBits = 0x7077;

// A secret store that does not answer.
class TSilentSecretStore : public ISecretStore
{
public:
    // Raises instead of returning nothing, because an empty result would mean that the secret is
    // not set up, which has a message of its own.
    std::optional<QString> Read(const QString&) override
    {
        throw ESecretStoreError(QStringLiteral("No answer"));
    }
};

// Sends the backups to a temporary data folder and prepares a record with id 57, the number the
// backup files are named after.
class LocalRecordBackups : public ::testing::Test
{
protected:
    LocalRecordBackups()
    {
        TDemographic& header = Record.Editable().Demographic();
        header.SetInternetRecordID(57);
        header.SetFirstName(QStringLiteral("Zo\u00EB"));
        header.SetFamilyName(QStringLiteral("Smith"));
        header.SetWorkplace(QStringLiteral("Bakery"));
    }

    QString BackupFile() const { return Data.Path() + QStringLiteral("/Tarvo/57.keb"); }

    static QByteArray Bytes(const QString& path)
    {
        // A file that cannot be opened gives "<missing>", so it cannot be mistaken for an empty
        // one.
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Takes the encrypted bytes by value because QBuffer needs an array it may write to, even when
    // it is only opened for reading.
    static QByteArray Decrypted(QByteArray encrypted, const QByteArray& passPhrase)
    {
        QByteArray plain;
        QBuffer source(&encrypted);
        QBuffer target(&plain);
        source.open(QIODevice::ReadOnly);
        target.open(QIODevice::WriteOnly);
        DecryptStreamWithPassPhrase(source, target, passPhrase);
        return plain;
    }

    TempFolder Data;
    // Has to stand after Data, whose path it uses when it is initialised. Members are destroyed in
    // reverse, so the switch ends while the folder object still exists.
    TEnvironmentSwitch DataHome{"XDG_DATA_HOME", Data.Path().toLocal8Bit()};
    TSpirometryRecordContainer Record;
};

} // namespace

// Checks the file's place and rights, then decrypts it with the very secret that was put into the
// store and reads names from the XML. The non-ASCII first name shows that the text survives the
// way through encoding and encryption.
TEST_F(LocalRecordBackups, BackupDecryptsToTheWholeRecordUnderTheStoredSecret)
{
    const TScopedSecretStore secrets{
        {{QStringLiteral("LocalBackupPassPhrase"), QStringLiteral("8071993211")}}};
    EXPECT_EQ(LocalRecordBackupFileName(57), BackupFile());
    EXPECT_EQ(WriteLocalRecordBackup(Record.Saveable()), Written);

    // The file has mode 0600 and its folder 0700: nothing for group or others, and the execute bit
    // that the owner needs to enter the folder.
    EXPECT_EQ(QFile::permissions(BackupFile()) & ModeBits, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(QFile::permissions(Data.Path() + QStringLiteral("/Tarvo")) & ModeBits,
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    TXmlDocument document;
    document.LoadFromBytes(Decrypted(Bytes(BackupFile()), "8071993211"));
    const TXmlNode demographic = document.Root().FindNode("serialspirometryrecord").FindNode("demographic");
    EXPECT_EQ(document.Root().Name(), QStringLiteral("serialspirometryrecords"));
    EXPECT_EQ(demographic.ReadText("firstname"), QStringLiteral("Zo\u00EB"));
    EXPECT_EQ(demographic.ReadText("familyname"), QStringLiteral("Smith"));
    EXPECT_EQ(demographic.ReadText("workplace"), QStringLiteral("Bakery"));
}

// A name already in use is passed over for the next free one: 57.keb, then 57-2.keb. A name that
// becomes free is used again, so the number says nothing about age and the waiting backups have to
// be ordered by file time.
TEST_F(LocalRecordBackups, ABackupNeverReplacesAnotherAndTheWaitingOnesComeOldestFirst)
{
    const TScopedSecretStore secrets{{{QStringLiteral("LocalBackupPassPhrase"), QStringLiteral("42")}}};
    ASSERT_EQ(WriteLocalRecordBackup(Record.Saveable()), Written);
    Record.Editable().Demographic().SetFamilyName(QStringLiteral("Jones"));
    ASSERT_EQ(WriteLocalRecordBackup(Record.Saveable()), Written);
    const QString folder = Data.Path() + QStringLiteral("/Tarvo/");
    // Hidden files are listed too, so a leftover temporary file would also fail the comparison.
    // The hyphen sorts before the full stop, which puts 57-2.keb first.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
        (QStringList{QStringLiteral("57-2.keb"), QStringLiteral("57.keb")}));
    EXPECT_TRUE(Decrypted(Bytes(BackupFile()), "42").contains("<familyname>Smith</familyname>"));
    EXPECT_TRUE(Decrypted(Bytes(folder + QStringLiteral("57-2.keb")), "42")
                    .contains("<familyname>Jones</familyname>"));

    // Backups of other records, and other files, are not this record's.
    for (const char* other : {"570.keb", "5.keb", "57.kebab", "57-x.keb"})
        Data.Write(QStringLiteral("Tarvo/") + QString::fromLatin1(other), "x");
    // The first name free again is taken by the next backup, the newest of the three.
    ASSERT_TRUE(QFile::rename(BackupFile(), folder + QStringLiteral("57-3.KEB")));
    ASSERT_EQ(WriteLocalRecordBackup(Record.Saveable()), Written);
    const QDateTime now = QDateTime::currentDateTime();
    // Sets the ages by hand, because files written within moments of each other may not differ
    // reliably in time. An ASSERT that fails in here leaves only the lambda, and the test goes on.
    const auto age = [&](const char* name, int seconds) {
        QFile file(folder + QString::fromLatin1(name));
        // ReadWrite opens the file without emptying it; setFileTime needs an open file.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(now.addSecs(-seconds), QFileDevice::FileModificationTime));
    };
    age("57-3.KEB", 30);
    age("57-2.keb", 20);
    age("57.keb", 10);
    // Oldest first: 30, 20 and 10 seconds. The plain name 57.keb comes last although it carries no
    // number, and the four files with similar names are left out.
    EXPECT_EQ(PendingLocalRecordBackups(57),
        (QStringList{
            folder + QStringLiteral("57-3.KEB"), folder + QStringLiteral("57-2.keb"), BackupFile()}));
    EXPECT_TRUE(PendingLocalRecordBackups(58).isEmpty());
}

// Runs once without the secret and once with an empty one; both must give the same explanation,
// from writing a backup as well as from asking for the pass phrase directly.
TEST_F(LocalRecordBackups, WithoutTheStoredSecretNoBackupIsWrittenOrRead)
{
    const QString notSetUp = QStringLiteral(
        "The pass phrase of the local backups is not set up on this computer. Please ask the person who "
        "looks after Tarvo to store it as the secret \"LocalBackupPassPhrase\".");
    // An empty value counts as none.
    for (const std::map<QString, QString>& secrets : {std::map<QString, QString>{},
             std::map<QString, QString>{{QStringLiteral("LocalBackupPassPhrase"), {}}}}) {
        const TScopedSecretStore store{secrets};
        // Starts as true, so that false below must have been set by the call.
        bool written = true;
        EXPECT_EQ(WriteLocalRecordBackup(Record.Saveable(), written),
            QStringLiteral("Could not create a backup of the record on your computer. Unexpected error: ")
                + notSetUp);
        EXPECT_FALSE(written);
        // Not even the folder may be left behind when there is no pass phrase.
        EXPECT_FALSE(QDir(Data.Path() + QStringLiteral("/Tarvo")).exists());
        // Written out as try and catch because the message is compared too, which EXPECT_THROW
        // does not do.
        try {
            LocalBackupPassPhrase();
            ADD_FAILURE() << "a pass phrase without the secret";
        } catch (const Exception& error) {
            EXPECT_EQ(error.Message(), notSetUp);
        }
    }
}

// Two different failures, a folder that cannot be made and a store that raises, must each give the
// usual opening words followed by a reason, and must leave the first backup as it was.
TEST_F(LocalRecordBackups, FailedBackupSaysWhyAndKeepsTheEarlierOne)
{
    const TScopedSecretStore secrets{{{QStringLiteral("LocalBackupPassPhrase"), QStringLiteral("42")}}};
    ASSERT_EQ(WriteLocalRecordBackup(Record.Saveable()), Written);
    const QByteArray earlier = Bytes(BackupFile());
    const QString prefix =
        QStringLiteral("Could not create a backup of the record on your computer. Unexpected error: ");

    // A folder no file can be made in (even by the superuser): a file stands where a folder is needed.
    {
        const TempFolder blocked;
        blocked.Write(QStringLiteral("Tarvo"), "not a folder");
        const TEnvironmentSwitch elsewhere("XDG_DATA_HOME", blocked.Path().toLocal8Bit());
        const QString answer = WriteLocalRecordBackup(Record.Saveable());
        EXPECT_TRUE(answer.startsWith(prefix)) << answer.toStdString();
        // The reason comes from elsewhere and its wording is not fixed here; it only must not be
        // missing.
        EXPECT_GT(answer.size(), prefix.size());
    }
    // A secret store that does not answer.
    {
        const TScopedSecretStore silent;
        SetSecretStore(std::make_unique<TSilentSecretStore>());
        // Another name, so that a file written after all would not have the same content as the
        // earlier one.
        Record.Editable().Demographic().SetFamilyName(QStringLiteral("Jones"));
        EXPECT_EQ(WriteLocalRecordBackup(Record.Saveable()), prefix + QStringLiteral("No answer"));
    }
    EXPECT_EQ(Bytes(BackupFile()), earlier);
}

namespace {

// Writes a backup too large for the process's file-size limit over a small
// earlier one; true when the answer says why and the earlier file is byte-identical.
bool BackupBeyondTheLimitKeepsTheEarlierOne()
{
    const TempFolder data;
    const TEnvironmentSwitch dataHome("XDG_DATA_HOME", data.Path().toLocal8Bit());
    const TScopedSecretStore secrets{{{QStringLiteral("LocalBackupPassPhrase"), QStringLiteral("42")}}};
    TSpirometryRecordContainer record;
    record.Editable().Demographic().SetInternetRecordID(57);
    // The answer is not looked at: if this backup failed, opening the file below fails and the
    // function returns false.
    WriteLocalRecordBackup(record.Saveable());
    const QString file = LocalRecordBackupFileName(57);
    QFile earlierFile(file);
    if (!earlierFile.open(QIODevice::ReadOnly))
        return false;
    const QByteArray earlier = earlierFile.readAll();
    earlierFile.close();

    rlimit limit{};
    // Reads the limit first so that the hard limit keeps its value and only the soft one is
    // lowered.
    getrlimit(RLIMIT_FSIZE, &limit);
    // Leaves room for the earlier backup and 1024 bytes more: with 2000 bytes before, 3024 would
    // be allowed. The 8192 letters of the new family name are meant to go past that.
    limit.rlim_cur = static_cast<rlim_t>(earlier.size() + 1024);
    // Applies to every file this process writes and is not put back, so the function must not run
    // in the main test process.
    setrlimit(RLIMIT_FSIZE, &limit);
    record.Editable().Demographic().SetFamilyName(QString(8192, u'x'));
    const QString answer = WriteLocalRecordBackup(record.Saveable());
    // The death test matches its pattern against stderr, so the answer has to be printed there to
    // be checked for the system's reason.
    std::fprintf(stderr, "%s\n", qPrintable(answer));

    QFile after(file);
    // Besides the answer and the unchanged bytes, the folder must hold nothing but 57.keb, so a
    // half-written or hidden temporary file counts as a failure.
    return answer.startsWith(
               QStringLiteral("Could not create a backup of the record on your computer. Unexpected error: "))
        && after.open(QIODevice::ReadOnly) && after.readAll() == earlier
        && QDir(data.Path() + QStringLiteral("/Tarvo")).entryList(QDir::Files | QDir::Hidden)
        == QStringList({QStringLiteral("57.keb")});
}

} // namespace

TEST(LocalRecordBackupLimit, BackupThatCannotBeWrittenWholeLeavesTheEarlierOne)
{
    // Makes gtest start the test program anew for the child instead of going on from a fork of the
    // running one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Going past the limit raises SIGXFSZ, which by default ends the process; once it is ignored,
    // the write fails with "File too large" instead and the backup code can answer. The lowered
    // limit ends with the child, and _exit leaves without running exit handlers or static
    // destructors.
    EXPECT_EXIT(
        {
            IgnoreFileSizeSignal();
            _exit(BackupBeyondTheLimitKeepsTheEarlierOne() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "File too large");
}
