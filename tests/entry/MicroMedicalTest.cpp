/*
 * Tests the import of a Micro Medical worksheet into a spirometry record. Sheet() builds the bytes
 * of a worksheet from a list of blows, the test writes them to a temporary folder, and
 * TMicroMedical reads the file through a program object that has been opened first. A table covers
 * sheets that give a record and sheets that are refused; separate tests cover a file of another
 * kind and a value too large for a reading. A refusal must show in four places: a null result, an
 * empty list, one message and the error status.
 */
#include "entry/MicroMedical.h"

#include "analysis/AnalysisWaitBar.h"
#include "foundation/core/DateTime.h"
#include "foundation/core/PlatformStringList.h"
#include "record/SpirometryReading.h"
#include "record/SpirometryRecord.h"
#include "session/ExcelComProgram.h"

#include "tests/support/RecordingUserMessages.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Wk1Writer.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Day 45352 is 1 March 2024 (45292 is 1 January 2024, plus 31 + 29 days).
constexpr double March1st2024 = 45352;
// Times are fractions of a day, to go with dates counted in whole days. The 8.0 matters: 8 / 24 in
// integers would be 0.
constexpr double At0800 = 8.0 / 24;
constexpr double At1200 = 12.0 / 24;
constexpr double At2000 = 20.0 / 24;

// A worksheet as the meter's program writes it: A1, A3, then one row per
// blow from row 6 (date, time, D, E, F; D may be a text).
struct TBlowRow
{
    double Date;
    double Time;
    QString D; // a number's text, or "Timeout"
    double E;
    double F;
};

// Rows and columns count from 1, so Label(3, 1) fills A3 and column 4 is D. The blanks around the
// name in A3 are deliberate: the import test expects the three names without them.
QByteArray Sheet(const QString& a1, const std::vector<TBlowRow>& rows)
{
    TWk1Writer sheet;
    sheet.Label(1, 1, a1).Label(3, 1, QStringLiteral("  John Fitzgerald Smith "));
    sheet.Label(5, 1, QStringLiteral("Date")).Label(5, 6, QStringLiteral("PEF"));
    int row = 6;
    for (const TBlowRow& blow : rows) {
        sheet.Number(row, 1, blow.Date).Number(row, 2, blow.Time);
        bool isNumber = false;
        const double d = blow.D.toDouble(&isNumber);
        if (isNumber)
            sheet.Number(row, 4, d);
        else
            sheet.Label(row, 4, blow.D);
        sheet.Number(row, 5, blow.E).Number(row, 6, blow.F);
        ++row;
    }
    return sheet.End();
}

// Three blows at 08:00 (and one "Timeout" among them), a group at 12:00 of
// "Timeout" rows only, and one blow at 20:00.
const std::vector<TBlowRow> DayOfBlows = {
    {March1st2024, At0800, QStringLiteral("0.05"), 4.1, 6.0},
    {March1st2024, At0800, QStringLiteral("Timeout"), 9.9, 9.9},
    {March1st2024, At0800, QStringLiteral("0.055"), 4.3, 6.5},
    {March1st2024, At0800, QStringLiteral("0.052"), 4.2, 6.2},
    {March1st2024, At1200, QStringLiteral("Timeout"), 0, 0},
    {March1st2024, At1200, QStringLiteral("Timeout"), 0, 0},
    {March1st2024, At2000, QStringLiteral("0.06"), 4.0, 7.0},
};

// A reading expected on 1 March 2024 at the full hour; Blows counts the rows that were not
// "Timeout".
struct TExpectedReading
{
    int Hour;
    float PEF;
    float FEV1;
    float FVC;
    int Blows;
};

struct TMicroMedicalCase
{
    // Also becomes the last part of the test's name, so it must be unique and made of letters and
    // digits only.
    const char* Name;
    QString A1;
    std::vector<TBlowRow> Rows;
    // Empty: no record.
    QString Message;
    // This and Readings are not looked at when Message is set, as the test returns first.
    QString ID;
    std::vector<TExpectedReading> Readings;
};

// PEF = largest F x 60, FEV1 = largest D x 60, FVC = largest E.
const std::vector<TExpectedReading> DayReadings = {
    {8, 390, 3.3f, 4.3f, 3},
    {20, 420, 3.6f, 4.0f, 1},
};

