/*
 * Reads the tables of a spirometry database and fills the records of the chosen patients in four
 * passes, which Build runs in a fixed order. ReadDemographics comes first because it makes each
 * patient's record, and the passes for work events, bed events and readings skip a patient without
 * one. Each pass sorts its rows by name regardless of case, so that a patient's rows lie together,
 * and hands the names to a TPatientPass of its own. Rows of different tables are matched by the
 * text of SerNr and RecNum joined with a slash.
 */
#include "entry/EasyOneConverter.h"

#include "foundation/core/DateTime.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/NumberConversions.h"
#include "record/SpirometryGraph.h"
#include "record/SpirometryReading.h"
#include "record/SpirometryRecord.h"

#include <QHash>
#include <QSet>
#include <QtEndian>

#include <cmath>
#include <optional>

const QString TdmNIOSH::Caption = QStringLiteral("EasyOne database conversion");

namespace {

constexpr int64_t OneMinute = 60 * 1000;
constexpr int64_t Noon = 12 * 60 * OneMinute;

// The table's rows stably sorted by name, ignoring case.
std::vector<int> RowsByName(const TJetTable& table)
{
    const int name = table.ColumnIndex(QStringLiteral("Name"));
    return SortedRows(table, [&](int a, int b) {
        return table.Value(a, name).AsText().compare(table.Value(b, name).AsText(), Qt::CaseInsensitive) < 0;
    });
}

// The time "hhnn" of four characters of PatientID; none for "____", a text
// that is not a time, or 00:00.
std::optional<TDateTime> EventTime(const QString& patientId, int from)
{
    const QString text = patientId.mid(from, 4);
    // A PatientID that ends before these four characters gives a shorter text, which counts as not
    // given.
    if (text.size() != 4)
        return std::nullopt;
    // toInt also takes a sign, so without this check "+730" would pass as 07:30.
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    TDateTime time = 0;
    if (!TryEncodeTime(text.left(2).toInt(), text.mid(2).toInt(), 0, 0, time) || time == 0)
        return std::nullopt;
    return time;
}

int64_t MSecs(TDateTime value)
{
    // Times are compared as whole milliseconds, since day fractions in floating point can differ
    // in the last digits for the same clock time.
    return DateTimeToMSecs(value);
}

// The day's events of one patient: the last wake, start and end of work
// and the start-of-work event time last added, -1 for none.
struct TDayTimes
{
    TDateTime W = -1;
    // S and E keep the time as written, without the shifts ReadEvents applies to the event, so
    // that IsNewTime compares like with like on the next row.
    TDateTime S = -1;
    TDateTime E = -1;
    // The shifted start. It stays when a row gives no start, so a later end of work is still
    // measured against it.
    TDateTime B = -1;
};

// Whether a time t of day D (test at time T) is new against the last one:
// none before, more than a minute from its time of day, or on another day
// while the test is later than t.
bool IsNewTime(TDateTime last, TDateTime t, TDateTime day, TDateTime testTime)
{
    if (last < 0)
        return true;
    // Only the time of day of the last one counts here: after 07:00, a 07:01 is still the same
    // time, a 07:02 is new.
    if (std::abs(MSecs(t) - TimeOfDayMSecs(last)) > OneMinute)
        return true;
    // The same clock time on a later day is a new event only once the test is past it. With 07:00
    // given again the next day, a test at 09:00 makes it new, while at 06:30 it still means the
    // day before.
    return std::floor(last) != day && MSecs(testTime) > MSecs(t);
}

// Returns the raw samples of a curve, or raises with the table, row and column when there are
// fewer than count. Bytes beyond the count are accepted and later ignored.
QByteArray CurveBytes(const TJetTable& table, int row, const QString& column, int count, const QString& key)
{
    const TJetValue& value = table.Value(row, column);
    // A Null is taken as no bytes, so it is reported below as "0 bytes found" with its row and
    // column, not by the general error of AsBytes.
    const QByteArray bytes = value.IsNull() ? QByteArray() : value.AsBytes();
    // The count is widened before it is doubled, so a huge count from the file cannot overflow an
    // int.
    if (bytes.size() < qsizetype(count) * 2)
        throw EConvertError(QStringLiteral("Table \"") + table.Name() + QStringLiteral("\", row ") + key
            + QStringLiteral(", column \"") + column + QStringLiteral("\": ") + IntToStr(count)
            + QStringLiteral(" samples expected, ") + IntToStr(bytes.size())
            + QStringLiteral(" bytes found"));
    return bytes;
}

// An evenly spaced curve of count 16-bit little-endian samples: y = sample
// x yScale, x from 0 by spacing. None without samples.
std::unique_ptr<TSpirometryGraphContainer> SampledCurve(const TJetTable& table, int row,
    const QString& countColumn, const QString& curveColumn, float yScale, float spacing, const QString& key)
{
    const int count = WholeNumberOrZero(table, row, table.ColumnIndex(countColumn));
    if (count <= 0)
        return nullptr;
    // This length check must come before the loop below, which reads 2 x count bytes through a
    // bare pointer.
    const QByteArray bytes = CurveBytes(table, row, curveColumn, count, key);
    auto graph = std::make_unique<TSpirometryGraphFixedSpacing>();
    graph->SetFirstX(0);
    graph->SetSpacing(spacing);
    graph->SetNumDataPoints(count);
    // With a yScale of -0.6 a stored -500 becomes 300; with a spacing of 0.03 the sample of index
    // 10 lies at x = 0.3.
    for (int i = 0; i < count; ++i)
        graph->SetDataPointY(i, float(qFromLittleEndian<int16_t>(bytes.constData() + 2 * i)) * yScale);
    return std::make_unique<TSpirometryGraphContainer>(std::move(graph));
}

} // namespace

