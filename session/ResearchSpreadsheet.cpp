/*
 * Fills a one-sheet workbook with a title row and then one row per patient. For each patient the
 * matching records are combined into one, split into three fixed study periods in 2004, and
 * written as three equal blocks of scores, followed by note columns taken from the combined
 * record. Records that carry a screening text are left out of the combination and add only that
 * text to the last column. The titles, the order of the values and the column constants describe
 * the same layout, so they have to change together.
 */
#include "analysis/CombineAndSplitRecords.h"
#include "foundation/core/DateTime.h"
#include "record/AssessmentTexts.h"
#include "record/SpirometryRecordList.h"
#include "session/ExcelComProgram.h"
#include "session/SessionDialogs.h"
#include "session/WorkbookExports.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Columns count from 1: name and PID take 1 and 2, the blocks start at 3, 26 and 49, and the notes
// follow at 3 + 3 * 23 = 72. Adding a title to the block moves all of these but the first.
constexpr int BlockColumns = 23;
constexpr int FirstBlockColumn = 3;
constexpr int NotesColumn = 72;
constexpr int64_t OneSecond = 1000;

QStringList Titles()
{
    QStringList titles = {"Patient Name", "PID"};
    const QStringList block = {"Start Date", "End Date", "Opinion", "Positive", "Tarvo 2b", "Narel Abs",
        "Narel Pred", "Day", "Aft", "Night", "Day FW", "Aft FW", "Night FW", "All", "Rest", "Work", "DV Abs",
        "Rest DV Abs", "Work DV Abs", "DV Pred", "Rest DV Pred", "Work DV Pred", "Notes"};
    // Numbers the block titles by period, "Start Date 1" to "Notes 3". With the two before and the
    // eight after, the row has 2 + 69 + 8 = 79 titles, the last one matching NotesColumn + 7.
    for (int k = 1; k <= 3; ++k)
        for (const QString& title : block)
            titles << title + u' ' + QString::number(k);
    titles << "Patient Screen"
           << "Pre Post Cleaning"
           << "Pre Post RPE"
           << "Pre Cleaning Post RPE"
           << "Supp Comments"
           << "Opinions"
           << "Record Comments"
           << "Record Screen";
    return titles;
}

QString Quoted(const QString& text)
{
    return u'"' + text + u'"';
}

// Every value stored under the name, in order (names compared by the list's rule).
QStringList ValuesNamed(const TVaskStringListReadOnly& list, const QString& name)
{
    // Gathers repeated entries of one name, where a lookup by name gives a single text. No match
    // gives an empty list.
    QStringList values;
    const Qt::CaseSensitivity cs = list.CaseSensitive() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (int i = 0; i < list.Count(); ++i)
        if (list.getName(i).compare(name, cs) == 0)
            values << list.getValue(i);
    return values;
}

TDateTime At(int year, int month, int day, int64_t plusMSecs = 0)
{
    return MSecsToDateTime(DateTimeToMSecs(EncodeDate(year, month, day)) + plusMSecs);
}

// The three study periods around the combined record's first and last
// item, compared to the millisecond. The first starts a second before the
// first item and the last ends a second after the last item, as the split
// at discontinuities bounds its ranges, so that both items are in them.
void SplitIntoStudyPeriods(TCombineAndSplitRecords& combiner)
{
    const TSpirometryListReadOnly& timeline = combiner.Combined().Timeline();
    const int64_t start = DateTimeToMSecs(timeline.StartDateTime()) - OneSecond;
    const int64_t end = DateTimeToMSecs(timeline.EndDateTime()) + OneSecond;
    const int64_t firstEnd = DateTimeToMSecs(EncodeDate(2004, 8, 23));
    const int64_t lastStart = DateTimeToMSecs(EncodeDate(2004, 12, 8));
    // Three ranges are passed even when the record misses a period, so that a part's index tells
    // its period. With a first item on 1 October 2004, start lies after 23 August, and the first
    // range shrinks to the second before midnight of 23 August. The last range likewise becomes
    // one second long when the record ends before 8 December. Items between 23 August and 17
    // September, or between 1 and 8 December, fall in no range.
    combiner.Split({MSecsToDateTime(start > firstEnd ? firstEnd - OneSecond : start), At(2004, 9, 17),
                       MSecsToDateTime(lastStart)},
        {MSecsToDateTime(firstEnd), At(2004, 12, 1),
            MSecsToDateTime(end < lastStart ? lastStart + OneSecond : end)});
}

