// KDF item files and DIF companions that are damaged, cut short or no
// record at all.

#include "record/KDFExceptions.h"
#include "record/SpirometryBlow.h"
#include "record/SpirometryReading.h"
#include "record/SpirometryRecord.h"
#include "tests/support/Fixtures.h"
#include "tests/support/Raised.h"
#include "tests/support/RecordingUserMessages.h"
#include "tests/support/TempFolder.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// A copy of the fixture pair tests/data/kdf/<stub>.KDF and .DIF (when there
// is one) in a temporary folder.
struct TFixturePair
{
    // Both files go into the same folder under the same stub, because the record is given only the
    // path of the .KDF and finds the companion beside it.
    TempFolder folder;
    QString path;

    // Pass false for withCompanion when the fixture has no .DIF to copy.
    explicit TFixturePair(const QString& stub, bool withCompanion = true)
    {
        if (withCompanion)
            folder.Write(stub + QStringLiteral(".DIF"), ReadFixture(QStringLiteral("kdf/") + stub + ".DIF"));
        path =
            folder.Write(stub + QStringLiteral(".KDF"), ReadFixture(QStringLiteral("kdf/") + stub + ".KDF"));
    }
    // Messages show paths with the separators of the platform, so expected texts must be built
    // with this and not with the plain path.
    QString Shown(const QString& name) const { return QDir::toNativeSeparators(folder.File(name)); }
};

} // namespace

// Hour 24 and 30 February: each line is reported with its number and
// skipped, and every reading comment and blow of the companion stays on the
// reading it was written for.
TEST(DamagedKDFFiles, SkippedLinesKeepTheCompanionsEntriesOnTheirReadings)
{
    TFixturePair pair(QStringLiteral("SKIP"));
    TRecordingUserMessages messages;
    TSpirometryRecordContainer record;
    record.Editable().SetFilename(pair.path);
    // Damaged lines do not raise: reading carries on and the messages tell what was left out.
    record.Editable().ReadFromKDF(&messages);
    const QString kdf = pair.Shown(QStringLiteral("SKIP.KDF"));
    // The nine columns that follow the PEF. A message quotes 80 characters of the line; the date,
    // time and PEF part written out below takes 33 of them, which leaves 47 for this text.
    const QString values =
        QStringLiteral("  0.00000  0.00000  0.00000  0.00000  0.00000  0.00000  0.00000  0.00000  0.00000");
    // The order matters too: both skipped item lines come first, then the companion's comments
    // that lost their reading.
    EXPECT_EQ(messages.Texts(),
        QStringList({
            QStringLiteral(
                "Line 3 of %1 could not be read and was skipped: 05 03 2019 24 00 00 05  410.00000")
                    .arg(kdf)
                + values.left(80 - 33),
            QStringLiteral(
                "Line 6 of %1 could not be read and was skipped: 30 02 2019 12 00 00 05  430.00000")
                    .arg(kdf)
                + values.left(80 - 33),
            QStringLiteral("The reading comment of line 3 of %1 was dropped: that line could not be read.")
                .arg(kdf),
            QStringLiteral("The reading comment of line 6 of %1 was dropped: that line could not be read.")
                .arg(kdf),
        }));

    const TSpirometryListReadOnly& timeline = record.Locked().Timeline();
    ASSERT_EQ(timeline.Count(), 3);
    // The readings of 410 and 430 are gone. If the companion's entries were handed out by counting
    // the remaining readings, 420 would get the comment meant for 410, and the blow would miss the
    // reading of 440.
    const struct
    {
        float pef;
        const char* comment;
        KDFReadingCommentStatus status;
        int blows;
    } expected[] = {{400, "Early", rcsOK, 0}, {420, "Noon", rcsNotOK, 0}, {440, "Next day", rcsOK, 1}};
    for (int i = 0; i < 3; ++i) {
        const TSpirometryReadingReadOnly& reading = timeline.getReadingReadOnly(i);
        EXPECT_EQ(reading.getValue(ortPEF), expected[i].pef) << i;
        EXPECT_EQ(reading.Comment(), expected[i].comment) << i;
        EXPECT_EQ(reading.Status(), expected[i].status) << i;
        EXPECT_EQ(reading.Blows().Count(), expected[i].blows) << i;
    }
}

// Each file shows its own sign of being cut. The item file ends on 6 March although its header
// promises 8 March, and the companion lacks its closing line.
TEST(DamagedKDFFiles, TruncatedItemFileAndCompanionAreReported)
{
    TFixturePair pair(QStringLiteral("CUT"));
    TRecordingUserMessages messages;
    TSpirometryRecordContainer record;
    record.Editable().SetFilename(pair.path);
    record.Editable().ReadFromKDF(&messages);
    EXPECT_EQ(messages.Texts(),
        QStringList(
            {QStringLiteral("%1 may be incomplete: its header says the record ends on 08/03/2019, its "
                            "last item is dated 06/03/2019")
                    .arg(pair.Shown(QStringLiteral("CUT.KDF"))),
                QStringLiteral("%1 may be incomplete: its header section has no \"ENDSPECIAL:\" line.")
                    .arg(pair.Shown(QStringLiteral("CUT.DIF")))}));
    // What could be read before the cut is kept: two readings, and the age from the unfinished
    // header section.
    EXPECT_EQ(record.Locked().Timeline().Count(), 2);
    EXPECT_EQ(record.Locked().Demographic().Age(), 41);
}

TEST(DamagedKDFFiles, RandomBytesAreNoRecord)
{
    TFixturePair pair(QStringLiteral("NOISE"), false);
    TRecordingUserMessages messages;
    TSpirometryRecordContainer record;
    record.Editable().SetFilename(pair.path);
    // A file that is no record at all raises, unlike one with single bad lines, and the exception
    // is the only report: the message list stays empty.
    EXPECT_EQ(ErrorOf([&] { record.Editable().ReadFromKDF(&messages); }),
        QStringLiteral("EKDFException: %1 is not a KDF record file.")
            .arg(pair.Shown(QStringLiteral("NOISE.KDF"))));
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(u'|').toStdString();
}

TEST(DamagedKDFFiles, UnreadableHeaderDatesAreReportedWhenTheItemsRead)
{
    TempFolder folder;
    // Only the first header date is unreadable, and the item line below it is sound. No companion
    // is written, and its absence adds no message.
    const QString path = folder.Write(QStringLiteral("H.KDF"),
        "xx yy zzzz 28 03 2005 H2              0 0 Sam Fox\r\n05 03 2019 07 00 00 01 \r\n");
    TRecordingUserMessages messages;
    TSpirometryRecordContainer record;
    record.Editable().SetFilename(path);
    record.Editable().ReadFromKDF(&messages);
    // One problem gives two messages, first the place and then the cause. The reading is still
    // loaded.
    EXPECT_EQ(messages.Texts(),
        QStringList({QStringLiteral("Error in %1 at line 1:").arg(QDir::toNativeSeparators(path)),
            QStringLiteral("Invalid dates in header")}));
    EXPECT_EQ(record.Locked().Timeline().Count(), 1);
}
