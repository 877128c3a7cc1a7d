/*
 * Converts a Spida 5 database into spirometry records, each joined test row becoming a blow with
 * its values and two curves. Build reads the demographics first and the readings second, because
 * ReadReadings skips a patient who has no record yet. The rows of both passes find their patient
 * by the text that Spida5PatientName makes. Examinations are joined to patients and tests in
 * memory, sorted, and then fed to one TReadingGroup row by row. PointsCurve builds the graphs and
 * flags dropped points, which Finish turns into a warning.
 */
#include "entry/Spida5Converter.h"

#include "entry/PatientChoice.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/NumberConversions.h"
#include "foundation/core/TellUser.h"
#include "record/SpirometryGraph.h"
#include "record/SpirometryReading.h"
#include "record/SpirometryRecord.h"

#include <QHash>
#include <QRegularExpression>

const QString TdmSpida5::Caption = QStringLiteral("Spida 5 database conversion");

namespace {

const QString DodgyGraphsWarning =
    QStringLiteral("Invalid graph data found. Some graphs will be missing some data points. This is a Spida5 "
                   "problem with high "
                   "peak flow readings. This problem only affects the graphs and not the readings.");

// The points of a curve held as text: count pairs of integers separated by
// line breaks, commas or blanks, after a point (0, 0): x = first x xScale,
// y = second x yScale. A pair with a negative second number is dropped and
// sets dodgy. Fewer numbers than the pairs need raise.
std::unique_ptr<TSpirometryGraphContainer> PointsCurve(const TJetTable& table, int row,
    const QString& countColumn, const QString& curveColumn, float xScale, float yScale,
    const QString& rowName, bool& dodgy)
{
    static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
    const int count = WholeNumberOrZero(table, row, table.ColumnIndex(countColumn));
    const QStringList numbers = table.Value(row, curveColumn).AsText().split(separators, Qt::SkipEmptyParts);
    const auto raise = [&](const QString& problem) {
        throw EConvertError(QStringLiteral("Table \"") + table.Name() + QStringLiteral("\", row ") + rowName
            + QStringLiteral(", column \"") + curveColumn + QStringLiteral("\": ") + problem);
    };
    // Too few numbers raise, but surplus ones are ignored: with a count of 3, five numbers raise,
    // while of seven the first six are used.
    if (numbers.size() < qsizetype(count) * 2 || count < 0)
        raise(IntToStr(count) + QStringLiteral(" pairs expected, ") + IntToStr(numbers.size())
            + QStringLiteral(" numbers found"));
    auto graph = std::make_unique<TSpirometryGraphXY>();
    std::vector<std::pair<float, float>> points{{0.0f, 0.0f}};
    for (int i = 0; i < count; ++i) {
        int32_t first = 0;
        int32_t second = 0;
        if (!TryStrToInt(numbers[2 * i], first) || !TryStrToInt(numbers[2 * i + 1], second))
            raise(QStringLiteral("'") + numbers[2 * i] + QStringLiteral(",") + numbers[2 * i + 1]
                + QStringLiteral("' is not a pair of integers"));
        // The flag is set here and never cleared, so one flag can gather over many curves. With
        // the scales 0.1 and 6 and a count of 3, "1 2 3 -4 5 6" gives (0, 0), (0.1, 12) and (0.5,
        // 36). A negative first number is kept.
        if (second < 0) {
            dodgy = true;
            continue;
        }
        points.emplace_back(float(first) * xScale, float(second) * yScale);
    }
    // The size comes from points and not from count, since dropped pairs shorten the curve and the
    // origin lengthens it: a count of 3 with one pair dropped gives 3 points, a count of 0 gives
    // 1.
    graph->SetNumDataPoints(int(points.size()));
    for (size_t i = 0; i < points.size(); ++i) {
        graph->SetDataPointX(int(i), points[i].first);
        graph->SetDataPointY(int(i), points[i].second);
    }
    return std::make_unique<TSpirometryGraphContainer>(std::move(graph));
}

} // namespace

// This text is the patient's key in the list of names, the demographics and the readings, so its
// form must stay the same for all three. Rows with equal last name, first name and birth date
// count as one patient.
QString Spida5PatientName(const TJetTable& patients, int row)
{
    return patients.Value(row, QStringLiteral("last_name")).AsText() + QStringLiteral(", ")
        + patients.Value(row, QStringLiteral("first_name")).AsText() + QStringLiteral(", ")
        + patients.Value(row, QStringLiteral("dob")).AsText();
}

void TdmSpida5::Convert(const QString& filename, IProcessUserMessageNestable* messageprocessor,
    PlatformStringList& ObjectRecipient)
{
    const std::unique_ptr<IJetDatabase> database = OpenJetDatabase(filename);
    Convert(*database, messageprocessor, ObjectRecipient);
}

void TdmSpida5::Convert(const IJetDatabase& database, IProcessUserMessageNestable* messageprocessor,
    PlatformStringList& ObjectRecipient)
{
    // Kept in the object because Build has no parameter for the processor; it must be set before
    // Run.
    FMessages = messageprocessor;
    Run(Caption, database, messageprocessor, ObjectRecipient, 1);
}

