#include "session/WorkbookExports.h"
#include "foundation/core/DateTime.h"
#include "record/SpirometryRecord.h"
#include "record/SpirometryRecordList.h"
#include "session/ExcelComProgram.h"
#include "session/ProgramOptions.h"
#include "session/WorkbookShowing.h"

#include "tests/session/SessionFixture.h"
#include "tests/session/XlsxReadBack.h"
#include "tests/support/Raised.h"

#include <QDate>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

namespace {

// The cell reference of row and column ("A1", "BZ2"), worked out apart from the writer.
QString Ref(int row, int column)
{
    QString letters;
    for (int c = column; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row);
}

// The spreadsheet's serial of a date and time: days from 30 December 1899.
double Serial(int year, int month, int day, int hour, int minute)
{
    return QDate(1899, 12, 30).daysTo(QDate(year, month, day)) + (hour * 60 + minute) / 1440.0;
}

struct TDay
{
    // Clock times as hh*100 + mm; 0 for none.
    int wake = 0;
    std::vector<std::pair<int, float>> readings;
    int start = 0;
    int end = 0;
};

class WorkbookExportsTest : public SessionTest
{
protected:
    WorkbookExportsTest() { ProgramOptions().ExcelVersion = 1; }

    TSpirometryRecord& Add(const QString& first, const QString& family, const QString& id)
    {
        auto record = std::make_unique<TSpirometryRecordContainer>();
        TSpirometryRecord& editable = record->Editable();
        editable.Demographic().SetFirstName(first);
        editable.Demographic().SetFamilyName(family);
        editable.Demographic().SetID(id);
        editable.Demographic().SetMeterType(omMiniWrightLinear);
        records.Editable().Add(std::move(record));
        return editable;
    }

    static TDateTime At(QDate date, int clock)
    {
        return EncodeDateTime(date.year(), date.month(), date.day(), clock / 100, clock % 100, 0, 0);
    }

    static void AddDay(TSpirometryRecord& record, QDate date, const TDay& day)
    {
        if (day.wake)
            record.AddEvent(At(date, day.wake), oeWakeUp);
        for (const auto& [clock, pef] : day.readings)
            record.AddReading(At(date, clock), {pef}, {ortPEF});
        if (day.start)
            record.AddEvent(At(date, day.start), oeStartWork);
        if (day.end)
            record.AddEvent(At(date.addDays(day.end < day.start ? 1 : 0), day.end), oeEndWork);
    }

    // Working weeks from first to last: wake 07:00, readings, work 09:00 to
    // 17:00 on weekdays, bed 22:00.
    static void AddWeeks(TSpirometryRecord& record, QDate first, QDate last)
    {
        for (QDate d = first; d <= last; d = d.addDays(1)) {
            const bool work = d.dayOfWeek() <= 5;
            AddDay(record, d,
                {700, {{730, 500}, {1200, work ? 440.0f : 500.0f}, {2000, 480}}, work ? 900 : 0,
                    work ? 1700 : 0});
            record.AddEvent(At(d, 2200), oeGoToBed);
        }
    }

    // Runs the export with the save dialog answered by a file of the folder.
    std::map<QString, TXlsxCell> Export(void (*exporter)(const TSpirometryRecordListReadOnly&))
    {
        const QString file = folder.File("export.xlsx");
        const TScopedWorkbookShowing showing({
            .ChooseWorkbookFile =
                [&] {
                    ++asked;
                    return file;
                },
            .OpenWorkbookFile = [](const QString&) {},
        });
        exporter(records.Locked());
        return TXlsxReadBack(file).Cells(1);
    }

