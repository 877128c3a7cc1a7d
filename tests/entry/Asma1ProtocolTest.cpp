/*
 * Checks the layers beneath the links without a port or a clock: building commands, cutting
 * incoming bytes into frames and acknowledgements, sorting download replies, turning a record into
 * a stored reading, and choosing ports. Bytes pass through these in that order. The receiver cuts
 * a frame without judging its block check, Classify decides whether it is a record, the end of
 * memory or to be refused, and Read puts its fields into the fixture's record through the import.
 * How Read treats a bad field depends on whether the download was made lenient or strict.
 */
#include "entry/Asma1Download.h"
#include "entry/Asma1Frames.h"
#include "entry/Asma1Ports.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/UtcToLocal.h"
#include "record/DMYDates.h"
#include "tests/entry/ImportFixture.h"
#include "tests/support/ChildProcesses.h"
#include "tests/support/ChildTestRun.h"
#include "tests/support/SimulatedAsma1.h"

#include <gtest/gtest.h>

namespace {

// Builds bytes from numbers, so that an expected frame can be written in hex just as the worked
// sums above it give it.
QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (const int value : values)
        bytes.append(char(value));
    return bytes;
}

} // namespace

TEST(Asma1Frames, CommandsEndWithTheExclusiveOrOfTheirBytes)
{
    // 02 ^ 43 ^ 56 ^ 44 ^ 49 ^ 03 = 19.
    EXPECT_EQ(Asma1Command("DI"), Bytes({0x02, 0x43, 0x56, 0x44, 0x49, 0x03, 0x19}));
    // 02 ^ 43 ^ 56 ^ 58 ^ 52 ^ 03 = 1E.
    EXPECT_EQ(Asma1Command("XR"), Bytes({0x02, 0x43, 0x56, 0x58, 0x52, 0x03, 0x1E}));
    // Nineteen bytes after the STX: CVUT and its fifteen digits. The block check is left out of
    // the comparison.
    EXPECT_EQ(Asma1Command("UT", "001000000000000").mid(1, 19), QByteArray("CVUT001000000000000"));
    // The year is cut to two digits and the other parts are padded to two, so 2024, 7, 5 becomes
    // 240705.
    EXPECT_EQ(Asma1SetTimeCommand(2024, 7, 5, 9, 3, 0).mid(1, 16), QByteArray("CVST240705090300"));
}

TEST(Asma1Frames, RepliesAreCutAtTheByteAfterEtxAndAckCountsOnlyWhenArmed)
{
    TAsma1Receiver receiver;
    const QByteArray di = MeterReply("DI");
    // Noise, an ACK nobody waits for, then a frame in two pieces whose block check is ETX itself.
    receiver.Append(QByteArray("zz\x06", 3) + di.left(3));
    QByteArray frame;
    // The noise and the stray ACK are passed over, and the three bytes of the frame are kept until
    // the rest arrives.
    EXPECT_EQ(receiver.Next(frame), TAsma1Receiver::TPiece::None);
    receiver.Append(di.mid(3));
    ASSERT_EQ(receiver.Next(frame), TAsma1Receiver::TPiece::Frame);
    EXPECT_EQ(frame, di);

    // The exclusive or of these bytes would be 07, not 03, yet the frame is handed out: the
    // receiver ends it one byte after the first ETX and leaves checking to its caller.
    const QByteArray odd = QByteArray("\x02VCGT", 5) + QByteArray(1, 0x03) + QByteArray(1, 0x03);
    receiver.SetAckArmed(true);
    receiver.Append(QByteArray(1, 0x06) + odd + QByteArray("\x02XX", 3));
    // Once armed, the ACK comes out as a piece of its own, ahead of the frame that followed it in
    // the same bytes.
    EXPECT_EQ(receiver.Next(frame), TAsma1Receiver::TPiece::Ack);
    ASSERT_EQ(receiver.Next(frame), TAsma1Receiver::TPiece::Frame);
    EXPECT_EQ(frame, odd);
    // An STX that does not begin "VC" is dropped.
    EXPECT_EQ(receiver.Next(frame), TAsma1Receiver::TPiece::None);
}

TEST(Asma1Frames, ClockResetReportAndMeterClock)
{
    // 1012034 reads as flag 1, first record 012 and last record 034.
    const TAsma1ClockReset report = ReadAsma1ClockReset(MeterReply("RO1012034"));
    EXPECT_TRUE(report.Reset);
    EXPECT_EQ(report.FirstRecord, 12);
    EXPECT_EQ(report.LastRecord, 34);
    EXPECT_FALSE(ReadAsma1ClockReset(MeterReply("RO0000000")).Reset);
    EXPECT_EQ(ReadAsma1Clock(MeterReply("GT240229235958")), EncodeDateTime(2024, 2, 29, 23, 59, 58, 0));
    // 2023 is not a leap year, so 29 February raises, while the same day in 2024 above is
    // accepted.
    EXPECT_THROW(ReadAsma1Clock(MeterReply("GT230229235958")), EConvertError);
}

