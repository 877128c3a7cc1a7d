/*
 * Runs the two Asma-1 import dialogs against a simulated meter and checks both sides of the
 * exchange: the commands the meter received, and the readings, progress lines and message boxes
 * that came out. A test first adjusts the meter or the port list, then calls Press, which opens a
 * dialog, clicks one button and returns once the link is idle. MeterHeard then compares the whole
 * command sequence. Tfasma1tcomport searches the listed ports with DI probes, while Tfasma1 starts
 * its commands straight away on the one port in use.
 */
#include "windows/entry/Asma1Import.h"
#include "windows/entry/Asma1ComPortImport.h"

#include "entry/Asma1Ports.h"
#include "foundation/core/UtcToLocal.h"
#include "record/MeterTypes.h"
#include "tests/support/ChildProcesses.h"
#include "tests/support/ChildTestRun.h"
#include "tests/support/EnvironmentSwitch.h"
#include "tests/support/SimulatedAsma1.h"
#include "tests/support/TempFolder.h"
#include "tests/windows/entry/ImportDialogFixture.h"

#include <QAction>
#include <QDateTime>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString NoMeter = QStringLiteral("No Asma-1 devices in remote mode found connected to the computer. "
                                       "Please ensure that the Asma-1 is plugged "
                                       "in and is in remote mode");
const QString Timeout = QStringLiteral("Timeout when communicating with the Asma-1");

// Mind the argument order: the values run FEV1 then PEF, but the flags run PEF then FEV1. The
// serial number is fixed, so the import test can look for it in the patient's details.
QByteArray MeterReading(const QByteArray& stamp, const QByteArray& fev1, const QByteArray& pef, char pefFlag,
    char fev1Flag, const QByteArray& blows)
{
    return MeterRecord("AS10004321", fev1, pef, stamp, pefFlag, fev1Flag, blows);
}

// The import dialogs against a meter on a pseudo-terminal pair, with the
// delays shortened; the application data in a home folder of the test's own.
class Asma1Import : public ::testing::Test, public TImportDialogTest
{
protected:
    Asma1Import()
    {
        QStandardPaths::setTestModeEnabled(true);
        // Stamps are yyMMddHHmmss in UTC, and FEV1 is in hundredths, so "350" is read back as 3.5.
        // Flag '0' comes back as quality tsYes and '1' as tsNo. The last record sent is the
        // earliest in time, so a test can tell the earliest reading from the first one received.
        Meter.Records = {MeterReading("240715120000", "350", "420", '0', '1', "03"),
            MeterReading("240716073000", "290", "380", '1', '0', "02"),
            MeterReading("240302080000", "300", "440", '0', '0', "01")};
    }
    ~Asma1Import() override { QStandardPaths::setTestModeEnabled(false); }

    static void Shorten(TAsma1Timing& timing)
    {
        // These delays must be set before the button is clicked, since the exchange starts with
        // the click. TriesPerPort also fixes how many DI probes a silent port gets, which the
        // no-meter test counts.
        timing.Found = 20;
        timing.NextPort = 20;
        timing.Close = 20;
        timing.TriesPerPort = 3;
        timing.Record = 500;
        timing.Clear = 500;
        timing.DirectSettle = 20;
    }

    // The user presses the dialog's button and waits for the exchange to end;
    // meanwhile the dialog's commands are off and it will not close.
    template <class T>
    TDateTime Press(QPushButton* T::*button, const std::function<TDateTime(TSpirometryRecord&)>& open)
    {
        const auto user = User<T>([button](T& form) {
            Shorten(form.Link().Timing());
            (form.*button)->click();
            // An exchange may already be over when click() returns, and the buttons are then
            // rightly enabled again, so the checks on a busy dialog apply only while it is still
            // running.
            if (form.Busy()) {
                EXPECT_FALSE((form.*button)->isEnabled());
                EXPECT_FALSE(form.btnFinished->isEnabled());
                // accept() on a dialog free to close would change the result to Accepted. Setting
                // Rejected first means that finding it unchanged shows the request was refused.
                form.setResult(QDialog::Rejected);
                form.accept();
                EXPECT_EQ(form.result(), QDialog::Rejected);
            }
            EXPECT_TRUE(QTest::qWaitFor([&form] { return !form.Busy(); }, 10000));
            EXPECT_TRUE((form.*button)->isEnabled());
        });
        return open(Editable());
    }

    // What the meter heard, once the bytes still on the way have come in.
    void MeterHeard(const QStringList& expected)
    {
        (void)QTest::qWaitFor([this, &expected] { return Meter.Received.size() >= expected.size(); }, 2000);
        // The wait above ends as soon as enough commands are in. This short extra one lets a
        // surplus command arrive too, so that the comparison fails on one command too many as well
        // as on one too few.
        QTest::qWait(20);
        EXPECT_EQ(Meter.Received, expected);
    }