    TempFolder folder;
    TSpirometryRecordListContainer records;
    int asked = 0;
};

TEST_F(WorkbookExportsTest, PrePostShiftRowsNeedHalfAnHourBeforeWorkAndFourHoursInto)
{
    TSpirometryRecord& ann = Add("Ann", "Smith", "P1");
    const QDate monday(2024, 3, 4);
    // Exactly 30 minutes before and 240 minutes after the start: a row.
    AddDay(ann, monday, {600, {{830, 412}, {1300, 398}}, 900, 1700});
    // The reading 20 minutes before the start: none.
    AddDay(ann, monday.addDays(1), {600, {{840, 410}, {1300, 400}}, 900, 1700});
    // The last reading before the end 3 hours after the start: none.
    AddDay(ann, monday.addDays(2), {600, {{800, 410}, {1200, 400}}, 900, 1700});
    // The reading before work was taken before waking: none.
    AddDay(ann, monday.addDays(3), {0, {{500, 420}}, 0, 0});
    AddDay(ann, monday.addDays(3), {600, {{1400, 400}}, 900, 1700});
    // No waking that day (the last was yesterday's, before the reading): a row.
    AddDay(ann, monday.addDays(4), {0, {{800, 415}, {1330, 405}}, 900, 1700});
    // A start of work without its end ends the walk.
    AddDay(ann, monday.addDays(5), {600, {{800, 415}, {1330, 405}}, 900, 0});
    TSpirometryRecord& bob = Add("Bob", "Jones", "P2");
    AddDay(bob, monday, {1400, {{2100, 380}}, 2200, 0});
    AddDay(bob, monday.addDays(1), {0, {{500, 350}}, 0, 600});

    const auto cells = Export(ExportPrePostShift);
    EXPECT_EQ(asked, 1);
    const QStringList titles = {"Surname", "First name", "Patient ID", "Shift", "Start work Time",
        "Pre shift reading time", "Pre shift PEF", "End work Time", "Post shift reading time",
        "Post shift reading"};
    for (int c = 1; c <= 10; ++c)
        EXPECT_EQ(cells.at(Ref(1, c)).Value, titles[c - 1]);
    struct TRow
    {
        const char *family, *first, *id, *shift;
        double start, pre, prePef, end, post, postPef;
    };
    const TRow expected[] = {
        {"Smith", "Ann", "P1", "Day", Serial(2024, 3, 4, 9, 0), Serial(2024, 3, 4, 8, 30), 412,
            Serial(2024, 3, 4, 17, 0), Serial(2024, 3, 4, 13, 0), 398},
        {"Smith", "Ann", "P1", "Day", Serial(2024, 3, 8, 9, 0), Serial(2024, 3, 8, 8, 0), 415,
            Serial(2024, 3, 8, 17, 0), Serial(2024, 3, 8, 13, 30), 405},
        {"Jones", "Bob", "P2", "Night", Serial(2024, 3, 4, 22, 0), Serial(2024, 3, 4, 21, 0), 380,
            Serial(2024, 3, 5, 6, 0), Serial(2024, 3, 5, 5, 0), 350},
    };
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r + 2);
        const TRow& row = expected[r];
        EXPECT_EQ(cells.at(Ref(r + 2, 1)).Value, row.family);
        EXPECT_EQ(cells.at(Ref(r + 2, 2)).Value, row.first);
        EXPECT_EQ(cells.at(Ref(r + 2, 3)).Value, row.id);
        EXPECT_EQ(cells.at(Ref(r + 2, 4)).Value, row.shift);
        const double numbers[] = {row.start, row.pre, row.prePef, row.end, row.post, row.postPef};
        for (int c = 5; c <= 10; ++c)
            EXPECT_NEAR(cells.at(Ref(r + 2, c)).Value.toDouble(), numbers[c - 5], 1e-6) << c;
        EXPECT_EQ(cells.at(Ref(r + 2, 5)).NumberFormat, "dd/mm/yyyy hh:mm");
    }
    EXPECT_EQ(cells.count(Ref(5, 1)), 0u);
}

