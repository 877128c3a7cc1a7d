/*
 * Runs whole meter exchanges through the two link classes, with a fake serial channel standing for
 * the port and a fake clock that moves when a test advances it. A test starts an exchange, feeds
 * in the meter's bytes, steps the clock to just before and then onto a deadline, and compares what
 * the link sent, logged and announced. One link finds its port by itself before importing or
 * clearing; the other is given a port name, and has a separate search. Both store readings through
 * the import object that the fixture inherits.
 */
#include "entry/Asma1ComPortLink.h"
#include "entry/Asma1DirectLink.h"
#include "foundation/core/UtcToLocal.h"
#include "tests/entry/Asma1Fakes.h"
#include "tests/entry/ImportFixture.h"
#include "tests/support/SimulatedAsma1.h"

#include <gtest/gtest.h>

namespace {

const QString NoMeter = QStringLiteral("No Asma-1 devices in remote mode found connected to the computer. "
                                       "Please ensure that the Asma-1 is plugged "
                                       "in and is in remote mode");
const QString Timeout = QStringLiteral("Timeout when communicating with the Asma-1");

// Builds a record whose serial number and FEV1 are fixed, so that tests vary just the stamp, and
// PEF if they wish. The stamp is year, month, day, hour, minute and second in two digits each:
// 240301090000 is 1 March 2024, 09:00:00, on the meter's UTC clock.
QByteArray Record(const QByteArray& stamp, const QByteArray& pef = "420")
{
    return MeterRecord("SN00012345", "350", pef, stamp);
}

// A link of class TLink over a fake channel and clock, into the fixture's record.
template <class TLink> struct TLinkFixture : TImportFixture
{
    TFakeAsma1Channel Channel;
    TFakeAsma1Clock Clock;
    // The link gets its ports through a lambda that returns this list as it stands at that moment,
    // so a test can add or remove ports after the link is built, even in the middle of an
    // exchange.
    std::vector<TAsma1PortInfo> PortList{{"ttyUSB0", "", "", true}, {"ttyUSB1", "", "", true}};
    // Must stay below Channel and Clock: members are built in the order they are declared, and the
    // link is given both. Import belongs to the base class and so exists already.
    TLink Link{Channel, Clock, Import, [this] { return PortList; }};
    QStringList Lines;
    QStringList Messages;
    QStringList Found;
    QStringList Trace;

    // Sorts what the link reports into four lists: memo lines, messages for the user, found ports
    // and the byte trace. The handlers are matched by position, and the two null entries are
    // events that no test here looks at.
    TLinkFixture()
    {
        // The import's lines go to the same memo.
        Import.SetLog([this](const QString& line) { Lines << line; });
        Link.SetEvents({[this](const QString& line) { Lines << line; },
            [this](const QString& text) { Messages << text; }, [this](const QString& line) { Trace << line; },
            nullptr, [this](const QString& port) { Found << port; }, nullptr});
    }

    void Reply(const QByteArray& bytes) { Channel.Receive(bytes); }
    // An acknowledgement is the bare byte 06 with no frame around it, so it cannot be made with
    // MeterReply.
    void Ack() { Channel.Receive(QByteArray(1, 0x06)); }
};

using ComPortLink = TLinkFixture<TAsma1ComPortLink>;
using DirectLink = TLinkFixture<TAsma1DirectLink>;

} // namespace

TEST(Asma1ComPortLink, FindsTheMeterThenDownloadsItsMemoryAndSaysXrBeforeClosing)
{
    ComPortLink f;
    f.Link.Import();
    EXPECT_TRUE(f.Link.Busy());
    f.Reply(MeterReply("DI"));
    EXPECT_EQ(f.Found, QStringList{"ttyUSB0"});
    // Two seconds pass before VM.
    f.Clock.Advance(1999);
    // At 1999 ms nothing but DI may have gone out; the next millisecond completes the two seconds
    // and releases VM.
    EXPECT_EQ(f.Channel.Said(), QStringList{"DI"});
    f.Clock.Advance(1);
    f.Reply(Record("240301090000"));
    // One millisecond short of the one-second time-out, so the second record still counts as in
    // time.
    f.Clock.Advance(999);
    f.Reply(Record("240301100000"));
    f.Reply(MeterEndMark());
    // Each of the two records gets an ACK and so does the end mark, which makes three before XR.
    EXPECT_EQ(f.Channel.Said(), QStringList({"DI", "VM", "ACK", "ACK", "ACK", "XR"}));
    // XR is sent 100 ms before the port is closed, and the link counts as busy until then.
    EXPECT_TRUE(f.Link.Busy());
    f.Clock.Advance(100);
    EXPECT_FALSE(f.Link.Busy());
    EXPECT_FALSE(f.Channel.IsOpen());
    // The fixture's record starts with three items, and the two downloaded readings make five.
    EXPECT_EQ(f.Count(), 5);
    EXPECT_EQ(f.Lines,
        QStringList({"Analysing ttyUSB0", "Found ttyUSB0", "Loaded Spirometry Reading: 1",
            "Loaded Spirometry Reading: 2", "2 readings loaded from the Asma-1"}));
    EXPECT_EQ(f.Messages, QStringList{"2 readings loaded from the Asma-1"});
    // The trace shows control bytes as decimal numbers in brackets: 25 is hex 19, the block check
    // of DI.
    EXPECT_EQ(f.Trace.first(), QStringLiteral("To Asma-1: [2]CVDI[3][25]"));
    EXPECT_EQ(f.Import.EarliestDT(), UTCToLocalTime(EncodeDateTime(2024, 3, 1, 9, 0, 0, 0)));
}

