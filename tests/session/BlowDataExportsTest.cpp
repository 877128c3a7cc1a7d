/*
 * Exports the blows of open records to a CSV file and compares the bytes and the message shown.
 * Tests open records through the fixture, then call Export with a header and a row writer; it
 * answers the save dialog, runs the export driver and reads the file back. Three writers are
 * covered: one line per reading, one per blow and one summary per record. The remaining tests
 * cover a cancelled dialog, an unwritable folder, the wait bar and a writer that throws.
 */
#include "session/BlowDataExports.h"

#include "foundation/core/DateTime.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/TextFile.h"
#include "record/SpirometryReading.h"
#include "session/CsvSave.h"

#include "tests/session/OpenRecordsFixture.h"
#include "tests/support/RecordingUserMessages.h"
#include "tests/support/TempFolder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// The marker text keeps a file that was never written apart from one that is empty. Reading in
// binary keeps the CR LF line ends.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

struct TBlow
{
    float pef;
    float fev1;
};

// Open records whose readings carry blows, exported to a file in a
// temporary folder with the messages kept.
class BlowDataExportsTest : public OpenRecordsTest
{
protected:
    // A record of the patient, dated from 1 March 2024, opened into the registry.
    TSpirometryRecord& OpenPatient(
        const QString& file, const QString& id, const QString& family, const QString& first)
    {
        auto record = std::make_unique<TSpirometryRecordContainer>();
        // Taken before the container is moved into the list. Moving a unique_ptr doesn't move the
        // object it owns, so the reference can still be returned and filled with readings.
        TSpirometryRecord& editable = record->Editable();
        editable.SetFilename(folder.File(file));
        editable.Demographic().SetID(id);
        editable.Demographic().SetFamilyName(family);
        editable.Demographic().SetFirstName(first);
        // The summary prints this date of birth as 12/05/1970, day first.
        editable.Demographic().SetDOB(EncodeDate(1970, 5, 12));
        TSpirometryRecord& opened = editable;
        controller.SrcList().Add(file, std::move(record));
        controller.UpdateFiles();
        return opened;
    }

    // A reading on the day of March 2024 at the hour, its value the largest blow's.
    static void AddReading(TSpirometryRecord& record, int day, int hour, const std::vector<TBlow>& blows)
    {
        // The two maxima are taken separately and may come from different blows: {400, 3.25} and
        // {0, 3.75} give a reading of 400 and 3.75. Without blows both stay 0.
        float pef = 0;
        float fev1 = 0;
        for (const TBlow& blow : blows) {
            pef = std::max(pef, blow.pef);
            fev1 = std::max(fev1, blow.fev1);
        }
        TSpirometryReadingContainer& reading =
            record.AddReading(EncodeDateTime(2024, 3, day, hour, 0, 0, 0), {pef, fev1}, {ortPEF, ortFEV1});
        for (const TBlow& blow : blows)
            reading.Editable().AddBlow(tsYes, {blow.pef, blow.fev1}, {ortPEF, ortFEV1}, nullptr, nullptr);
    }

    // Smith's record: one blow at 08:00 and two (the PEF of one 0) at 12:00 on
    // 1 March, seven at 08:00 on 2 March.
    void OpenSmith()
    {
        TSpirometryRecord& smith = OpenPatient("smith.kxf", "P1", "Smith", "Ann");
        AddReading(smith, 1, 8, {{400, 3}});
        AddReading(smith, 1, 12, {{400, 3.25f}, {0, 3.75f}});
        std::vector<TBlow> seven;
        // The PEFs run from 500 to 560 and the FEV1s from 4.0 to 4.75. Steps of 0.125 are exact in
        // a float, so the exported digits have no rounding tail.
        for (int i = 0; i < 7; ++i)
            seven.push_back({500.0f + 10 * i, 4.0f + 0.125f * i});
        AddReading(smith, 2, 8, seven);
    }