struct TClassifyCase
{
    const char* name;
    QByteArray reply;
    TAsma1Download::TReply expected;
};

class Asma1Classify : public testing::TestWithParam<TClassifyCase>
{ };

TEST_P(Asma1Classify, Reply)
{
    EXPECT_EQ(TAsma1Download::Classify(GetParam().reply), GetParam().expected);
}

// The last three arguments are the FEV1 quality, the PEF quality and the number of blows, as the
// reading test below shows: no, yes and 3.
const QByteArray GoodRecord = MeterRecord("SN00012345", "350", "420", "240715120000", '0', '1', "03");

// Positions count from 1. STX, VC and VM fill the first five, so 35 more characters end at 40, and
// 10 zeros with 35 stars end at 50. An end mark with a bad block check is refused too, so a
// damaged frame cannot pass for the end of memory.
INSTANTIATE_TEST_SUITE_P(Cases, Asma1Classify,
    testing::Values(TClassifyCase{"Record", GoodRecord, TAsma1Download::TReply::Record},
        TClassifyCase{"EndMark", MeterEndMark(), TAsma1Download::TReply::EndOfMemory},
        TClassifyCase{"BadBlockCheck", WithBadBlockCheck(GoodRecord), TAsma1Download::TReply::Refused},
        TClassifyCase{
            "EndMarkBadBlockCheck", WithBadBlockCheck(MeterEndMark()), TAsma1Download::TReply::Refused},
        // A well-formed frame that stops at position 40 holds no clock.
        TClassifyCase{"TooShort", MeterReply("VM" + QByteArray(35, '1')), TAsma1Download::TReply::Refused},
        // The end mark's stars cut short at position 50.
        TClassifyCase{"ShortEndMark", MeterReply("VM" + QByteArray(10, '0') + QByteArray(35, '*')),
            TAsma1Download::TReply::Refused}),
    [](const testing::TestParamInfo<TClassifyCase>& info) { return std::string(info.param.name); });

TEST(Asma1Download, ReadsTheRecordsFieldsIntoAReading)
{
    TImportFixture fixture;
    TAsma1Download download(fixture.Import, TAsma1Download::TFields::Lenient);
    fixture.Import.Start();
    download.Start();
    download.Read(GoodRecord);

    const TDateTime at = UTCToLocalTime(EncodeDateTime(2024, 7, 15, 12, 0, 0, 0));
    const TSpirometryReadingReadOnly* reading = fixture.ReadingAt(at);
    ASSERT_NE(reading, nullptr);
    // The meter sends FEV1 in hundredths, so 350 is stored as 3.5, while PEF is stored as sent.
    EXPECT_FLOAT_EQ(reading->getValue(ortFEV1), 3.5f);
    EXPECT_FLOAT_EQ(reading->getValue(ortPEF), 420.0f);
    EXPECT_EQ(reading->getMeterQuality(ortPEF), tsYes);
    EXPECT_EQ(reading->getMeterQuality(ortFEV1), tsNo);
    EXPECT_EQ(reading->NBlows(), 3);
    EXPECT_EQ(fixture.Record->Locked().Demographic().MeterSerialNumber(), QStringLiteral("SN00012345"));
    EXPECT_EQ(fixture.Record->Locked().Demographic().MeterType(), omAsma1);
    EXPECT_EQ(download.Records(), 1);
    EXPECT_EQ(fixture.Import.EarliestDT(), at);
    EXPECT_EQ(fixture.Log, QStringList{"Loaded Spirometry Reading: 1"});
}

// The meter's clock is UTC: 12:00 on 15 July is 13:00 in London's summer.
TEST(Asma1DownloadChild, DISABLED_StoresTheMetersUtcClockAsLocalTime)
{
    // Disabled because the expected hours hold for London alone. The test below runs it in a child
    // process with that time zone set.
    TImportFixture fixture;
    TAsma1Download download(fixture.Import, TAsma1Download::TFields::Lenient);
    fixture.Import.Start();
    download.Read(GoodRecord);
    EXPECT_NE(fixture.ReadingAt(EncodeDateTime(2024, 7, 15, 13, 0, 0, 0)), nullptr);
    EXPECT_EQ(fixture.ReadingAt(EncodeDateTime(2024, 7, 15, 12, 0, 0, 0)), nullptr);
}

// Starts the disabled test above by its full name with TZ set for the child, which leaves this
// process in its own time zone. The name in the string must change whenever that test is renamed.
TEST(Asma1Download, StoresTheMetersUtcClockAsLocalTime)
{
    REQUIRE_CHILD_PROCESSES();
    EXPECT_TRUE(RunChildTest(QStringLiteral("Asma1DownloadChild.DISABLED_StoresTheMetersUtcClockAsLocalTime"),
        QStringLiteral("TZ"), QStringLiteral("Europe/London")));
}