// A sheet without data rows still gives a record, with no readings, whereas a missing "Unit ID:"
// or a date before 1900 gives none. Date cell 1 is 31 December 1899, one day after day 0.
const TMicroMedicalCase Cases[] = {
    {"IdAfterABlank", QStringLiteral("Unit ID: 12345"), DayOfBlows, {}, QStringLiteral("12345"), DayReadings},
    {"IdWithoutABlank", QStringLiteral("Unit ID:12345"), DayOfBlows, {}, QStringLiteral("12345"),
        DayReadings},
    {"NoDataRows", QStringLiteral("Unit ID: 12345"), {}, {}, QStringLiteral("12345"), {}},
    {"NoUnitId", QStringLiteral("Patient: 12345"), DayOfBlows,
        QStringLiteral("Cell 'A1' does not contain the text 'Unit ID:'"), {}, {}},
    {"DatedIn1899", QStringLiteral("Unit ID: 12345"), {{1, At0800, QStringLiteral("0.05"), 4.1, 6.0}},
        QStringLiteral("Unexpected Error: Dates before 1900 are not allowed"), {}, {}},
};

// Counts the starts and ends of the wait bar.
struct TBarCounts
{
    // Kept outside the bar because each bar is owned by whoever had it made, and the counts are
    // read after the import.
    int Started = 0;
    int Ended = 0;
};

class TCountingBar : public IAnalysisWaitBar
{
public:
    explicit TCountingBar(TBarCounts& counts)
        : FCounts(counts)
    { }
    void StartWait(int) override { ++FCounts.Started; }
    void StepIt() override { }
    void EndWait() override { ++FCounts.Ended; }

private:
    // A reference, so the counts must outlive the bar.
    TBarCounts& FCounts;
};

class MicroMedicalImport : public testing::TestWithParam<TMicroMedicalCase>
{ };

TEST_P(MicroMedicalImport, GivesOneRecordOfTheBestBlowPerDateTimeOrSaysWhyNot)
{
    const TMicroMedicalCase& c = GetParam();
    TempFolder folder;
    const QString fileName = folder.Write(QStringLiteral("meter.WK1"), Sheet(c.A1, c.Rows));
    TBarCounts bar;
    // The factory refers to bar, which is declared first and so is destroyed after bars.
    const TScopedAnalysisWaitBar bars([&bar] { return std::make_unique<TCountingBar>(bar); });
    TBVExcel97ComProgram prog;
    prog.Open();
    PlatformStringList enterInto;
    auto messages = std::make_shared<TRecordingUserMessages>();

    // The test owns the container and frees it. The entry in enterInto points to the same object,
    // as checked below, so it must not be freed through the list as well.
    const std::unique_ptr<TSpirometryRecordContainer> record(
        TMicroMedical().AddFromMicroMedicalWK1(fileName, enterInto, prog, messages.get()));

    // Compared before the cases part, so a refused sheet too must end each wait it has started.
    EXPECT_EQ(bar.Started, bar.Ended);
    if (!c.Message.isEmpty()) {
        EXPECT_EQ(record, nullptr);
        EXPECT_EQ(enterInto.Count(), 0);
        EXPECT_EQ(messages->Texts(), QStringList{c.Message});
        EXPECT_TRUE(messages->hasStatus(QStringLiteral("error")));
        // Needed because record is null here and the checks below dereference it.
        return;
    }
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(messages->Texts().isEmpty());
    EXPECT_FALSE(messages->hasStatus(QStringLiteral("error")));
    ASSERT_EQ(enterInto.Count(), 1);
    EXPECT_EQ(enterInto.Objects(0), record.get());
    const TSpirometryRecordReadOnly& r = record->Locked();
    EXPECT_EQ(enterInto[0], r.Description());
    // The record takes the worksheet's name with the extension KD1, so its own filename differs
    // from that of the source, which is kept in ConvertedFromFilename.
    EXPECT_EQ(r.Filename(), folder.File(QStringLiteral("meter.KD1")));
    EXPECT_EQ(r.VHeader().ConvertedFromFilename(), fileName);
    EXPECT_EQ(r.Demographic().ID(), c.ID);
    EXPECT_EQ(r.Demographic().FirstName(), QStringLiteral("John"));
    EXPECT_EQ(r.Demographic().MiddleNames(), QStringLiteral("Fitzgerald"));
    EXPECT_EQ(r.Demographic().FamilyName(), QStringLiteral("Smith"));
    EXPECT_EQ(r.Demographic().MeterType(), omOtherLinear);
    EXPECT_EQ(r.Demographic().MeterName(), QStringLiteral("Micro Medical"));

    // The 12:00 group holds only "Timeout" rows and gives no reading, so seven rows make two. At
    // 08:00 the "Timeout" row's 9.9 in E and F must not win: the best of the other three rows are
    // 6.5 x 60 = 390, 0.055 x 60 = 3.3 and 4.3.
    ASSERT_EQ(r.Timeline().Count(), int(c.Readings.size()));
    for (size_t i = 0; i < c.Readings.size(); ++i) {
        const TExpectedReading& expected = c.Readings[i];
        const TSpirometryReadingReadOnly& reading = r.Timeline().getReadingReadOnly(int(i));
        // Compared in whole milliseconds, because a day plus 8.0 / 24 may differ from the encoded
        // date-time in the last bits of the double.
        EXPECT_EQ(DateTimeToMSecs(reading.DateTime()),
            DateTimeToMSecs(EncodeDateTime(2024, 3, 1, expected.Hour, 0, 0, 0)));
        EXPECT_FLOAT_EQ(reading.getValue(ortPEF), expected.PEF);
        EXPECT_FLOAT_EQ(reading.getValue(ortFEV1), expected.FEV1);
        EXPECT_FLOAT_EQ(reading.getValue(ortFVC), expected.FVC);
        EXPECT_EQ(reading.NBlows(), expected.Blows);
    }
}