    // Exports through the driver to out.csv; the file's bytes.
    QByteArray Export(const QString& header, const TRecordRowWriter& writer)
    {
        const QString path = folder.File("out.csv");
        // The dialog stays replaced until the function returns, which covers the export below.
        TScopedCsvSave save(TCsvSave{.ChooseCsvFile = [path] { return path; }});
        ExportBlowDataCsv(header, writer);
        return ReadBytes(path);
    }

    TempFolder folder;
    // Declared before popups, whose callback returns this object, so that it is destroyed after
    // it.
    std::shared_ptr<TRecordingUserMessages> messages = std::make_shared<TRecordingUserMessages>();
    TScopedSessionDialogs popups{TSessionDialogs{.PopupMessages = [this] { return messages; }}};
};

// The fields that begin each of Smith's lines in the two blow exports: ID, names, first and last
// day, and the file name without its extension. The closing comma lets the rest of the line be
// appended directly.
const char* const SmithFields = "P1, Smith, Ann, 01/03/2024, 02/03/2024, smith,";

QByteArray Line(const QByteArray& text)
{
    return text + "\r\n";
}

} // namespace

TEST_F(BlowDataExportsTest, OneLinePerReadingFillsTheSlotsOfTheFirstFiveBlows)
{
    // After the time come the day's number and the reading's number, which runs on across days: 2
    // March is day 2, reading 3. Five PEF slots and five FEV1 slots follow, and unused ones keep
    // their commas. A PEF of 0 is written as a figure, not left empty. Blows six and seven of the
    // last reading don't appear.
    OpenSmith();
    const QByteArray p = SmithFields;
    const QByteArray expected = Line(BlowSessionHeader.toLatin1())
        + Line(p + "01/03/2024,08:00:00,1,1, 4.00000000000000E+0002,,,,, 3.00000000000000E+0000,,,,,")
        + Line(p
            + "01/03/2024,12:00:00,1,2, 4.00000000000000E+0002, 0.00000000000000E+0000,,,,"
              " 3.25000000000000E+0000, 3.75000000000000E+0000,,,,")
        + Line(p
            + "02/03/2024,08:00:00,2,3, 5.00000000000000E+0002, 5.10000000000000E+0002, "
              "5.20000000000000E+0002,"
              " 5.30000000000000E+0002, 5.40000000000000E+0002, 4.00000000000000E+0000, "
              "4.12500000000000E+0000,"
              " 4.25000000000000E+0000, 4.37500000000000E+0000, 4.50000000000000E+0000,");
    EXPECT_EQ(Export(BlowSessionHeader, WriteBlowSessionRows), expected);
    EXPECT_EQ(messages->Texts(), QStringList{"Success"});
}

TEST_F(BlowDataExportsTest, OneLinePerBlowSkipsSingleBlowReadingsAndCountsBlowsFromZero)
{
    // The 08:00 reading with its single blow gets no line but still counts, so the 12:00 reading
    // is number 2 and the next one 3. Unlike the slots of the other export, all seven blows are
    // written.
    OpenSmith();
    const QByteArray p = SmithFields;
    QByteArray expected = Line(BlowRowsHeader.toLatin1())
        + Line(p + "01/03/2024,12:00:00,2,0, 4.00000000000000E+0002, 3.25000000000000E+0000")
        + Line(p + "01/03/2024,12:00:00,2,1, 0.00000000000000E+0000, 3.75000000000000E+0000");
    // Only the leading digits differ. The zeros added below bring each figure to 14 decimals:
    // "5.10" takes twelve more, "4.125" eleven.
    const char* const pefs[] = {"5.00", "5.10", "5.20", "5.30", "5.40", "5.50", "5.60"};
    const char* const fev1s[] = {"4.000", "4.125", "4.250", "4.375", "4.500", "4.625", "4.750"};
    for (int b = 0; b < 7; ++b)
        expected += Line(p + "02/03/2024,08:00:00,3," + QByteArray::number(b) + ", " + pefs[b]
            + "000000000000E+0002, " + fev1s[b] + "00000000000E+0000");
    EXPECT_EQ(Export(BlowRowsHeader, WriteBlowRows), expected);
}