TEST_F(WorkbookExportsTest, ResearchSpreadsheetCombinesAPatientsRecordsIntoTheStudyPeriods)
{
    TSpirometryRecord& july = Add("Ann", "Smith", "P1");
    AddWeeks(july, QDate(2004, 7, 5), QDate(2004, 8, 31));
    july.AddOpinion("dr a", "Looks fine", esNo, EncodeDate(2004, 9, 1));
    for (const char* note : {"p051 Patient Screen=Included", "p051 Other=one", "p051 Other=two",
             "p051 Pre Cleaning Post RPE=low"})
        july.Demographic().AddSupplementalInfo(note);
    TSpirometryRecord& october = Add("Ann", "Smith", "P1");
    AddWeeks(october, QDate(2004, 10, 4), QDate(2004, 10, 29));
    october.AddOpinion("dr a", "Drops at work", esProbable, EncodeDate(2004, 11, 1));
    october.AddOpinion("dr b", "Unclear", esNo, EncodeDate(2004, 11, 2));
    TSpirometryRecord& screened = Add("Ann", "Smith", "P1");
    AddWeeks(screened, QDate(2004, 12, 6), QDate(2004, 12, 20));
    screened.Demographic().AddSupplementalInfo("p051 Record Screen=bad");
    TSpirometryRecord& otherSpelling = Add("ann", "smith", "P1");
    AddWeeks(otherSpelling, QDate(2004, 12, 13), QDate(2004, 12, 31));

    const auto cells = Export(ExportResearchSpreadsheet);
    EXPECT_EQ(cells.at(Ref(1, 1)).Value, "Patient Name");
    EXPECT_EQ(cells.at(Ref(1, 3)).Value, "Start Date 1");
    EXPECT_EQ(cells.at(Ref(1, 26)).Value, "Start Date 2");
    EXPECT_EQ(cells.at(Ref(1, 71)).Value, "Notes 3");
    EXPECT_EQ(cells.at(Ref(1, 79)).Value, "Record Screen");
    EXPECT_EQ(cells.count(Ref(1, 80)), 0u);

    EXPECT_EQ(cells.at(Ref(2, 1)).Value, "Ann Smith");
    EXPECT_EQ(cells.at(Ref(2, 2)).Value, "P1");
    // Block 1: the July record up to 23 August 2004.
    EXPECT_NEAR(cells.at(Ref(2, 3)).Value.toDouble(), Serial(2004, 7, 5, 7, 0), 1e-6);
    EXPECT_NEAR(cells.at(Ref(2, 4)).Value.toDouble(), Serial(2004, 8, 22, 22, 0), 1e-6);
    EXPECT_EQ(cells.at(Ref(2, 5)).Value, "No evidence of occupational asthma on this record");
    EXPECT_EQ(cells.at(Ref(2, 6)).Value, "Negative");
    EXPECT_EQ(cells.count(Ref(2, 25)), 0u);
    for (int c = 7; c <= 24; ++c)
        EXPECT_EQ(cells.count(Ref(2, c)), 1u) << c;
    // Block 2: the October record, with both of its opinions. Combining put a
    // going to bed 8 hours before its first item (23:00 on 3 October) after
    // the gap, and the part begins with the waking that completes it.
    EXPECT_NEAR(cells.at(Ref(2, 26)).Value.toDouble(), Serial(2004, 10, 3, 21, 0), 1e-6);
    EXPECT_NEAR(cells.at(Ref(2, 27)).Value.toDouble(), Serial(2004, 10, 29, 22, 0), 1e-6);
    EXPECT_EQ(cells.at(Ref(2, 28)).Value, "Probable occupational asthma");
    EXPECT_EQ(cells.at(Ref(2, 29)).Value, "Positive");
    EXPECT_EQ(cells.at(Ref(2, 48)).Value, "Multiple Opinions");
    // Block 3: nothing after 8 December 2004 was combined.
    for (int c = 49; c <= 71; ++c)
        EXPECT_EQ(cells.count(Ref(2, c)), 0u) << c;
    EXPECT_EQ(cells.at(Ref(2, 72)).Value, "Included");
    EXPECT_EQ(cells.at(Ref(2, 75)).Value, "low");
    EXPECT_EQ(cells.at(Ref(2, 76)).Value, "\"one | two | \"");
    const QString opinions = cells.at(Ref(2, 77)).Value;
    EXPECT_TRUE(opinions.startsWith(u'"') && opinions.endsWith(u'"')) << opinions.toStdString();
    for (const char* line : {"Looks fine (dr a)", "Drops at work (dr a)", "Unclear (dr b)"})
        EXPECT_TRUE(opinions.contains(line)) << line;
    EXPECT_EQ(cells.at(Ref(2, 78)).Value, "\"\"");
    EXPECT_EQ(cells.at(Ref(2, 79)).Value, "bad | ");
    // "ann smith" is the same patient: no row of its own.
    EXPECT_EQ(cells.count(Ref(3, 1)), 0u);
}