TEST(Asma1ComPortLink, TriesEachPort51TimesAndPassesOverOneThatWillNotOpen)
{
    ComPortLink f;
    // Put at the front of the list but tried last, which shows that the search goes by port name
    // and not by list order.
    f.PortList.insert(f.PortList.begin(), {"ttyUSB9", "", "", true});
    f.Channel.Unopenable << "ttyUSB0";
    f.Link.Clear();
    // ttyUSB1: the first try and 50 more, each given up after 100 ms.
    f.Clock.Advance(1000);
    EXPECT_EQ(f.Channel.Opened.count("ttyUSB1"), 1);
    // The first try opened the port at 1000 ms and the 51st at 6000 ms. This step ends at 6099 ms,
    // one short of giving up the last try.
    f.Clock.Advance(51 * 100 - 1);
    EXPECT_EQ(f.Channel.Opened.count("ttyUSB1"), 51);
    EXPECT_EQ(f.Channel.Opened.count("ttyUSB9"), 0);
    f.Clock.Advance(1);
    EXPECT_EQ(f.Lines, QStringList({"Analysing ttyUSB0", "Analysing ttyUSB1", "Analysing ttyUSB9"}));
    // Moving on to another port takes a second: its Analysing line is written at once, but it is
    // opened 1000 ms later.
    f.Clock.Advance(1000);
    f.Reply(MeterReply("DI"));
    f.Clock.Advance(2000);
    f.Ack();
    // Compares the last three commands, so that those sent during the failed tries do not matter.
    EXPECT_EQ(f.Channel.Said().mid(f.Channel.Said().size() - 3), QStringList({"DI", "CM", "XR"}));
    EXPECT_EQ(f.Lines.mid(3), QStringList({"Found ttyUSB9", "Memory Cleared"}));
    f.Clock.Advance(100);
    EXPECT_FALSE(f.Link.Busy());
    // Clearing reports success in the memo alone, whereas an import also shows a message.
    EXPECT_TRUE(f.Messages.isEmpty());
}

TEST(Asma1ComPortLink, NoPortAnswering)
{
    ComPortLink f;
    f.Link.Import();
    // Two ports at 5100 ms each with the 1000 ms change between them: 11200 ms in all, and 2 x 51
    // = 102 openings.
    f.Clock.Advance(51 * 100 + 1000 + 51 * 100);
    EXPECT_FALSE(f.Link.Busy());
    EXPECT_EQ(f.Messages, QStringList{NoMeter});
    EXPECT_EQ(f.Lines.last(), NoMeter);
    EXPECT_EQ(f.Channel.Opened.size(), 102);

    // No serial port at all.
    ComPortLink none;
    none.PortList.clear();
    none.Link.Import();
    // With an empty list the search ends inside Import itself, without any step of the clock.
    EXPECT_FALSE(none.Link.Busy());
    EXPECT_EQ(none.Messages, QStringList{NoMeter});
}