void TdmNIOSH::Convert(const QString& filename, IProcessUserMessageNestable* messageprocessor,
    PlatformStringList& ObjectRecipient)
{
    // The database is owned here and lives until the conversion has ended, since the overload
    // called next only borrows it.
    const std::unique_ptr<IJetDatabase> database = OpenJetDatabase(filename);
    Convert(*database, messageprocessor, ObjectRecipient);
}

void TdmNIOSH::Convert(const IJetDatabase& database, IProcessUserMessageNestable* messageprocessor,
    PlatformStringList& ObjectRecipient)
{
    Run(Caption, database, messageprocessor, ObjectRecipient, 3);
}

QStringList TdmNIOSH::ReadPatientNames(const IJetDatabase& database)
{
    const TJetTable tests = database.Table(QStringLiteral("TestDescr"));
    const int name = tests.ColumnIndex(QStringLiteral("Name"));
    QStringList names;
    for (int row = 0; row < tests.RowCount(); ++row)
        names << tests.Value(row, name).AsText();
    return DistinctNames(names);
}

// The three tables are fetched before any pass runs, so a missing one raises before a record has
// been made.
void TdmNIOSH::Build(const IJetDatabase& database)
{
    const TJetTable tests = database.Table(QStringLiteral("TestDescr"));
    const TJetTable trials = database.Table(QStringLiteral("Trial"));
    const TJetTable prePost = database.Table(QStringLiteral("PrePost"));
    ReadDemographics(tests);
    ReadEvents(tests);
    ReadBedEvents(tests, prePost);
    ReadReadings(tests, trials);
}

void TdmNIOSH::ReadDemographics(const TJetTable& tests)
{
    const int name = tests.ColumnIndex(QStringLiteral("Name"));
    const int birthDate = tests.ColumnIndex(QStringLiteral("BirthDate"));
    const int height = tests.ColumnIndex(QStringLiteral("Height"));
    const int weight = tests.ColumnIndex(QStringLiteral("Weight"));
    const int gender = tests.ColumnIndex(QStringLiteral("Gender"));
    const int smoker = tests.ColumnIndex(QStringLiteral("Smoker"));
    const int ethnic = tests.ColumnIndex(QStringLiteral("Ethnic"));
    TPatientPass pass(*this);
    for (const int row : RowsByName(tests)) {
        // The first row of the name gives the patient's details.
        TChosenPatient* patient = pass.At(tests.Value(row, name).AsText());
        // A patient who already has a record is passed over. As the sort is stable, the row that
        // made the record is the first of that name in file order.
        if (!patient || patient->Record)
            continue;
        TSpirometryRecord& record = patient->NewRecord();
        record.Demographic().splitAndSetNames(patient->Name);
        record.Demographic().SetMeterType(omEasyOne);
        // Gender and Smoker are compared with 0 and not with 1, so any other number, such as -1,
        // also means female or smoker.
        SetPatientDetails(record,
            {.DateOfBirth = tests.Value(row, birthDate),
                .HeightCm = NumberOrZero(tests, row, height),
                .WeightKg = NumberOrZero(tests, row, weight),
                .Female = NumberOrZero(tests, row, gender) != 0,
                .Race = RaceOfCode(NumberOrZero(tests, row, ethnic),
                    {orBlackAfrican, orWhite, orHispanic, orAsian, orOther}),
                .Smoker = NumberOrZero(tests, row, smoker) != 0},
            patient->Messages.get());
    }
}

