/*
 * Fills a new workbook with one row per work period that has a usable reading both before and late
 * in the shift. Each record's timeline is walked from one start of work to the next end of work,
 * and the free row number is handed from record to record so that the rows follow on without gaps.
 */
#include "analysis/ShiftFromTimes.h"
#include "foundation/core/DateTime.h"
#include "record/SpirometryRecordList.h"
#include "record/TimelineTexts.h"
#include "session/ExcelComProgram.h"
#include "session/WorkbookExports.h"

namespace {

// The pre-shift reading must lie at least 30 minutes before the start of work, the post-shift one
// at least 4 hours after that same start. For work from 08:00, readings at 07:30 and 12:00 just
// qualify; 07:31 or 11:59 rules the period out.
constexpr int64_t PreShiftGapMSecs = MSecsOfTime(0, 30);
constexpr int64_t PostShiftGapMSecs = MSecsOfTime(4, 0);

const QStringList Titles = {"Surname", "First name", "Patient ID", "Shift", "Start work Time",
    "Pre shift reading time", "Pre shift PEF", "End work Time", "Post shift reading time",
    "Post shift reading"};

int64_t MSecsAt(const TSpirometryListReadOnly& timeline, int i)
{
    return DateTimeToMSecs(timeline.getSpirometryReadOnly(i).DateTime());
}

// Writes a row for each usable work period of the record from row on; answers the next free row.
int32_t WriteRecord(TExcelComProgram& excel, const TSpirometryRecordReadOnly& record, int32_t row)
{
    const TSpirometryListReadOnly& timeline = record.Timeline();
    int endWork = -1;
    while (true) {
        const int startWork = timeline.NextEvent(TarvoEventTypes{oeStartWork}, endWork);
        if (startWork < 0)
            break;
        // Only the last reading before work is considered; if it is too close to the start, no
        // earlier one is tried.
        const int pre = timeline.PreviousEvent(TarvoEventTypes{oeReading}, startWork);
        const int wake = timeline.PreviousEvent(TarvoEventTypes{oeWakeUp}, startWork);
        endWork = timeline.NextEvent(TarvoEventTypes{oeEndWork}, startWork);
        // Work without an end gives no row. Leaving the loop is also necessary, since a search
        // resumed from -1 would begin the timeline again.
        if (endWork < 0)
            break;
        const int post = timeline.PreviousEvent(TarvoEventTypes{oeReading}, endWork);
        // A reading from before the latest waking does not count. Without a wake-up event wake is
        // -1, which lets through whatever reading was found. Skipping is harmless to the walk, as
        // endWork has already moved on.
        if (pre < 0 || pre < wake || post < 0)
            continue;
        const int64_t start = MSecsAt(timeline, startWork);
        if (start - MSecsAt(timeline, pre) < PreShiftGapMSecs
            || MSecsAt(timeline, post) - start < PostShiftGapMSecs)
            continue;
        const TSpirometryItemReadOnly& s = timeline.getSpirometryReadOnly(startWork);
        const TSpirometryItemReadOnly& e = timeline.getSpirometryReadOnly(endWork);
        const TSpirometryReadingReadOnly& before = timeline.getReadingReadOnly(pre);
        const TSpirometryReadingReadOnly& after = timeline.getReadingReadOnly(post);
        excel.setCell(row, 1, record.Demographic().FamilyName());
        excel.setCell(row, 2, record.Demographic().FirstName());
        excel.setCell(row, 3, record.Demographic().ID());
        excel.setCell(row, 4, ShiftTypeToString(GetShiftFromWorkTimes(s.DateTime(), e.DateTime())));
        excel.setCellDT(row, 5, s.DateTime());
        excel.setCellDT(row, 6, before.DateTime());
        excel.setCellE(row, 7, before.getValue(ortPEF));
        excel.setCellDT(row, 8, e.DateTime());
        excel.setCellDT(row, 9, after.DateTime());
        excel.setCellE(row, 10, after.getValue(ortPEF));
        ++row;
    }
    return row;
}

} // namespace

void WritePrePostShift(TExcelComProgram& excel, const TSpirometryRecordListReadOnly& records)
{
    excel.NewWorkbook({QStringLiteral("Pre Post Shift")});
    for (int column = 1; column <= Titles.size(); ++column)
        excel.setCell(1, column, Titles[column - 1]);
    int32_t row = 2;
    for (int i = 0; i < records.Count(); ++i)
        row = WriteRecord(excel, records.getSpirometryRecordReadOnly(i), row);
}