QStringList TdmSpida5::ReadPatientNames(const IJetDatabase& database)
{
    const TJetTable patients = database.Table(QStringLiteral("patient_details"));
    QStringList names;
    for (int row = 0; row < patients.RowCount(); ++row)
        names << Spida5PatientName(patients, row);
    return DistinctNames(names);
}

void TdmSpida5::Build(const IJetDatabase& database)
{
    // A failure is explained to the user and then raised again, so no readings are looked for
    // without patients. An error in ReadReadings passes through without such a sentence.
    try {
        ReadDemographics(database);
    } catch (const std::exception& error) {
        TellUser(FMessages,
            QStringLiteral("Could not read demographic information from this Spida 5 database file: ")
                + QString::fromUtf8(error.what()));
        throw;
    }
    ReadReadings(database);
}

void TdmSpida5::ReadDemographics(const IJetDatabase& database)
{
    const TJetTable patients = database.Table(QStringLiteral("patient_details"));
    const int id = patients.ColumnIndex(QStringLiteral("id"));
    const int firstName = patients.ColumnIndex(QStringLiteral("first_name"));
    const int lastName = patients.ColumnIndex(QStringLiteral("last_name"));
    const int dob = patients.ColumnIndex(QStringLiteral("dob"));
    const int medication = patients.ColumnIndex(QStringLiteral("medication"));
    const int height = patients.ColumnIndex(QStringLiteral("height"));
    const int sex = patients.ColumnIndex(QStringLiteral("sex"));
    const int weight = patients.ColumnIndex(QStringLiteral("weight"));
    const int race = patients.ColumnIndex(QStringLiteral("race"));
    const int smoker = patients.ColumnIndex(QStringLiteral("smoker"));
    const int occupation = patients.ColumnIndex(QStringLiteral("occupation"));
    TPatientPass pass(*this);
    for (int row = 0; row < patients.RowCount(); ++row) {
        // The first row of the name gives the patient's details.
        TChosenPatient* patient = pass.At(Spida5PatientName(patients, row));
        if (!patient || patient->Record)
            continue;
        TSpirometryRecord& record = patient->NewRecord();
        TDemographic& demographic = record.Demographic();
        demographic.SetFirstName(patients.Value(row, firstName).AsText());
        demographic.SetFamilyName(patients.Value(row, lastName).AsText());
        demographic.SetID(patients.Value(row, id).AsText());
        if (const QString job = patients.Value(row, occupation).AsText(); !job.isEmpty())
            demographic.AddJob(job);
        if (const QString treatment = patients.Value(row, medication).AsText(); !treatment.isEmpty())
            demographic.AddTreatment(treatment);
        demographic.SetMeterType(omSpida5);
        // The weight is divided by 100, so 7200 in the table becomes 72 kg, while the height is
        // taken as it stands. The nullopt in the list keeps the place of a code without a race, so
        // the races after it stay at their own codes.
        SetPatientDetails(record,
            {.DateOfBirth = patients.Value(row, dob),
                .HeightCm = NumberOrZero(patients, row, height),
                .WeightKg = NumberOrZero(patients, row, weight) / 100,
                .Female = NumberOrZero(patients, row, sex) != 0,
                .Race = RaceOfCode(NumberOrZero(patients, row, race),
                    {orWhite, std::nullopt, orBlackAfrican, orHispanic, orAsian, orOther}),
                .Smoker = NumberOrZero(patients, row, smoker) != 0},
            patient->Messages.get());
        record.VHeader().SetConvertedFromFilename(database.FileName());
    }
}

