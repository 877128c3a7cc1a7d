/*
 * Feeds small export texts to the Piko 1 reader and checks the record, the readings and the
 * messages that come out. Most tests go through a helper that writes the text to a temporary file,
 * reads it and keeps the results for the checks. A bad line costs only that line and a missing
 * column costs all readings but still gives a record, while a file that cannot be opened gives no
 * record at all.
 */
#include "entry/Piko1File.h"

#include "foundation/core/DateTime.h"
#include "foundation/core/PlatformStringList.h"
#include "record/SpirometryReading.h"
#include "record/SpirometryRecord.h"

#include "tests/entry/ConverterFixture.h"
#include "tests/support/RecordingUserMessages.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// One complete read of an export text. The results stay valid for as long as this object lives, so
// a test holds it while it looks at records or readings, which are references and pointers into
// them.
struct TPiko1Read
{
    THandedOver Out;
    std::shared_ptr<TRecordingUserMessages> Messages = std::make_shared<TRecordingUserMessages>();

    explicit TPiko1Read(const QByteArray& text)
    {
        // The folder lasts only for the constructor, so the whole file has to be read before the
        // constructor ends.
        TempFolder folder;
        ReadPiko1File(folder.Write(QStringLiteral("export.PK1"), text), Messages.get(), Out.List);
        // Claims the records at once, so that a test that stops at a failed assertion still leaves
        // them with an owner.
        Out.TakeOwnership();
    }
};

TEST(Piko1File, ReadsEveryBlowLineToTheLastAndReportsTheOnesThatDoNotRead)
{
    // The header's names span two lines; the last data line has no line end.
    const TPiko1Read read("Date/Time,PEF,\r\n FEV1,Quality \r\n"
                          "05/03/2019 07:45,420,3.15,1\r\n"
                          "06/03/2019 08:00,1020,3.20,1\r\n"
                          "07/03/2019 xx:00,400,3.00,1\r\n"
                          "\r\n"
                          "08/03/2019 09:15,410,3.05,1");

    // Only the line with the hour "xx" is reported. The blank line is passed over without a
    // message, and the quoted line comes without its line end.
    EXPECT_EQ(read.Messages->Texts(),
        QStringList{QStringLiteral("Invalid blow found in file: 07/03/2019 xx:00,400,3.00,1")});
    EXPECT_FALSE(read.Messages->hasStatus(QStringLiteral("error")));
    ASSERT_EQ(read.Out.List.Count(), 1);
    const TSpirometryRecordReadOnly& record = read.Out.Record(0);
    EXPECT_EQ(record.Demographic().MeterType(), omPiko1);
    const std::vector<const TSpirometryReadingReadOnly*> readings = Readings(record);
    // Four lines hold blows and one of them does not read, which leaves three. The loop below
    // relies on this count to stay inside the table of expected values.
    ASSERT_EQ(readings.size(), 3u);
    struct TExpected
    {
        TDateTime At;
        float PEF;
        float FEV1;
    };
    // The PEF is the first three characters of its field: 1020 reads 102.
    const TExpected expected[] = {{EncodeDateTime(2019, 3, 5, 7, 45, 0, 0), 420, 3.15f},
        {EncodeDateTime(2019, 3, 6, 8, 0, 0, 0), 102, 3.20f},
        {EncodeDateTime(2019, 3, 8, 9, 15, 0, 0), 410, 3.05f}};
    for (size_t i = 0; i < readings.size(); ++i) {
        EXPECT_EQ(DateTimeToMSecs(readings[i]->DateTime()), DateTimeToMSecs(expected[i].At));
        EXPECT_FLOAT_EQ(readings[i]->getValue(ortPEF), expected[i].PEF);
        EXPECT_FLOAT_EQ(readings[i]->getValue(ortFEV1), expected[i].FEV1);
    }
}

TEST(Piko1File, AFileWithoutTheFEV1ColumnGivesARecordWithoutReadings)
{
    // The lines would read well enough as date and PEF; it is the header that decides.
    const TPiko1Read read("Date/Time,PEF\r\n05/03/2019 07:45,420\r\n06/03/2019 08:00,430\r\n");

    EXPECT_EQ(read.Messages->Texts(),
        QStringList{
            QStringLiteral("This pk1 file is not formatted in a way that Tarvo can handle. It is lacking the "
                           "column \"Date/Time\", \"PEF\" or \"FEV1\".")});
    EXPECT_TRUE(read.Messages->hasStatus(QStringLiteral("error")));
    // The error does not hold back the record: it is added with its meter type set and an empty
    // timeline.
    ASSERT_EQ(read.Out.List.Count(), 1);
    EXPECT_EQ(read.Out.Record(0).Timeline().Count(), 0);
    EXPECT_EQ(read.Out.Record(0).Demographic().MeterType(), omPiko1);
}

TEST(Piko1File, BlowsOfAShuffledFileComeOutInTimeOrder)
{
    // Twelve blows, one a day at 08:00 from 1 to 12 March 2019 with the PEF
    // 400 + the day, written in the order 7 3 11 1 9 5 12 2 8 4 10 6.
    QByteArray text = "Date/Time,PEF,FEV1\r\n";
    // Days are padded to two digits, so 7 is written as "07/03/2019 08:00,407,3.00". As the PEF
    // carries the day, a reading that got the wrong time would show up by its value.
    for (const int day : {7, 3, 11, 1, 9, 5, 12, 2, 8, 4, 10, 6})
        text += QByteArray::number(day).rightJustified(2, '0') + "/03/2019 08:00,"
            + QByteArray::number(400 + day) + ",3.00\r\n";
    const TPiko1Read read(text);

    EXPECT_TRUE(read.Messages->Texts().isEmpty());
    ASSERT_EQ(read.Out.List.Count(), 1);
    const std::vector<const TSpirometryReadingReadOnly*> readings = Readings(read.Out.Record(0));
    ASSERT_EQ(readings.size(), 12u);
    // Day 1 is expected at index 0 and day 12 at index 11, whatever line each was written on.
    for (int day = 1; day <= 12; ++day) {
        const TSpirometryReadingReadOnly& reading = *readings[size_t(day - 1)];
        EXPECT_EQ(
            DateTimeToMSecs(reading.DateTime()), DateTimeToMSecs(EncodeDateTime(2019, 3, day, 8, 0, 0, 0)));
        // Whole numbers of this size are exact in a float, so plain equality will do.
        EXPECT_EQ(reading.getValue(ortPEF), float(400 + day));
    }
}

TEST(Piko1File, AnUnreadableFileAddsNothing)
{
    THandedOver out;
    auto messages = std::make_shared<TRecordingUserMessages>();
    TempFolder folder;
    // The path is asked for but nothing is written there. The reader reports the failure as a
    // message instead of raising it.
    ReadPiko1File(folder.File(QStringLiteral("gone.PK1")), messages.get(), out.List);

    EXPECT_EQ(out.List.Count(), 0);
    ASSERT_EQ(messages->Texts().size(), 1);
    EXPECT_TRUE(messages->Texts()[0].startsWith(QStringLiteral("Error when opening Piko 1 file: ")));
    EXPECT_TRUE(messages->hasStatus(QStringLiteral("error")));
}

} // namespace