void TdmNIOSH::ReadEvents(const TJetTable& tests)
{
    const int name = tests.ColumnIndex(QStringLiteral("Name"));
    const int date = tests.ColumnIndex(QStringLiteral("Date"));
    const int patientId = tests.ColumnIndex(QStringLiteral("PatientID"));
    // Each row is judged against the one before it, so a patient's tests must come in order of
    // date.
    const std::vector<int> rows = SortedRows(tests, [&](int a, int b) {
        const int byName =
            tests.Value(a, name).AsText().compare(tests.Value(b, name).AsText(), Qt::CaseInsensitive);
        return byName != 0 ? byName < 0 : CompareJetValues(tests.Value(a, date), tests.Value(b, date)) < 0;
    });
    TPatientPass pass(*this);
    TDayTimes times;
    for (const int row : rows) {
        TChosenPatient* patient = pass.At(tests.Value(row, name).AsText());
        // Each patient's times start afresh.
        if (pass.Changed())
            times = TDayTimes();
        if (!patient || !patient->Record)
            continue;
        const TDateTime at = tests.Value(row, date).AsDateTime();
        // The whole part of a date-time is the day and the rest the time of day; the codes hold
        // only times, so they are placed on the day of the test first.
        const TDateTime day = std::floor(at);
        const TDateTime testTime = at - day;
        const QString codes = tests.Value(row, patientId).AsText();

        const std::optional<TDateTime> wake = EventTime(codes, 0);
        // A row without a wake time forgets the last one, so the next time given is new whatever
        // its value.
        if (!wake) {
            times.W = -1;
        } else if (IsNewTime(times.W, *wake, day, testTime)) {
            times.W = day + *wake;
            patient->AddEvent(times.W, oeWakeUp);
        }

        const std::optional<TDateTime> start = EventTime(codes, 4);
        if (!start) {
            times.S = -1;
        } else if (IsNewTime(times.S, *start, day, testTime)) {
            times.S = day + *start;
            times.B = times.S;
            // A start later than the test and more than a day after waking belongs to the day
            // before. For a test on day 10 at 06:00, waking on day 9 at 20:00 and a start of
            // "2200", day 10 22:00 is 26 hours after waking and becomes day 9 22:00. Without a
            // wake time W is -1, so for present-day dates the first condition alone decides.
            if (MSecs(times.B) > MSecs(at) && MSecs(times.B) - MSecs(times.W) > MSecsPerDay)
                times.B -= 1;
            // A start before waking, at noon or earlier, is read as an hour of the 12-hour clock:
            // waking at 06:30 and a start of "0300" give 15:00. This follows the day shift because
            // it compares the shifted time.
            if (MSecs(times.W) > MSecs(times.B) && TimeOfDayMSecs(times.B) <= Noon)
                times.B += 0.5;
            patient->AddEvent(times.B, oeStartWork);
        }

        const std::optional<TDateTime> end = EventTime(codes, 8);
        if (!end) {
            times.E = -1;
        } else if (IsNewTime(times.E, *end, day, testTime)) {
            times.E = day + *end;
            TDateTime v = times.E;
            // The end is shifted as the start was, but measured against the start of work. For a
            // test on day 10 at 08:00 and a start on day 9 at 15:00, an end of "2300" becomes day
            // 9 23:00.
            if (MSecs(v) > MSecs(at) && MSecs(v) - MSecs(times.B) > MSecsPerDay)
                v -= 1;
            // A start at 09:00 and an end of "0500" on the same day give 17:00.
            if (MSecs(times.B) > MSecs(v) && TimeOfDayMSecs(v) <= Noon)
                v += 0.5;
            patient->AddEvent(v, oeEndWork);
        }
    }
}