// Names each test after its case, so a failure shows NoUnitId rather than an index.
INSTANTIATE_TEST_SUITE_P(Sheets, MicroMedicalImport, testing::ValuesIn(Cases),
    [](const testing::TestParamInfo<TMicroMedicalCase>& info) { return info.param.Name; });

// The file has the right extension but holds plain text, so it is the content that gets it
// refused. The table's suite runs under the prefix Sheets/, which lets this plain test use the
// same suite name.
TEST(MicroMedicalImport, AFileOfAnotherKindIsRefusedWithItsName)
{
    TempFolder folder;
    const QString fileName = folder.Write(QStringLiteral("notes.WK1"), "ID,Name\r\n1,Smith\r\n");
    TBVExcel97ComProgram prog;
    prog.Open();
    PlatformStringList enterInto;
    auto messages = std::make_shared<TRecordingUserMessages>();

    EXPECT_EQ(TMicroMedical().AddFromMicroMedicalWK1(fileName, enterInto, prog, messages.get()), nullptr);
    EXPECT_EQ(enterInto.Count(), 0);
    EXPECT_EQ(messages->Texts(),
        QStringList{QStringLiteral("Unexpected Error: The file \"") + fileName
            + QStringLiteral("\" is not a worksheet that Tarvo can read.")});
    EXPECT_TRUE(messages->hasStatus(QStringLiteral("error")));
}

} // namespace

// A PEF cell so large a negative that PEF (x 60) is no reading value: the
// reading keeps its other values with PEF 0, the message names it, and the
// record saves in both formats without an infinity.
TEST(MicroMedicalImport, AHugeNegativePEFIsReportedWithItsReadingAndTheRecordSaves)
{
    TempFolder folder;
    // The second row is an ordinary blow, there to show that the bad cell costs neither the other
    // reading nor the record.
    const QString fileName = folder.Write(QStringLiteral("meter.WK1"),
        Sheet(QStringLiteral("Unit ID: 7"),
            {{March1st2024, At0800, QStringLiteral("0.05"), 4.1, -1e39},
                {March1st2024, At2000, QStringLiteral("0.06"), 4.0, 7.0}}));
    TBVExcel97ComProgram prog;
    prog.Open();
    PlatformStringList enterInto;
    auto messages = std::make_shared<TRecordingUserMessages>();
    const std::unique_ptr<TSpirometryRecordContainer> record(
        TMicroMedical().AddFromMicroMedicalWK1(fileName, enterInto, prog, messages.get()));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(messages->Texts(),
        QStringList{QStringLiteral("Readings over 2147483647are not allowed: the PEF value of the reading at "
                                   "01/03/2024 08:00 is left at 0")});
    ASSERT_EQ(record->Locked().Timeline().Count(), 2);
    const TSpirometryReadingReadOnly& morning = record->Locked().Timeline().getReadingReadOnly(0);
    EXPECT_EQ(morning.getValue(ortPEF), 0.0f);
    // 0.05 x 60: the FEV1 of the same row is kept although its PEF was refused.
    EXPECT_FLOAT_EQ(morning.getValue(ortFEV1), 3.0f);

    // The extension picks the save call below, and the comparison is case sensitive, so a new name
    // must end in exactly ".kxf" to be saved as XML.
    for (const QString& name : {QStringLiteral("saved.kxf"), QStringLiteral("saved.KDF")}) {
        record->Editable().SetFilename(folder.File(name));
        if (name.endsWith(QLatin1String(".kxf")))
            record->Saveable().SaveToXMLNoOverwriteCheck();
        else
            record->Saveable().SaveToKDFNoOverwriteCheck();
        QFile saved(folder.File(name));
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << name.toStdString();
        // Upper case lets one search find "inf", "Inf" and "INF". The letters are looked for
        // anywhere in the file, so a name such as "Nancy" in the test data would fail this check
        // too.
        const QByteArray bytes = saved.readAll().toUpper();
        EXPECT_FALSE(bytes.contains("INF") || bytes.contains("NAN")) << name.toStdString();
    }
}