TEST(Asma1ComPortLink, TimeOutsEndTheExchangeWithThePortClosed)
{
    // The meter falls silent after one record.
    ComPortLink download;
    download.Link.Import();
    download.Reply(MeterReply("DI"));
    download.Clock.Advance(2000);
    download.Reply(Record("240301090000"));
    download.Clock.Advance(1000);
    EXPECT_FALSE(download.Link.Busy());
    EXPECT_FALSE(download.Channel.IsOpen());
    EXPECT_EQ(download.Messages, QStringList{Timeout});
    EXPECT_EQ(download.Lines.last(), Timeout);
    // The record read before the silence is kept: three items to start with and one more.
    EXPECT_EQ(download.Count(), 4);
    // A time-out closes without XR.
    EXPECT_EQ(download.Channel.Said(), QStringList({"DI", "VM", "ACK"}));

    // CM never acknowledged.
    ComPortLink clear;
    clear.Link.Clear();
    clear.Reply(MeterReply("DI"));
    // 2000 ms until CM is sent, then 1000 ms without its acknowledgement.
    clear.Clock.Advance(2000 + 1000);
    EXPECT_FALSE(clear.Link.Busy());
    EXPECT_EQ(clear.Messages, QStringList{Timeout});
}

TEST(Asma1ComPortLink, ABadBlockCheckIsRefusedWithSi)
{
    ComPortLink f;
    f.Link.Import();
    f.Reply(MeterReply("DI"));
    f.Clock.Advance(2000);
    f.Reply(Record("240301090000"));
    f.Reply(WithBadBlockCheck(Record("240301100000")));
    // The refused record is answered with SI, and XR follows at once without waiting for more
    // records.
    EXPECT_EQ(f.Channel.Said(), QStringList({"DI", "VM", "ACK", "SI", "XR"}));
    EXPECT_EQ(f.Messages, QStringList{"Invalid data returned by Asma-1. First 1 records read successfully"});
    f.Clock.Advance(100);
    EXPECT_FALSE(f.Channel.IsOpen());
    EXPECT_EQ(f.Count(), 4);
}

TEST(Asma1ComPortLink, APortErrorEndsTheExchange)
{
    ComPortLink f;
    f.Link.Import();
    f.Reply(MeterReply("DI"));
    f.Clock.Advance(2000);
    // Raises the failure through the channel's own event, the way the link would hear of it from a
    // real port.
    f.Channel.Events.Failed(QStringLiteral("Resource error"));
    EXPECT_FALSE(f.Link.Busy());
    EXPECT_FALSE(f.Channel.IsOpen());
    EXPECT_EQ(f.Messages,
        QStringList{
            "Unexpected Error when communicating with the Asma-1. If this continues please restart Tarvo. "
            "Error returned: Resource error"});
    // Nothing is left to fire.
    f.Clock.Advance(10000);
    EXPECT_EQ(f.Messages.size(), 1);
}

TEST(Asma1DirectLink, ImportAsksForTheClockFirst)
{
    DirectLink f;
    f.Link.Import("ttyUSB1");
    EXPECT_EQ(f.Channel.Opened, QStringList{"ttyUSB1"});
    // The digits after RO are a flag and two record numbers of three digits: 1, 003 and 007.
    f.Reply(MeterReply("RO1003007"));
    f.Reply(MeterReply("GT240715120000"));
    EXPECT_EQ(f.Link.ClockReset().FirstRecord, 3);
    EXPECT_EQ(f.Link.ClockReset().LastRecord, 7);
    EXPECT_EQ(f.Link.Asma1DateTime(), EncodeDateTime(2024, 7, 15, 12, 0, 0, 0));
    f.Clock.Advance(4999);
    EXPECT_EQ(f.Channel.Said(), QStringList({"RO", "GT"}));
    f.Clock.Advance(1);
    f.Reply(Record("240301090000"));
    f.Reply(MeterEndMark());
    // This link waits five seconds before VM and closes straight after the last ACK, without XR.
    EXPECT_EQ(f.Channel.Said(), QStringList({"RO", "GT", "VM", "ACK", "ACK"}));
    EXPECT_FALSE(f.Link.Busy());
    EXPECT_FALSE(f.Channel.IsOpen());
    EXPECT_EQ(f.Lines,
        QStringList({"Using ttyUSB1",
            "Date and time on Asma-1 has been reset to default values. Attempting to compensate for affected "
            "records.",
            "Loaded Spirometry Reading: 1", "1 readings loaded from the Asma-1"}));
    // The meter's UTC clock is turned to local time on this link too.
    EXPECT_NE(f.ReadingAt(UTCToLocalTime(EncodeDateTime(2024, 3, 1, 9, 0, 0, 0))), nullptr);
}