// The last date-time of a part that somebody recorded: the latest item of
// the combined records within the part's range, not a marker that combining
// adds after it (a go to bed 2 hours after the part's last item when its last
// day is not closed, the waking and discontinuity of a gap between records).
// A part holding none of those items gives its own last item.
TDateTime LastRecorded(
    const TCombineAndSplitRecords& combiner, int partIndex, const TSpirometryListReadOnly& part)
{
    const TVaskDateRangeReadOnly& range = combiner.SplitPoints().getDateRangeReadOnly(partIndex);
    std::optional<TDateTime> last;
    const TSpirometryRecordListReadOnly& records = combiner.RecordsToCombine();
    for (int r = 0; r < records.Count(); ++r) {
        const TSpirometryListReadOnly& timeline = records.getSpirometryRecordReadOnly(r).Timeline();
        // The timeline is in time order: its latest item within the range.
        for (int i = timeline.Count() - 1; i >= 0; --i) {
            // For the range 17 September to 1 December, a record with items on 30 November and 5
            // December has the later one passed over and gives 30 November. Both bounds are
            // inclusive. The first item not after the end settles the record: if it lies before
            // the start, so do the ones before it, and the record gives nothing.
            const TDateTime at = timeline.getSpirometryReadOnly(i).DateTime();
            if (at > range.EndDT())
                continue;
            if (at >= range.StartDT())
                last = last ? std::max(*last, at) : at;
            break;
        }
    }
    // Reads the part's last item even when it is not used, so the part must not be empty;
    // WritePatient checks that first.
    return last.value_or(part.getSpirometryReadOnly(part.Count() - 1).DateTime());
}

void WriteBlock(TExcelComProgram& excel, int32_t row, int column, const TSpirometryRecordReadOnly& part,
    const TCalculateTarvo2bScore& data, TDateTime lastRecorded)
{
    const TExpertScore opinion = part.Opinions().MostPositive();
    const TShiftData& shifts = data.AverageShift();
    // Needs at least one item in the part, which the caller makes sure of.
    excel.setCellDT(row, column, part.Timeline().getSpirometryReadOnly(0).DateTime());
    excel.setCellDT(row, column + 1, lastRecorded);
    excel.setCell(row, column + 2, ExpertScoreToString(opinion));
    // es5050 counts as positive too; any score other than these three is written as "Negative".
    const bool positive = opinion == es5050 || opinion == esProbable || opinion == esYes;
    excel.setCell(row, column + 3, positive ? QStringLiteral("Positive") : QStringLiteral("Negative"));
    // The order is that of the block titles from "Tarvo 2b" to "Work DV Pred": 18 values, going to
    // column + 4 up to column + 21. A value put in or moved here shifts the ones after it away
    // from their titles.
    const double values[] = {data.Quillance2(), data.NarelWR(), data.NarelPredicted(),
        data.AverageHour().DayRestAreas().TotalArea(), data.AverageHour().AfternoonRestAreas().TotalArea(),
        data.AverageHour().NightRestAreas().TotalArea(),
        data.AverageHourFromWake().DayRestAreas().TotalArea(),
        data.AverageHourFromWake().AfternoonRestAreas().TotalArea(),
        data.AverageHourFromWake().NightRestAreas().TotalArea(), double(data.XYAnalysis().MeanY()),
        double(shifts.RestPef().Mean()), double(shifts.WorkPef().Mean()),
        double(shifts.DVsWholeRecord().WholeRecord().Mean()), double(shifts.DVsWholeRecord().Rest().Mean()),
        double(shifts.DVsWholeRecord().Work().Mean()), double(shifts.DVsPredicted().WholeRecord().Mean()),
        double(shifts.DVsPredicted().Rest().Mean()), double(shifts.DVsPredicted().Work().Mean())};
    for (size_t i = 0; i < std::size(values); ++i)
        excel.setCellE(row, column + 4 + int(i), values[i]);
    // The block's last column, titled "Notes", is written only when there is more than one
    // opinion, since the opinion column shows just the most positive.
    if (part.Opinions().Count() > 1)
        excel.setCell(row, column + 22, QStringLiteral("Multiple Opinions"));
}