// The third study period runs to a second after the combined record's last
// item, so that item is in it: its "End Date 3" is that item's date and time
// and its scores count it.
TEST_F(WorkbookExportsTest, TheLastStudyPeriodHoldsTheRecordsLastItem)
{
    // Both records on 9 December 2004: waking 07:00, readings 400 at 07:30
    // and 420 at 12:00. Wright goes to bed at 22:43, the last item; Young goes
    // to bed at 22:00 and reads 500 at 23:15, the last item (in the next
    // hour, where the record leaves it as it is).
    for (const auto& [family, id, lastReading] :
        {std::tuple{"Wright", "W1", false}, std::tuple{"Young", "Y1", true}}) {
        TSpirometryRecord& record = Add("Ann", family, id);
        const QDate day(2004, 12, 9);
        AddDay(record, day, {700, {{730, 400}, {1200, 420}}});
        record.AddEvent(At(day, lastReading ? 2200 : 2243), oeGoToBed);
        if (lastReading)
            record.AddReading(At(day, 2315), {500}, {ortPEF});
    }

    const auto cells = Export(ExportResearchSpreadsheet);
    // Block 3 starts at column 49: "Start Date 3", "End Date 3", and "All 3"
    // (the mean PEF of the period's readings) 13 columns on.
    EXPECT_EQ(cells.at(Ref(1, 50)).Value, "End Date 3");
    EXPECT_EQ(cells.at(Ref(1, 62)).Value, "All 3");
    const struct
    {
        int row;
        const char* family;
        double end;
        double all;
    } expected[] = {
        // The bed at 22:43 is the last item; the mean of 400 and 420.
        {2, "Ann Wright", Serial(2004, 12, 9, 22, 43), 410},
        // The 23:15 reading is the last item; the mean of 400, 420 and 500.
        {3, "Ann Young", Serial(2004, 12, 9, 23, 15), 440},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.family);
        EXPECT_EQ(cells.at(Ref(e.row, 1)).Value, e.family);
        EXPECT_NEAR(cells.at(Ref(e.row, 49)).Value.toDouble(), Serial(2004, 12, 9, 7, 0), 1e-6);
        EXPECT_NEAR(cells.at(Ref(e.row, 50)).Value.toDouble(), e.end, 1e-6);
        EXPECT_NEAR(cells.at(Ref(e.row, 62)).Value.toDouble(), e.all, 1e-6);
        // Nothing before 23 August or between September and December.
        EXPECT_EQ(cells.count(Ref(e.row, 3)), 0u);
        EXPECT_EQ(cells.count(Ref(e.row, 26)), 0u);
    }
}

// A last day without its going to bed: the split closes it with one 2 hours
// after the last reading, which nobody recorded; "End Date 3" is the reading.
TEST_F(WorkbookExportsTest, TheLastStudyPeriodEndsAtItsLastRecordedItem)
{
    // 9 December 2004: waking 07:00, readings 400 at 07:30 and 420 at 12:00.
    TSpirometryRecord& record = Add("Ann", "Vance", "V1");
    AddDay(record, QDate(2004, 12, 9), {700, {{730, 400}, {1200, 420}}});

    const auto cells = Export(ExportResearchSpreadsheet);
    EXPECT_EQ(cells.at(Ref(1, 50)).Value, "End Date 3");
    EXPECT_NEAR(cells.at(Ref(2, 49)).Value.toDouble(), Serial(2004, 12, 9, 7, 0), 1e-6);
    EXPECT_NEAR(cells.at(Ref(2, 50)).Value.toDouble(), Serial(2004, 12, 9, 12, 0), 1e-6);
    // The scores count both readings: their mean.
    EXPECT_NEAR(cells.at(Ref(2, 62)).Value.toDouble(), 410, 1e-6);
}

TEST_F(WorkbookExportsTest, WithoutExcelNothingIsWritten)
{
    ProgramOptions().ExcelVersion = 0;
    Add("Ann", "Smith", "P1");
    const TScopedWorkbookShowing showing({
        .ChooseWorkbookFile =
            [&] {
                ++asked;
                return QString();
            },
        .OpenWorkbookFile = [](const QString&) {},
    });
    using TExporter = void (*)(const TSpirometryRecordListReadOnly&);
    for (const TExporter exporter : {TExporter(ExportResearchSpreadsheet), TExporter(ExportPrePostShift)})
        EXPECT_EQ(ErrorOf([&] { exporter(records.Locked()); }),
            "Exception: Error opening Excel Unknown Excel Version, use \"Tools - Options\" to choose the "
            "correct "
            "version");
    EXPECT_EQ(asked, 0);
}

TEST_F(WorkbookExportsTest, AFailureWhileWritingOffersThePartialWorkbookAndGoesOn)
{
    const QString file = folder.File("partial.xlsx");
    const TScopedWorkbookShowing showing({
        .ChooseWorkbookFile =
            [&] {
                ++asked;
                return file;
            },
        .OpenWorkbookFile = [](const QString&) {},
    });
    const QString error = ErrorOf([] {
        ExportThroughExcel([](TExcelComProgram& excel) {
            excel.NewWorkbook({"Data"});
            excel.setCell(1, 1, "first row");
            throw EInOutError("Disk full");
        });
    });
    EXPECT_EQ(error, "EInOutError: Disk full");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(TXlsxReadBack(file).Cells(1).at("A1").Value, "first row");
}

} // namespace