TEST(Asma1DirectLink, FailuresEndTheExchange)
{
    DirectLink corrupted;
    corrupted.Link.Import("ttyUSB0");
    corrupted.Reply(WithBadBlockCheck(MeterReply("RO0000000")));
    EXPECT_FALSE(corrupted.Link.Busy());
    EXPECT_EQ(corrupted.Messages, QStringList{"Corrupted data returned from the Asma-1. Please try again."});

    DirectLink silent;
    silent.Link.Import("ttyUSB0");
    // The direct link counts its time-outs in ticks, and 50 of them without a reply end the
    // exchange.
    silent.Clock.Advance(TAsma1Timing::TicksToMSecs(50));
    EXPECT_FALSE(silent.Link.Busy());
    EXPECT_EQ(silent.Messages, QStringList{Timeout});

    DirectLink notANumber;
    notANumber.Link.Import("ttyUSB0");
    notANumber.Reply(MeterReply("RO0000000"));
    notANumber.Reply(MeterReply("GT240715120000"));
    notANumber.Clock.Advance(5000);
    // FEV1 of 3x0 is not a number. Here it ends the exchange with a single message instead of
    // being stored as 0.
    notANumber.Reply(MeterRecord("SN00012345", "3x0", "420", "240301090000"));
    EXPECT_FALSE(notANumber.Link.Busy());
    EXPECT_FALSE(notANumber.Channel.IsOpen());
    ASSERT_EQ(notANumber.Messages.size(), 1);
    EXPECT_TRUE(notANumber.Messages[0].startsWith("Unexpected Error: "))
        << notANumber.Messages[0].toStdString();

    DirectLink vanished;
    vanished.Link.Import("ttyUSB5");
    EXPECT_EQ(vanished.Messages, QStringList{"ttyUSB5 is no longer available, please try another port."});
    EXPECT_FALSE(vanished.Link.Busy());

    // The port goes while the meter is being read.
    DirectLink unplugged;
    unplugged.Link.Import("ttyUSB0");
    // The port was there when the import began, so this passes only if the link asks for the list
    // again while it waits.
    unplugged.PortList.erase(unplugged.PortList.begin());
    unplugged.Clock.Advance(1000);
    EXPECT_FALSE(unplugged.Link.Busy());
    EXPECT_EQ(unplugged.Messages, QStringList{"ttyUSB0 is no longer available, please try another port."});
}

TEST(Asma1DirectLink, AutoDetectProbesEachPortInTurn)
{
    DirectLink f;
    f.Link.AutoDetect();
    EXPECT_EQ(f.Channel.Opened, QStringList{"ttyUSB0"});
    // No answer within 10 ticks: the next port 100 ms later.
    f.Clock.Advance(TAsma1Timing::TicksToMSecs(10) + 99);
    EXPECT_EQ(f.Channel.Opened.size(), 1);
    f.Clock.Advance(1);
    EXPECT_EQ(f.Channel.Opened, QStringList({"ttyUSB0", "ttyUSB1"}));
    f.Reply(MeterReply("DI"));
    EXPECT_EQ(f.Found, QStringList{"ttyUSB1"});
    EXPECT_EQ(f.Lines, QStringList({"Analysing ttyUSB0", "Analysing ttyUSB1", "Found ttyUSB1"}));
    // Finding the meter ends the search; no download follows by itself.
    EXPECT_FALSE(f.Link.Busy());

    DirectLink none;
    none.Channel.Unopenable << "ttyUSB0";
    none.Link.AutoDetect();
    none.Clock.Advance(1000);
    EXPECT_FALSE(none.Link.Busy());
    EXPECT_EQ(none.Messages, QStringList{"Could not detect an Asma-1 connected to this computer"});
}

TEST(Asma1DirectLink, ClearingSetsTheMetersClockToUtc)
{
    DirectLink f;
    f.Clock.UTC = EncodeDateTime(2026, 12, 17, 16, 5, 9, 0);
    f.Link.ClearMemory("ttyUSB0");
    // The first ACK answers UT and the second CM. The time is sent five seconds after that.
    f.Ack();
    f.Ack();
    f.Clock.Advance(4999);
    EXPECT_EQ(f.Channel.Said(), QStringList({"UT", "CM"}));
    f.Clock.Advance(1);
    // Skips the STX and takes CVST with twelve digits: 17 December 2026, 16:05:09 gives
    // 261217160509.
    EXPECT_EQ(f.Channel.Written.back().mid(1, 16), QByteArray("CVST261217160509"));
    f.Ack();
    EXPECT_FALSE(f.Link.Busy());
    EXPECT_EQ(f.Lines, QStringList({"Using ttyUSB0", "Sending current time to Asma-1", "Memory Cleared."}));

    // A meter that never acknowledges UT.
    DirectLink deaf;
    deaf.Link.ClearMemory("ttyUSB0");
    deaf.Clock.Advance(TAsma1Timing::TicksToMSecs(50));
    EXPECT_FALSE(deaf.Link.Busy());
    EXPECT_EQ(deaf.Messages, QStringList{Timeout});
}