// Works in two steps: the grades of interest are first gathered per test from PrePost, then the
// tests are walked by patient and each grade found adds an event at the test's time.
void TdmNIOSH::ReadBedEvents(const TJetTable& tests, const TJetTable& prePost)
{
    const int name = tests.ColumnIndex(QStringLiteral("Name"));
    const int date = tests.ColumnIndex(QStringLiteral("Date"));
    const int testSerNr = tests.ColumnIndex(QStringLiteral("SerNr"));
    const int testRecNum = tests.ColumnIndex(QStringLiteral("RecNum"));
    const int serNr = prePost.ColumnIndex(QStringLiteral("SerNr"));
    const int recNum = prePost.ColumnIndex(QStringLiteral("RecNum"));
    const int qcGrade = prePost.ColumnIndex(QStringLiteral("QCGrade"));

    // The QC grades 3 and 11 of each test.
    QHash<QString, QList<int64_t>> grades;
    for (int row = 0; row < prePost.RowCount(); ++row) {
        // Compared as read: the grades of interest are whole numbers, and a
        // number beyond 64 bits is none of them.
        const double number = NumberOrZero(prePost, row, qcGrade);
        // The fraction is cut off, so 3.7 counts as grade 3, just as the cast below makes it.
        if (std::trunc(number) != 3 && std::trunc(number) != 11)
            continue;
        const int64_t grade = int64_t(number);
        const QString key = prePost.Value(row, serNr).AsText() + u'/' + prePost.Value(row, recNum).AsText();
        // Several PrePost rows of one test may carry the same grade; it is kept once.
        if (!grades[key].contains(grade))
            grades[key].append(grade);
    }

    TPatientPass pass(*this);
    // Distinct name, date and grade.
    QSet<QString> seen;
    for (const int row : RowsByName(tests)) {
        TChosenPatient* patient = pass.At(tests.Value(row, name).AsText());
        if (!patient || !patient->Record)
            continue;
        const QString key =
            tests.Value(row, testSerNr).AsText() + u'/' + tests.Value(row, testRecNum).AsText();
        const TDateTime at = tests.Value(row, date).AsDateTime();
        // A test without such a grade yields an empty list here and adds nothing.
        for (const int64_t grade : grades.value(key)) {
            // The name is case-folded because rows whose names differ only in case belong to one
            // patient. Two test rows with the same date and grade thus add one event.
            const QString triple = patient->Name.toCaseFolded() + u'|' + QString::number(MSecs(at)) + u'|'
                + QString::number(grade);
            if (seen.contains(triple))
                continue;
            seen.insert(triple);
            patient->AddEvent(at, oeGoToBed);
        }
    }
}

