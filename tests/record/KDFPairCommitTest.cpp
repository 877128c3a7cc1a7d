// A KDF save killed between the renames of its item file and its DIF: the
// next open completes it or refuses, and never opens the item file of one
// save with the DIF of another.

#include "record/KDFPairCommit.h"

#include "foundation/core/DateTime.h"
#include "record/SpirometryReading.h"
#include "record/SpirometryRecord.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/Raised.h"
#include "tests/support/RecordingUserMessages.h"
#include "tests/support/TempFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

const TDateTime At0700 = EncodeDateTime(2021, 5, 3, 7, 0, 0, 0);
const TDateTime At0800 = EncodeDateTime(2021, 5, 3, 8, 0, 0, 0);
const QString BlewBadly = QStringLiteral("Blew badly at 08:00");

// The files of the folder, in the order of their names ignoring case.
QStringList FilesOf(const TempFolder& folder)
{
    return QDir(folder.File(QString())).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

struct TPairBytes
{
    QByteArray Kdf;
    QByteArray Dif;
};

// The two saves of one record: the older with the 08:00 reading and its
// comment, the newer with a 07:00 reading inserted before it. Each pair as
// its save wrote it.
class KDFPairCommitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TSpirometryRecordContainer record;
        TSpirometryRecord& r = record.Editable();
        r.SetFilename(saves.File(QStringLiteral("A.KDF")));
        r.AddReading(At0800, {380}, {ortPEF});
        r.Timeline().getReading(0).SetComment(rcsSuspect, QString(), BlewBadly);
        record.Saveable().SaveToKDFNoOverwriteCheck();
        older = Saved();
        r.AddReading(At0700, {420}, {ortPEF});
        record.Saveable().SaveToKDFNoOverwriteCheck();
        newer = Saved();
    }

    TPairBytes Saved() const
    {
        return {
            FileBytes(saves.File(QStringLiteral("A.KDF"))), FileBytes(saves.File(QStringLiteral("A.dif")))};
    }

    // The marker a save writes once both new files are whole.
    void WriteMarker() const
    {
        QByteArray text;
        for (const auto& [name, bytes] : {std::pair{"A.KDF", newer.Kdf}, std::pair{"A.dif", newer.Dif}})
            text += QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex() + ' ' + name + '\n';
        folder.Write(QStringLiteral("A.kdfcommit"), text);
    }

    // Opens A.KDF of the folder; the error it raises.
    QString Open(TSpirometryRecordContainer& record) const
    {
        record.Editable().SetFilename(folder.File(QStringLiteral("A.KDF")));
        TRecordingUserMessages messages;
        return ErrorOf([&] { record.Editable().ReadFromKDF(&messages); });
    }

    TempFolder saves;
    TempFolder folder;
    TPairBytes older;
    TPairBytes newer;
};

} // namespace

TEST_F(KDFPairCommitTest, ASaveLeavesThePairAloneAndTheCommentOnItsReading)
{
    EXPECT_EQ(FilesOf(saves), QStringList({"A.dif", "A.KDF"}));
    folder.Write(QStringLiteral("A.KDF"), newer.Kdf);
    folder.Write(QStringLiteral("A.dif"), newer.Dif);
    TSpirometryRecordContainer record;
    EXPECT_EQ(Open(record), NothingRaised);
    const TSpirometryListReadOnly& timeline = record.Locked().Timeline();
    ASSERT_EQ(timeline.Count(), 2);
    EXPECT_EQ(timeline.getReadingReadOnly(0).Comment(), QString());
    EXPECT_EQ(timeline.getReadingReadOnly(1).Comment(), BlewBadly);
}

// Every moment after the marker at which a save can stop: the open puts
// the new pair in place, and the comment stays on the 08:00 reading.
TEST_F(KDFPairCommitTest, AnOpenCompletesAnInterruptedCommitWhoseNewFilesAreWhole)
{
    const struct
    {
        const char* state;
        QByteArray kdf, kdfPending, dif, difPending;
    } cases[] = {
        {"before the renames", older.Kdf, newer.Kdf, older.Dif, newer.Dif},
        {"between the renames", newer.Kdf, {}, older.Dif, newer.Dif},
        {"before the marker's removal", newer.Kdf, {}, newer.Dif, {}},
    };
    for (const auto& c : cases) {
        folder.Write(QStringLiteral("A.KDF"), c.kdf);
        folder.Write(QStringLiteral("A.dif"), c.dif);
        QFile::remove(folder.File(QStringLiteral("A.KDF.new")));
        QFile::remove(folder.File(QStringLiteral("A.dif.new")));
        if (!c.kdfPending.isEmpty())
            folder.Write(QStringLiteral("A.KDF.new"), c.kdfPending);
        if (!c.difPending.isEmpty())
            folder.Write(QStringLiteral("A.dif.new"), c.difPending);
        WriteMarker();

        TSpirometryRecordContainer record;
        EXPECT_EQ(Open(record), NothingRaised) << c.state;
        const TSpirometryListReadOnly& timeline = record.Locked().Timeline();
        ASSERT_EQ(timeline.Count(), 2) << c.state;
        EXPECT_EQ(timeline.getReadingReadOnly(0).Comment(), QString()) << c.state;
        EXPECT_EQ(timeline.getReadingReadOnly(1).Comment(), BlewBadly) << c.state;
        EXPECT_EQ(FilesOf(folder), QStringList({"A.dif", "A.KDF"})) << c.state;
        EXPECT_EQ(FileBytes(folder.File(QStringLiteral("A.dif"))), newer.Dif) << c.state;
    }
}