    // The order of these members matters: HomeSwitch reads Home's path and Ports reads the meter's
    // port name while being constructed, so each must follow the member it uses.
    TempFolder Home;
    TEnvironmentSwitch HomeSwitch{"HOME", Home.Path().toLocal8Bit()};
    TSimulatedAsma1 Meter;
    std::vector<TAsma1PortInfo> Ports{{Meter.PortName(), "", "", true}};
    // The lambda reads Ports when it is called, so a test may still change the list in its body,
    // before Press.
    TScopedAsma1PortProvider Provider{[this] { return Ports; }};

private:
};

} // namespace

TEST_F(Asma1Import, ReadsTheMetersMemoryIntoTheRecord)
{
    const TDateTime earliest = Press(&Tfasma1tcomport::bimport, &ImportFromAsma1ComPort);
    // Three records bring four ACKs: one for each record and one more to finish. The import from
    // the chosen port shows the same pattern, with two ACKs for its single record.
    MeterHeard(QStringList({"DI", "VM", "ACK", "ACK", "ACK", "ACK", "XR"}));
    // The record starts with two readings, and the meter adds three.
    EXPECT_EQ(Count(), 5);
    const TSpirometryListReadOnly& timeline = Record->Locked().Timeline();
    // IndexAtDateTime gives a negative index when no reading has that time. Converting the
    // expected UTC time to local time lets the test pass in whatever time zone it runs.
    const int first = timeline.IndexAtDateTime(UTCToLocalTime(EncodeDateTime(2024, 7, 15, 12, 0, 0, 0)));
    ASSERT_GE(first, 0);
    const TSpirometryReadingReadOnly& reading = timeline.getReadingReadOnly(first);
    EXPECT_FLOAT_EQ(reading.getValue(ortPEF), 420.0f);
    EXPECT_FLOAT_EQ(reading.getValue(ortFEV1), 3.5f);
    EXPECT_EQ(reading.getMeterQuality(ortPEF), tsYes);
    EXPECT_EQ(reading.getMeterQuality(ortFEV1), tsNo);
    EXPECT_EQ(reading.NBlows(), 3);
    const int second = timeline.IndexAtDateTime(UTCToLocalTime(EncodeDateTime(2024, 7, 16, 7, 30, 0, 0)));
    ASSERT_GE(second, 0);
    EXPECT_EQ(timeline.getReadingReadOnly(second).getMeterQuality(ortPEF), tsNo);
    EXPECT_EQ(timeline.getReadingReadOnly(second).NBlows(), 2);
    EXPECT_EQ(Record->Locked().Demographic().MeterSerialNumber(), QStringLiteral("AS10004321"));
    EXPECT_EQ(MeterTypeToString(Record->Locked().Demographic().MeterType()), QStringLiteral("Asma1"));
    EXPECT_EQ(Memo.last(), QStringLiteral("3 readings loaded from the Asma-1"));
    EXPECT_EQ(Boxes, QStringList{"3 readings loaded from the Asma-1"});
    // The dialog returns the time of the earliest imported reading, here the third record sent,
    // and not that of the first one received.
    EXPECT_EQ(earliest, UTCToLocalTime(EncodeDateTime(2024, 3, 2, 8, 0, 0, 0)));
    // One batch of record changes for the whole dialog.
    EXPECT_EQ(Changes.size(), 1);
}

// The meter's clock runs on UTC; in London's summer 12:00 is 13:00 on the wall.
TEST_F(Asma1Import, DISABLED_StoresReadingsAtLocalTimeInLondon)
{
    // The DISABLED_ prefix keeps this test out of ordinary runs, because its fixed hours hold only
    // in London's time zone. StoresReadingsAtLocalTime runs it by its full name, so the two names
    // must change together.
    Press(&Tfasma1tcomport::bimport, &ImportFromAsma1ComPort);
    EXPECT_GE(Record->Locked().Timeline().IndexAtDateTime(EncodeDateTime(2024, 7, 15, 13, 0, 0, 0)), 0);
    EXPECT_LT(Record->Locked().Timeline().IndexAtDateTime(EncodeDateTime(2024, 7, 15, 12, 0, 0, 0)), 0);
}

TEST_F(Asma1Import, StoresReadingsAtLocalTime)
{
    REQUIRE_CHILD_PROCESSES();
    // The time zone is set through TZ in the child's environment, which leaves the other tests in
    // this process with the zone they started in.
    EXPECT_TRUE(RunChildTest(QStringLiteral("Asma1Import.DISABLED_StoresReadingsAtLocalTimeInLondon"),
        QStringLiteral("TZ"), QStringLiteral("Europe/London")));
}

TEST_F(Asma1Import, ABadBlockCheckIsRefusedAndKeepsWhatCameBefore)
{
    Meter.Records[1] = WithBadBlockCheck(Meter.Records[1]);
    Press(&Tfasma1tcomport::bimport, &ImportFromAsma1ComPort);
    // The first record is acknowledged and the damaged second one is answered with SI. The third
    // is never taken, and XR ends the exchange.
    MeterHeard(QStringList({"DI", "VM", "ACK", "SI", "XR"}));
    EXPECT_EQ(Boxes, QStringList{"Invalid data returned by Asma-1. First 1 records read successfully"});
    // The two readings already present, checked by time below, plus the one that came before the
    // bad block.
    EXPECT_EQ(Count(), 3);
    EXPECT_GE(Record->Locked().Timeline().IndexAtDateTime(EncodeDateTime(2024, 3, 1, 8, 0, 0, 0)), 0);
    EXPECT_GE(Record->Locked().Timeline().IndexAtDateTime(EncodeDateTime(2024, 3, 1, 20, 0, 0, 0)), 0);
}