TEST(Asma1Download, LenientFieldsWriteALineAndAnImpossibleDateSkipsTheRecord)
{
    TImportFixture fixture;
    TAsma1Download download(fixture.Import, TAsma1Download::TFields::Lenient);
    fixture.Import.Start();
    download.Read(MeterRecord("SN00012345", "350", "420", "240301090000"));
    // Month 13: not counted, so the next record is reading 2 again.
    download.Read(MeterRecord("SN00012345", "350", "420", "241305083000"));
    // Three bad fields in one record: each gets its own line and becomes 0, and the reading is
    // still stored and counted.
    download.Read(MeterRecord("SN00012345", "abc", "4x0", "240301100000", '0', '0', "-1"));
    // A record at the local time of an item the record holds is skipped but counted.
    const TDateTime existing = UTCToLocalTime(EncodeDateTime(2024, 3, 2, 9, 0, 0, 0));
    fixture.Record->Editable().AddReading(existing, {430}, {ortPEF});
    // The import starts afresh now that the record holds the new item. The download is not
    // restarted, so its numbering runs on to 3.
    fixture.Import.Start();
    download.Read(MeterRecord("SN00012345", "300", "400", "240302090000"));

    EXPECT_EQ(fixture.Log,
        QStringList({"Loaded Spirometry Reading: 1",
            "Invalid date / time for Reading 2(05\\13\\24 08:30:00), skipping this reading.",
            "Invalid FEV1 for Reading 2(abc), using 0 instead.",
            "Invalid PEF for Reading 2(4x0), using 0 instead.",
            "Invalid Number Of Blows for Reading 2(-1), using 0 instead.", "Loaded Spirometry Reading: 2",
            "Reading 3 already exists at " + DateTimeToDMYString(existing) + ", skipping this reading."}));
    // Counts the good record, the one with zeroes and the one skipped as already there, but not
    // the one dated month 13.
    EXPECT_EQ(download.Records(), 3);
    // Three items to start with, two readings loaded and the one added by hand.
    EXPECT_EQ(fixture.Count(), 6);
    const auto* zeroes = fixture.ReadingAt(UTCToLocalTime(EncodeDateTime(2024, 3, 1, 10, 0, 0, 0)));
    ASSERT_NE(zeroes, nullptr);
    EXPECT_FLOAT_EQ(zeroes->getValue(ortFEV1), 0.0f);
    EXPECT_FLOAT_EQ(zeroes->getValue(ortPEF), 0.0f);
    // The reading already held keeps its 430; the meter's 400 does not replace it.
    EXPECT_FLOAT_EQ(fixture.ReadingAt(existing)->getValue(ortPEF), 430.0f);
    EXPECT_EQ(download.LoadedText(), QStringLiteral("3 readings loaded from the Asma-1"));
}

TEST(Asma1Download, StrictFieldsRaise)
{
    TImportFixture fixture;
    TAsma1Download download(fixture.Import, TAsma1Download::TFields::Strict);
    fixture.Import.Start();
    EXPECT_THROW(download.Read(MeterRecord("SN00012345", "abc", "420", "240301090000")), EConvertError);
    EXPECT_THROW(download.Read(MeterRecord("SN00012345", "350", "420", "241305083000")), EConvertError);
    // Both records raised before anything was stored, so just the fixture's three items remain and
    // nothing is counted.
    EXPECT_EQ(fixture.Count(), 3);
    EXPECT_EQ(download.Records(), 0);
}

TEST(Asma1Ports, MeterPortsFirstElseEveryPortUsbFirst)
{
    const std::vector<TAsma1PortInfo> plain = {
        {"ttyS0", "", "", false}, {"ttyUSB1", "FT232R", "FTDI", true}, {"ttyACM0", "", "", true}};
    // None of these is recognised as a meter, so all are offered: USB ports first, by name, then
    // the others.
    EXPECT_EQ(FindAsma1Ports(plain), QStringList({"ttyACM0", "ttyUSB1", "ttyS0"}));
    std::vector<TAsma1PortInfo> withMeter = plain;
    withMeter.push_back({"ttyUSB7", "Vitalograph Model 4000 (COM7)", "", true});
    withMeter.push_back({"ttyUSB2", "", "VITALOGRAPH MODEL 4000", true});
    // A meter is known by its name in either text field, in capitals or not. Once one is found the
    // other ports are dropped, and the meters keep their order in the list.
    EXPECT_EQ(FindAsma1Ports(withMeter), QStringList({"ttyUSB7", "ttyUSB2"}));
    // The plain list of names is sorted by name alone, so ttyS0 comes between the two USB ports.
    EXPECT_EQ(Asma1PortNames(plain), QStringList({"ttyACM0", "ttyS0", "ttyUSB1"}));
}