TEST_F(BlowDataExportsTest, SummaryLeavesOutBlowsAtZeroAndGivesEmptyFiguresWithoutBlows)
{
    // At 12:00 the PEF of 0 is left out, leaving one blow, so only the seven-blow reading counts
    // for PEF. Its standard deviation 21.6 over its mean 530 gives 0.0408, which is lowest,
    // highest and mean alike. For FEV1 the two readings give 0.1010 and 0.0617, mean 0.0814. The
    // largest blows, 3.75 and 4.75, then give mean 4.25, deviation 0.7071 and their ratio 0.1664.
    OpenSmith();
    // A record without blows; its surname holds a comma.
    TSpirometryRecord& plain = OpenPatient("plain.kxf", "P2", "Young, Jr", "Bob");
    // The reading has values of its own but no blows, and those values must not enter the blow
    // figures.
    plain.AddReading(EncodeDateTime(2024, 3, 1, 8, 0, 0, 0), {450, 3.5f}, {ortPEF, ortFEV1});
    // Figures from tests/session/blow_summary_expected.py.
    const QByteArray smith = "smith,Smith,Ann,P1,01/03/2024,02/03/2024,12/05/1970,"
                             // PEF: one reading of at least two blows above 0; its largest blow 560
                             " 4.07593754616847E-0002,  4.07593754616847E-0002,  4.07593754616847E-0002, "
                             " 5.60000000000000E+0002,  0.00000000000000E+0000,  0.00000000000000E+0000, "
                             // FEV1: two readings; largest blows 3.75 and 4.75
                             " 6.17213399848368E-0002,  1.01015254455221E-0001,  8.13682972200289E-0002, "
                             " 4.25000000000000E+0000,  7.07106781186548E-0001,  1.66378066161541E-0001, ";
    // The comma inside the surname forces quotes around that field. Six figures for PEF and six
    // for FEV1 follow, all zero, each with its separator, the last one included.
    QByteArray plainLine = "plain,\"Young, Jr\",Bob,P2,01/03/2024,01/03/2024,12/05/1970,";
    for (int i = 0; i < 12; ++i)
        plainLine += " 0.00000000000000E+0000, ";
    const QByteArray bytes = Export(BlowSummaryHeader, WriteBlowSummaryRow);
    const QList<QByteArray> lines = bytes.split('\n');
    // The header, two records and the empty piece after the last line end. The record lines are
    // then looked up anywhere, so their order doesn't matter here.
    ASSERT_EQ(lines.size(), 4) << bytes.constData();
    EXPECT_EQ(lines[0], BlowSummaryHeader.toLatin1() + "\r");
    EXPECT_TRUE(lines.contains(smith + "\r")) << bytes.constData();
    EXPECT_TRUE(lines.contains(plainLine + "\r")) << bytes.constData();
    EXPECT_EQ(lines[3], "");
}

TEST_F(BlowDataExportsTest, EveryOpenRecordIsExported)
{
    for (const char* name : {"Adams", "Brown", "Clark"}) {
        TSpirometryRecord& record = OpenPatient(QString(name) + ".kxf", name, name, "X");
        AddReading(record, 1, 8, {{400, 3}, {410, 3.5f}});
    }
    const QList<QByteArray> lines = Export(BlowRowsHeader, WriteBlowRows).split('\n');
    // Three records of two blows make six lines, plus the header and the empty last piece. The
    // name doubles as the ID, which is the first field of a line.
    ASSERT_EQ(lines.size(), 8);
    for (const char* name : {"Adams", "Brown", "Clark"})
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                      [&](const QByteArray& line) { return line.startsWith(QByteArray(name) + ", "); }),
            2)
            << name;
}

TEST_F(BlowDataExportsTest, ACancelledDialogWritesNothingAndSaysNothing)
{
    OpenSmith();
    // Set up here instead of through Export, which would answer with a path. An empty answer means
    // the dialog was cancelled.
    TScopedCsvSave save(TCsvSave{.ChooseCsvFile = [] { return QString(); }});
    ExportBlowDataCsv(BlowRowsHeader, WriteBlowRows);
    EXPECT_TRUE(messages->Texts().isEmpty());
}