// Joins the blows to their tests, sorts them so that the blows of a test lie together, and then
// starts a reading at each change of test and adds one blow per row.
void TdmNIOSH::ReadReadings(const TJetTable& tests, const TJetTable& trials)
{
    const int name = tests.ColumnIndex(QStringLiteral("Name"));
    const int autoQc = tests.ColumnIndex(QStringLiteral("AutoQCOn"));
    const int testSerNr = tests.ColumnIndex(QStringLiteral("SerNr"));
    const int testRecNum = tests.ColumnIndex(QStringLiteral("RecNum"));
    const int serNr = trials.ColumnIndex(QStringLiteral("SerNr"));
    const int recNum = trials.ColumnIndex(QStringLiteral("RecNum"));
    const int trialDate = trials.ColumnIndex(QStringLiteral("Date"));
    const int prePost = trials.ColumnIndex(QStringLiteral("PrePost"));
    const int accept = trials.ColumnIndex(QStringLiteral("Accept"));
    struct TTrialColumn
    {
        const char* Column;
        KDFReadingType Type;
        float Scale;
    };
    // The factor turns the stored negative values positive and flows from L/s to L/min: a PEF of
    // -8.5 becomes 510, an FEV1 of -3.2 becomes 3.2.
    static constexpr TTrialColumn Values[] = {{"PEF", ortPEF, -60}, {"FEV1", ortFEV1, -1},
        {"FEV6", ortFEV6, -1}, {"FVC", ortFVC, -1}, {"FEF25", ortFEF25, -60}, {"FEF50", ortFEF50, -60},
        {"FEF75", ortFEF75, -60}, {"FEF2575", ortFEF2575, -60}, {"FEV3", ortFEV3, -1}, {"PIF", ortPIF, -60}};
    // Both lists run parallel to Values: index i means the same quantity in all three, and in the
    // values of each blow below.
    std::vector<int> valueColumns;
    std::vector<KDFReadingType> types;
    for (const TTrialColumn& value : Values) {
        valueColumns.push_back(trials.ColumnIndex(QString::fromLatin1(value.Column)));
        types.push_back(value.Type);
    }

    // The join: every Trial row of PrePost 0 with its test, by name, SerNr, RecNum.
    QHash<QString, int> testOfKey;
    // If two tests share a key, the later row replaces the earlier one.
    for (int row = 0; row < tests.RowCount(); ++row)
        testOfKey.insert(
            tests.Value(row, testSerNr).AsText() + u'/' + tests.Value(row, testRecNum).AsText(), row);
    struct TJoined
    {
        int Test;
        int Trial;
    };
    std::vector<TJoined> joined;
    for (int row = 0; row < trials.RowCount(); ++row) {
        if (NumberOrZero(trials, row, prePost) != 0)
            continue;
        const auto test = testOfKey.constFind(
            trials.Value(row, serNr).AsText() + u'/' + trials.Value(row, recNum).AsText());
        // A blow whose test is not in TestDescr is left out.
        if (test != testOfKey.constEnd())
            joined.push_back({*test, row});
    }
    // Rows that compare equal keep their order in the file, so the blows of a test are added in
    // that order.
    std::stable_sort(joined.begin(), joined.end(), [&](const TJoined& a, const TJoined& b) {
        const int byName = tests.Value(a.Test, name)
                               .AsText()
                               .compare(tests.Value(b.Test, name).AsText(), Qt::CaseInsensitive);
        if (byName != 0)
            return byName < 0;
        const int bySerNr = CompareJetValues(trials.Value(a.Trial, serNr), trials.Value(b.Trial, serNr));
        if (bySerNr != 0)
            return bySerNr < 0;
        return CompareJetValues(trials.Value(a.Trial, recNum), trials.Value(b.Trial, recNum)) < 0;
    });

    TPatientPass pass(*this);
    TReadingGroup readings;
    for (const TJoined& row : joined) {
        TChosenPatient* patient = pass.At(tests.Value(row.Test, name).AsText());
        if (!patient || !patient->Record)
            continue;
        const QString key =
            trials.Value(row.Trial, serNr).AsText() + u'/' + trials.Value(row.Trial, recNum).AsText();
        // Start answers with a container only when the key begins a new reading, so the date and
        // status come from the first blow of the test.
        if (TSpirometryReadingContainer* started = readings.Start(*patient, key)) {
            started->SetDateTime(trials.Value(row.Trial, trialDate).AsDateTime());
            const TJetValue& qc = tests.Value(row.Test, autoQc);
            started->Editable().SetStatus(!qc.IsNull() && qc.AsBoolean() ? rcsNotOK : rcsOK);
        }
        std::vector<float> values;
        for (size_t i = 0; i < valueColumns.size(); ++i)
            values.push_back(float(NumberOrZero(trials, row.Trial, valueColumns[i])) * Values[i].Scale);
        KeepBlowValues(values, types, readings.Current().Locked(), patient->Messages.get());
        const TJetValue& accepted = trials.Value(row.Trial, accept);
        const QString rowName = QStringLiteral("SerNr ") + trials.Value(row.Trial, serNr).AsText()
            + QStringLiteral(" RecNum ") + trials.Value(row.Trial, recNum).AsText();
        // A Null in Accept counts as not accepted. A curve of length 0 is passed as a null
        // pointer.
        readings.Current().Editable().AddBlow(!accepted.IsNull() && accepted.AsBoolean() ? tsYes : tsNo,
            values, types,
            SampledCurve(trials, row.Trial, QStringLiteral("CuFVLen"), QStringLiteral("CurveFV"), -0.6f,
                0.03f, rowName),
            SampledCurve(trials, row.Trial, QStringLiteral("CuVTLen"), QStringLiteral("CurveVT"), -0.01f,
                0.001f, rowName));
    }
    // No further Start follows the last row, so the last reading is completed here.
    readings.Finish();
}