// A marker whose new files are not both there whole: nothing opens, and
// the files are left as they are for whoever looks after the records.
TEST_F(KDFPairCommitTest, AnOpenRefusesAnInterruptedCommitWhoseNewFileIsMissingOrCut)
{
    const struct
    {
        const char* state;
        QByteArray kdfPending, difPending;
    } cases[] = {
        {"new DIF missing", newer.Kdf, {}},
        {"new item file cut", newer.Kdf.left(newer.Kdf.size() / 2), newer.Dif},
    };
    for (const auto& c : cases) {
        folder.Write(QStringLiteral("A.KDF"), older.Kdf);
        folder.Write(QStringLiteral("A.dif"), older.Dif);
        QFile::remove(folder.File(QStringLiteral("A.dif.new")));
        folder.Write(QStringLiteral("A.KDF.new"), c.kdfPending);
        if (!c.difPending.isEmpty())
            folder.Write(QStringLiteral("A.dif.new"), c.difPending);
        WriteMarker();

        TSpirometryRecordContainer record;
        const QString error = Open(record);
        EXPECT_TRUE(error.startsWith(
            QStringLiteral("EKDFException: The last save of %1 was interrupted and its new file ")
                .arg(QDir::toNativeSeparators(folder.File(QStringLiteral("A.KDF"))))))
            << c.state << ": " << error.toStdString();
        EXPECT_EQ(record.Locked().Timeline().Count(), 0) << c.state;
        EXPECT_EQ(FileBytes(folder.File(QStringLiteral("A.KDF"))), older.Kdf) << c.state;
        EXPECT_TRUE(QFile::exists(folder.File(QStringLiteral("A.kdfcommit")))) << c.state;
    }
}

// A marker in a folder the open cannot write: the commit cannot be
// completed, so nothing opens.
TEST_F(KDFPairCommitTest, AnOpenInAFolderItCannotWriteRefusesAnInterruptedCommit)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "folder permissions do not bind the superuser";
    folder.Write(QStringLiteral("A.KDF"), older.Kdf);
    folder.Write(QStringLiteral("A.dif"), older.Dif);
    folder.Write(QStringLiteral("A.KDF.new"), newer.Kdf);
    folder.Write(QStringLiteral("A.dif.new"), newer.Dif);
    WriteMarker();
    QFile::setPermissions(folder.Path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    TSpirometryRecordContainer record;
    const QString error = Open(record);
    QFile::setPermissions(
        folder.Path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(error.contains(QStringLiteral("was interrupted and cannot be completed")))
        << error.toStdString();
    EXPECT_EQ(record.Locked().Timeline().Count(), 0);
}

// A save killed before its marker leaves the old pair whole and its pending
// files beside it: the next open reads the old pair, removes them and says so.
TEST_F(KDFPairCommitTest, AnOpenRemovesThePendingFilesOfASaveCutBeforeItsMarker)
{
    folder.Write(QStringLiteral("A.KDF"), older.Kdf);
    folder.Write(QStringLiteral("A.dif"), older.Dif);
    folder.Write(QStringLiteral("A.KDF.new"), newer.Kdf);
    folder.Write(QStringLiteral("a.DIF.new"), newer.Dif.left(newer.Dif.size() / 2));
    folder.Write(QStringLiteral("B.KDF.new"), newer.Kdf);

    TSpirometryRecordContainer record;
    record.Editable().SetFilename(folder.File(QStringLiteral("A.KDF")));
    TRecordingUserMessages messages;
    EXPECT_EQ(ErrorOf([&] { record.Editable().ReadFromKDF(&messages); }), NothingRaised);
    const QString shown = QDir::toNativeSeparators(folder.Path() + u'/');
    EXPECT_EQ(Lines(messages.Texts()),
        Lines({QStringLiteral("The last save of %1A.KDF was cut short before it was complete; the record is "
                              "opened as it was saved before. Its unfinished files were removed: "
                              "%1a.DIF.new, %1A.KDF.new.")
                   .arg(shown)}));
    ASSERT_EQ(record.Locked().Timeline().Count(), 1);
    EXPECT_EQ(record.Locked().Timeline().getReadingReadOnly(0).Comment(), BlewBadly);
    // Another pair's pending file is none of this open's business.
    EXPECT_EQ(FilesOf(folder), QStringList({"A.dif", "A.KDF", "B.KDF.new"}));
}
