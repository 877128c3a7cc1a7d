// Blows whose values are all 0 (aborted blows) or unreadable: the reading,
// its comment and its blows survive every open and save.

#include "record/SpirometryReading.h"
#include "record/SpirometryRecord.h"
#include "tests/support/Fixtures.h"
#include "tests/support/RecordingUserMessages.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// Saves the record as KXF under name and reads that file into back; the
// messages of the second read go to messages.
void SaveAndReopen(TSpirometryRecordContainer& record, const QString& path, TSpirometryRecordContainer& back,
    TRecordingUserMessages& messages)
{
    // The save goes to the file name set last, so the path is set first. The second container gets
    // the same path and can only read it once the save has written the file.
    record.Editable().SetFilename(path);
    record.Saveable().SaveToXMLNoOverwriteCheck();
    back.Editable().SetFilename(path);
    back.Editable().ReadFromKXF(&messages);
}

// Run on the record as first read and again on the reopened one, so both must hold the same
// values. A failed ASSERT leaves only this helper; the calling test goes on.
void ExpectTheMorningReadingWhole(const TSpirometryRecordReadOnly& r)
{
    ASSERT_GE(r.Timeline().Count(), 1);
    const TSpirometryReadingReadOnly& morning = r.Timeline().getReadingReadOnly(0);
    EXPECT_EQ(morning.getValue(ortPEF), 432.0f);
    EXPECT_EQ(morning.getValue(ortFEV1), 3.25f);
    EXPECT_EQ(morning.Comment(), QStringLiteral("Blew twice"));
    EXPECT_EQ(morning.Status(), rcsSuspect);
    // The reading keeps its own 432 and 3.25 beside a first blow of zeros: the blow must neither
    // be dropped nor replace them.
    ASSERT_EQ(morning.Blows().Count(), 2);
    EXPECT_EQ(morning.Blows().getReadOnly(0).getValue(ortPEF), 0.0f);
    EXPECT_EQ(morning.Blows().getReadOnly(0).getValue(ortFEV1), 0.0f);
}

} // namespace

TEST(BlowsWithoutValues, KXFBlowsOfZerosAndWithoutValuesOpenSaveAndReadBackEqual)
{
    TempFolder folder;
    TSpirometryRecordContainer record;
    // The fixture is copied to a temporary folder, and the record is opened and saved there.
    record.Editable().SetFilename(
        folder.Write(QStringLiteral("z.kxf"), ReadFixture(QStringLiteral("record/zero-blows.kxf"))));
    TRecordingUserMessages messages;
    record.Editable().ReadFromKXF(&messages);
    // "38O" ends in the letter O, not a zero, so it does not convert. That costs one message, with
    // the blow counted from 0, and the blow itself stays with a PEF of 0, as checked below.
    EXPECT_EQ(
        messages.Texts(), QStringList({"Cannot convert Pef reading (38O) for blow 0 at 03/05/2021 19:00"}));
    ExpectTheMorningReadingWhole(record.Locked());
    ASSERT_EQ(record.Locked().Timeline().Count(), 2);
    const TSpirometryReadingReadOnly& evening = record.Locked().Timeline().getReadingReadOnly(1);
    ASSERT_EQ(evening.Blows().Count(), 1);
    EXPECT_EQ(evening.Blows().getReadOnly(0).getValue(ortPEF), 0.0f);

    TSpirometryRecordContainer back;
    TRecordingUserMessages again;
    SaveAndReopen(record, folder.File(QStringLiteral("saved.kxf")), back, again);
    // No message the second time: the unreadable text must not be carried into the saved file, or
    // the same complaint would come again.
    EXPECT_TRUE(again.Texts().isEmpty()) << again.Texts().join(u'|').toStdString();
    ExpectTheMorningReadingWhole(back.Locked());
    EXPECT_TRUE(back.Locked().EqualTo(record.Locked()));
}

TEST(BlowsWithoutValues, KDFBlowOfZerosSavesAsKXFAndReadsBackEqual)
{
    TempFolder folder;
    // The reader is given only the name of the KDF file, so the DIF file of the same base name is
    // put beside it first.
    folder.Write(QStringLiteral("ZERO.DIF"), ReadFixture(QStringLiteral("kdf/ZERO.DIF")));
    TSpirometryRecordContainer record;
    record.Editable().SetFilename(
        folder.Write(QStringLiteral("ZERO.KDF"), ReadFixture(QStringLiteral("kdf/ZERO.KDF"))));
    TRecordingUserMessages messages;
    record.Editable().ReadFromKDF(&messages);
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(u'|').toStdString();
    ExpectTheMorningReadingWhole(record.Locked());

    // A fresh container, so that nothing left from the first read can pass for something read
    // back.
    TSpirometryRecordContainer back;
    TRecordingUserMessages again;
    SaveAndReopen(record, folder.File(QStringLiteral("ZERO.kxf")), back, again);
    EXPECT_TRUE(again.Texts().isEmpty()) << again.Texts().join(u'|').toStdString();
    ExpectTheMorningReadingWhole(back.Locked());
    EXPECT_TRUE(back.Locked().EqualTo(record.Locked()));
}