TEST_F(Asma1Import, AMeterFallingSilentTimesOut)
{
    Meter.SilentAfter = 2;
    Press(&Tfasma1tcomport::bimport, &ImportFromAsma1ComPort);
    // Both records received before the silence were acknowledged and are kept, giving 2 + 2 = 4
    // readings. No XR follows a time-out.
    MeterHeard(QStringList({"DI", "VM", "ACK", "ACK"}));
    EXPECT_EQ(Boxes, QStringList{Timeout});
    EXPECT_EQ(Memo.last(), Timeout);
    EXPECT_EQ(Count(), 4);
}

TEST_F(Asma1Import, NoMeterAnsweringAndAPortThatWillNotOpen)
{
    Meter.AnswersProbe = false;
    // The port that cannot be opened goes in front, so reaching the meter's port at all shows that
    // the search carries on after a failed open.
    Ports.insert(Ports.begin(), {QStringLiteral("/dev/no-such-asma1-port"), "", "", true});
    Press(&Tfasma1tcomport::bclearmemory, &ImportFromAsma1ComPort);
    // Three probes, one for each of the TriesPerPort set in Shorten, and no clear command, since
    // no meter was found.
    MeterHeard(QStringList({"DI", "DI", "DI"}));
    EXPECT_EQ(Boxes, QStringList{NoMeter});
    EXPECT_EQ(
        Memo, QStringList({"Analysing /dev/no-such-asma1-port", "Analysing " + Meter.PortName(), NoMeter}));
}

TEST_F(Asma1Import, ClearingTheMetersMemory)
{
    Press(&Tfasma1tcomport::bclearmemory, &ImportFromAsma1ComPort);
    MeterHeard(QStringList({"DI", "CM", "XR"}));
    EXPECT_EQ(
        Memo, QStringList({"Analysing " + Meter.PortName(), "Found " + Meter.PortName(), "Memory Cleared"}));
    // Success is reported in the memo alone; clearing shows no message box.
    EXPECT_TRUE(Boxes.isEmpty());
}

TEST_F(Asma1Import, TheChosenPortLinkImportsAfterTheClockQueryAndTracesThePort)
{
    Meter.Records.resize(1);
    Press(&Tfasma1::bimport, &ImportFromAsma1);
    // There is no DI here because the port is already chosen. GT, the clock query, must come
    // before VM asks for the memory.
    MeterHeard(QStringList({"RO", "GT", "VM", "ACK", "ACK"}));
    EXPECT_EQ(Memo,
        QStringList({"Using " + Meter.PortName(), "Loaded Spirometry Reading: 1",
            "1 readings loaded from the Asma-1"}));
    EXPECT_EQ(Count(), 3);
    QFile trace(TAsma1TraceFiles::TraceFileName());
    // Control bytes appear in the trace as decimal numbers in square brackets, so the block check
    // shows as [9].
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    // STX "CVRO" ETX and 02 ^ 43 ^ 56 ^ 52 ^ 4F ^ 03 = 09.
    EXPECT_TRUE(trace.readAll().contains("To Asma-1: [2]CVRO[3][9]\n"));
    QFile log(TAsma1TraceFiles::LogFileName());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray events = log.readAll();
    // Only the start of the log is fixed; the events of the exchange follow it.
    EXPECT_TRUE(events.startsWith("before open\nafter open\n")) << events.toStdString();
}

TEST_F(Asma1Import, TheChosenPortLinkClearsTheMemoryAndSetsTheClockToUtc)
{
    // Taken before the press, so the time sent to the meter can be compared with it. The five
    // seconds allowed below cover the run of the dialog.
    const QDateTime before = QDateTime::currentDateTimeUtc();
    Press(&Tfasma1::bclearmemory, &ImportFromAsma1);
    MeterHeard(QStringList({"UT", "CM", "ST"}));
    // The meter's stamp has a two-digit year, hence the "20" in front. Parsing yields a local
    // time, so the next line takes the same date and clock time as UTC without converting them;
    // otherwise the difference would be out by the local offset.
    const QDateTime set = QDateTime::fromString("20" + QString::fromLatin1(Meter.SetTime), "yyyyMMddHHmmss");
    EXPECT_LE(std::abs(before.secsTo(QDateTime(set.date(), set.time(), Qt::UTC))), 5);
    EXPECT_EQ(Memo.last(), QStringLiteral("Memory Cleared."));

    // A meter that never acknowledges UT: the exchange ends at its time-out.
    Meter.Acknowledges = false;
    // Emptied so that the comparison below sees only the boxes of the second press.
    Boxes.clear();
    Press(&Tfasma1::bclearmemory, &ImportFromAsma1);
    EXPECT_EQ(Boxes, QStringList{Timeout});
}