void TdmSpida5::ReadReadings(const IJetDatabase& database)
{
    const TJetTable patients = database.Table(QStringLiteral("PATIENT_DETAILS"));
    const TJetTable exams = database.Table(QStringLiteral("EXAM_RESULTS"));
    const TJetTable tests = database.Table(QStringLiteral("TEST_RESULTS"));
    const int patientId = patients.ColumnIndex(QStringLiteral("ID"));
    const int examId = exams.ColumnIndex(QStringLiteral("ID"));
    const int examDate = exams.ColumnIndex(QStringLiteral("DATE"));
    const int index = tests.ColumnIndex(QStringLiteral("INDEX"));
    std::vector<int> testColumns;
    for (int n = 1; n <= 30; ++n)
        testColumns.push_back(exams.ColumnIndex(QStringLiteral("TEST") + QString::number(n)));
    struct TValueColumn
    {
        const char* Column;
        KDFReadingType Type;
        float Scale;
    };
    // Flows are multiplied by 0.6 and volumes by 0.01: a PEF of 800 becomes 480 and an FEV1 of 325
    // becomes 3.25.
    static constexpr TValueColumn Values[] = {{"PEF", ortPEF, 0.6f}, {"FEV1", ortFEV1, 0.01f},
        {"FEV3", ortFEV3, 0.01f}, {"FEV6", ortFEV6, 0.01f}, {"FVC", ortFVC, 0.01f}, {"FEF25", ortFEF25, 0.6f},
        {"FEF50", ortFEF50, 0.6f}, {"FEF75", ortFEF75, 0.6f}, {"FEF25-75", ortFEF2575, 0.6f},
        {"PIF", ortPIF, 0.6f}};
    // Both vectors are filled in the order of Values, so one index means the same quantity in all
    // three; the scaling of the joined rows further down relies on that.
    std::vector<int> valueColumns;
    std::vector<KDFReadingType> types;
    for (const TValueColumn& value : Values) {
        valueColumns.push_back(tests.ColumnIndex(QString::fromLatin1(value.Column)));
        types.push_back(value.Type);
    }

    // The join, by patient ID and examination date: each examination of a
    // patient with each test row it names.
    QHash<QString, std::vector<int>> testsOfIndex;
    // An index may stand on several test rows, and an ID on several patient rows, so each key
    // keeps a list of rows.
    for (int row = 0; row < tests.RowCount(); ++row)
        testsOfIndex[tests.Value(row, index).AsText()].push_back(row);
    QHash<QString, std::vector<int>> patientsOfId;
    for (int row = 0; row < patients.RowCount(); ++row)
        patientsOfId[patients.Value(row, patientId).AsText()].push_back(row);
    struct TJoined
    {
        int Patient;
        int Exam;
        int Test;
    };
    std::vector<TJoined> joined;
    for (int exam = 0; exam < exams.RowCount(); ++exam) {
        const auto owners = patientsOfId.constFind(exams.Value(exam, examId).AsText());
        if (owners == patientsOfId.constEnd())
            continue;
        std::vector<int> examTests;
        for (const int column : testColumns) {
            const TJetValue& test = exams.Value(exam, column);
            if (test.IsNull())
                continue;
            // A test row is joined once per examination even if two columns name it, so its blow
            // is not doubled. An index without test rows gives an empty list.
            for (const int row : testsOfIndex.value(test.AsText()))
                if (std::find(examTests.begin(), examTests.end(), row) == examTests.end())
                    examTests.push_back(row);
        }
        // Each owner gets each test: two patient rows with the same ID and three tests give six
        // joined rows.
        for (const int patient : *owners)
            for (const int test : examTests)
                joined.push_back({patient, exam, test});
    }
    // Brings the rows of an ID together with the dates ascending. The sort must be stable: rows
    // equal in ID and date keep the order of the examinations and of their TEST columns, and the
    // blows are added in that order.
    std::stable_sort(joined.begin(), joined.end(), [&](const TJoined& a, const TJoined& b) {
        const int byId =
            CompareJetValues(patients.Value(a.Patient, patientId), patients.Value(b.Patient, patientId));
        if (byId != 0)
            return byId < 0;
        return CompareJetValues(exams.Value(a.Exam, examDate), exams.Value(b.Exam, examDate)) < 0;
    });

    TPatientPass pass(*this);
    TReadingGroup readings;
    for (const TJoined& row : joined) {
        TChosenPatient* patient = pass.At(Spida5PatientName(patients, row.Patient));
        if (!patient || !patient->Record)
            continue;
        const QString testIndex = tests.Value(row.Test, index).AsText();
        // Start answers a container only when this row begins a new reading, and only then is the
        // date-time set; on null the blow joins the reading already under way.
        if (TSpirometryReadingContainer* started = readings.Start(*patient, testIndex))
            started->SetDateTime(exams.Value(row.Exam, examDate).AsDateTime());
        std::vector<float> values;
        for (size_t i = 0; i < valueColumns.size(); ++i)
            values.push_back(float(NumberOrZero(tests, row.Test, valueColumns[i])) * Values[i].Scale);
        KeepBlowValues(values, types, readings.Current().Locked(), patient->Messages.get());
        const QString rowName = QStringLiteral("INDEX ") + testIndex;
        // The scales differ between the curves: an FVL pair 50, 100 becomes (5, 600) and a VTL
        // pair 600, 35 becomes (1, 3.5). Both calls set the same flag of the patient.
        readings.Current().Editable().AddBlow(tsNotSure, values, types,
            PointsCurve(tests, row.Test, QStringLiteral("FVL_COUNT"), QStringLiteral("FVL"), 0.1f, 6.0f,
                rowName, patient->DodgyGraphs),
            PointsCurve(tests, row.Test, QStringLiteral("VTL_COUNT"), QStringLiteral("VTL"), 0.0016666667f,
                0.1f, rowName, patient->DodgyGraphs));
    }
    // No further row follows the last reading, so the group is finished here.
    readings.Finish();
}

void TdmSpida5::Finish(TChosenPatient& patient)
{
    // The warning is given once here, however many points were dropped, and before the base class
    // finishes the patient.
    if (patient.DodgyGraphs)
        TellUser(patient.Messages.get(), DodgyGraphsWarning);
    TDatabaseConverter::Finish(patient);
}