TEST_F(BlowDataExportsTest, AFolderThatCannotBeWrittenIsAFailure)
{
    OpenSmith();
    // The folder is never created, so opening the file fails and the user gets one message.
    const QString missing = folder.File("no such folder/out.csv");
    TScopedCsvSave save(TCsvSave{.ChooseCsvFile = [missing] { return missing; }});
    ExportBlowDataCsv(BlowRowsHeader, WriteBlowRows);
    EXPECT_EQ(messages->Texts(), QStringList{"Failure"});
}

// A wait bar whose Cancel is pressed once the first record is done.
class TCancelAfterFirst : public IBatchWaitBar
{
public:
    explicit TCancelAfterFirst(QStringList& log)
        : FLog(log)
    { }
    void StartWait(int count) override { FLog.append("start " + QString::number(count)); }
    // Turns true with the first step, so an export that asked would stop after one record.
    bool Cancelled() const override { return FSteps > 0; }
    void StepIt() override { ++FSteps; }
    void EndWait() override { FLog.append("end"); }

private:
    // The log belongs to the test and must outlive the bar.
    QStringList& FLog;
    int FSteps = 0;
};

// The blow exports offer no Cancel: a wait bar that would cancel after the
// first record is never taken, every record is written and only then does
// the export say "Success", so a partial file is never called one.
TEST_F(BlowDataExportsTest, NoCancelIsOfferedSoSuccessMeansEveryRecord)
{
    for (const char* name : {"Adams", "Brown", "Clark"})
        OpenPatient(QString(name) + ".kxf", name, name, "X")
            .AddReading(EncodeDateTime(2024, 3, 1, 8, 0, 0, 0), {400}, {ortPEF});
    // Stays empty only if no wait bar is started, since StartWait and EndWait both write to it.
    // Declared before the dialogs, whose callback refers to it.
    QStringList bar;
    // This is a complete new set of dialogs, so the message recorder has to be named again beside
    // the wait bar.
    const TScopedSessionDialogs withBar(TSessionDialogs{.PopupMessages = [this] { return messages; },
        .TakeWaitBar = [&bar] { return std::make_unique<TCancelAfterFirst>(bar); }});
    const QList<QByteArray> lines = Export(BlowSummaryHeader, WriteBlowSummaryRow).split('\n');
    // The header, one line per record and the empty piece after the last line end.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[1].startsWith("Adams,"));
    EXPECT_TRUE(lines[3].startsWith("Clark,"));
    EXPECT_TRUE(bar.isEmpty());
    EXPECT_EQ(messages->Texts(), QStringList{"Success"});
}

TEST_F(BlowDataExportsTest, AFailingRecordKeepsTheLinesWrittenBeforeIt)
{
    OpenPatient("first.kxf", "A", "Adams", "X")
        .AddReading(EncodeDateTime(2024, 3, 1, 8, 0, 0, 0), {400}, {ortPEF});
    OpenPatient("second.kxf", "B", "Brown", "X")
        .AddReading(EncodeDateTime(2024, 3, 1, 8, 0, 0, 0), {400}, {ortPEF});
    // Counts the writer's calls, one per record, so that the failure falls on the second.
    int calls = 0;
    const QByteArray bytes = Export(BlowSummaryHeader,
        [&](TextFile& file, const TSpirometryRecordReadOnly& record, const TCalculateTarvo2bScore& analysis) {
            // Throws before anything of the second record is written, so the file ends after the
            // first record's full line.
            if (++calls == 2)
                throw Exception("the second record cannot be written");
            WriteBlowSummaryRow(file, record, analysis);
        });
    // The exception doesn't reach the test: the export turns it into the failure message and
    // leaves the file in place, with the header, the first record and the empty last piece.
    EXPECT_EQ(messages->Texts(), QStringList{"Failure"});
    const QList<QByteArray> lines = bytes.split('\n');
    ASSERT_EQ(lines.size(), 3) << bytes.constData();
    EXPECT_TRUE(lines[1].startsWith("first,Adams,"));
}