void WriteNotes(TExcelComProgram& excel, int32_t row, const TSpirometryRecordReadOnly& combined)
{
    const TVaskStringListReadOnly& notes = combined.Demographic().SupplementalInformation();
    excel.setCell(row, NotesColumn, notes.getValueByName(QStringLiteral("p051 Patient Screen")));
    excel.setCell(row, NotesColumn + 1, notes.getValueByName(QStringLiteral("p051 Pre Post Cleaning")));
    excel.setCell(row, NotesColumn + 2, notes.getValueByName(QStringLiteral("p051 Pre Post RPE")));
    // The entry may be stored under either of two names; the one with the slash wins when it has a
    // text.
    QString cleaning = notes.getValueByName(QStringLiteral("p051 Pre Cleaning / Post RPE"));
    if (cleaning.isEmpty())
        cleaning = notes.getValueByName(QStringLiteral("p051 Pre Cleaning Post RPE"));
    excel.setCell(row, NotesColumn + 3, cleaning);
    // Each text is followed by the separator, the last one too: "a" and "b" give "a | b | ".
    QString others;
    for (const QString& other : ValuesNamed(notes, QStringLiteral("p051 Other")))
        others += other + QStringLiteral(" | ");
    excel.setCell(row, NotesColumn + 4, Quoted(others));
    excel.setCell(row, NotesColumn + 5, Quoted(combined.OpinionStrings().Text()));
    excel.setCell(row, NotesColumn + 6, Quoted(combined.Comments().Text()));
}

void WritePatient(TExcelComProgram& excel, int32_t row, const QString& name, const QString& id,
    const TSpirometryRecordListReadOnly& records)
{
    // Declared before the combiner, which receives the bare pointer, so that the sink is destroyed
    // after it.
    const IProcessUserMessagePtr messages = PopupUserMessages();
    TCombineAndSplitRecords combiner(messages.get());
    QString recordScreen;
    bool any = false;
    for (int i = 0; i < records.Count(); ++i) {
        const TSpirometryRecordReadOnly& record = records.getSpirometryRecordReadOnly(i);
        if (record.Demographic().PatientName() != name || record.Demographic().ID() != id)
            continue;
        const QString screen = record.Demographic().SupplementalInformation().getValueByName(
            QStringLiteral("p051 Record Screen"));
        // A record with a screening text is not combined, so its measurements reach none of the
        // blocks; its text is kept for the last column.
        if (!screen.isEmpty()) {
            recordScreen += screen + QStringLiteral(" | ");
            continue;
        }
        combiner.addRecordToCombine(*records.Container(i));
        any = true;
    }
    excel.setCell(row, 1, name);
    excel.setCell(row, 2, id);
    // When no record was left to combine, the row holds just the name, the ID and the screening
    // texts.
    if (any) {
        combiner.Combine();
        // Records without a single item have no periods to split into.
        if (combiner.Combined().Timeline().Count() > 0)
            SplitIntoStudyPeriods(combiner);
        const TSpirometryRecordListReadOnly& parts = combiner.Splut();
        // The index k picks the part, its scores, its range and its block alike. An empty part
        // leaves its block blank instead of moving later periods to the left.
        for (int k = 0; k < 3 && k < parts.Count(); ++k) {
            const TSpirometryRecordReadOnly& part = parts.getSpirometryRecordReadOnly(k);
            if (part.Timeline().Count() > 0)
                WriteBlock(excel, row, FirstBlockColumn + BlockColumns * k, part,
                    combiner.SplutData().getByIndex(k), LastRecorded(combiner, k, part.Timeline()));
        }
        WriteNotes(excel, row, combiner.Combined());
    }
    excel.setCell(row, NotesColumn + 7, recordScreen);
}

} // namespace

void WriteResearchSpreadsheet(TExcelComProgram& excel, const TSpirometryRecordListReadOnly& records)
{
    excel.NewWorkbook({QStringLiteral("Data")});
    const QStringList titles = Titles();
    // Cells count from 1 and the list from 0, hence the shift by one.
    for (int column = 1; column <= titles.size(); ++column)
        excel.setCell(1, column, titles[column - 1]);

    // Patients are name and ID together, the first spelling met standing for
    // every other letter case of the pair.
    std::vector<std::pair<QString, QString>> patients;
    // Runs alongside patients and serves only the search for a pair already met; rows therefore
    // follow the order in which patients first appear.
    QStringList keys;
    for (int i = 0; i < records.Count(); ++i) {
        const TDemographicReadOnly& header = records.getSpirometryRecordReadOnly(i).Demographic();
        const QString key = header.PatientName() + u'=' + header.ID();
        if (!keys.contains(key, Qt::CaseInsensitive)) {
            keys << key;
            patients.emplace_back(header.PatientName(), header.ID());
        }
    }
    // Row 1 holds the titles, so patient 0 goes to row 2. Each call goes through the whole record
    // list again to pick out that patient's records.
    for (size_t n = 0; n < patients.size(); ++n)
        WritePatient(excel, int32_t(n) + 2, patients[n].first, patients[n].second, records);
}
