/*
 * Checks the conversion of a Spida5 database into spirometry records, using three small tables
 * held in memory. TSpida5Database fills the tables, Database() makes them into the database that
 * TdmSpida5 converts, and a scripted choice answers in place of the user who picks patients. One
 * test follows two chosen patients through to their details, readings and curves; the other spoils
 * the tables first and expects an exception and an empty record list. The choice object is not
 * passed to Convert, so it has to be alive while Convert runs.
 */
#include "entry/Spida5Converter.h"

#include "entry/JetTables.h"
#include "foundation/core/Exceptions.h"
#include "record/SpirometryBlow.h"
#include "record/SpirometryGraph.h"
#include "record/SpirometryReading.h"

#include "tests/entry/ConverterFixture.h"
#include "tests/support/RecordingUserMessages.h"

#include <gtest/gtest.h>

namespace {

const TDateTime D = EncodeDate(2024, 3, 1);
// Compared as a whole with the message told, so a change to the converter's wording has to be made
// here too.
const QString DodgyGraphs =
    QStringLiteral("Invalid graph data found. Some graphs will be missing some data points. This is a Spida5 "
                   "problem with high "
                   "peak flow readings. This problem only affects the graphs and not the readings.");

// A TDateTime counts days, with the time of day as the fraction, so the hour is simply added to
// the day.
TJetValue At(TDateTime day, int hour)
{
    return TJetDateTime{day + EncodeTime(hour, 0, 0, 0)};
}

// Ann Smith born 14/02/1970 twice (IDs 1 and 2, one patient), Bob Jones
// (ID 3). Examinations: ID 1 at 08:00 on D (test 10, whose flow-volume text
// has a negative point), ID 2 at 08:00 on D + 1 (test 12), ID 3 at 09:00 on D
// (test 13).
struct TSpida5Database
{
    TJetTable Patients{QStringLiteral("PATIENT_DETAILS"),
        {"id", "first_name", "last_name", "dob", "medication", "height", "sex", "weight", "race", "smoker",
            "occupation"}};
    TJetTable Exams{QStringLiteral("EXAM_RESULTS"), ExamColumns()};
    TJetTable Tests{QStringLiteral("TEST_RESULTS"),
        {"INDEX", "FEV1", "FEV3", "FEV6", "FVC", "PEF", "FEF25", "FEF50", "FEF75", "FEF25-75", "PIF",
            "FVL_COUNT", "FVL", "VTL_COUNT", "VTL"}};

    // Gives ID, DATE and TEST1 to TEST30, 32 names in all. It is static because the initializer of
    // Exams calls it before the constructor body runs.
    static QStringList ExamColumns()
    {
        QStringList columns{"ID", "DATE"};
        for (int n = 1; n <= 30; ++n)
            columns << QStringLiteral("TEST") + QString::number(n);
        return columns;
    }

    TSpida5Database()
    {
        const TJetValue annBorn = TJetDateTime{EncodeDate(1970, 2, 14)};
        // Ann's two rows differ in height, weight, medication and occupation, so the test can tell
        // which row supplied the details. Bob's row has null values where Ann's second row has
        // empty texts.
        Patients.AddRow({1, "Ann", "Smith", annBorn, "Salbutamol", 165, 1, 6000, 0, 0, "Baker"});
        Patients.AddRow({2, "Ann", "Smith", annBorn, "", 160, 1, 7000, 0, 0, ""});
        Patients.AddRow({3, "Bob", "Jones", TJetDateTime{EncodeDate(1980, 6, 1)}, TJetValue(), 175, 0, 8000,
            9, 1, TJetValue()});
        // Each examination fills TEST1 alone; TEST2 to TEST30 get no value.
        Exams.AddRow({1, At(D, 8), 10});
        Exams.AddRow({2, At(D + 1, 8), 12});
        Exams.AddRow({3, At(D, 9), 13});
        // A count is in pairs, so FVL_COUNT 3 goes with six numbers. The three rows separate their
        // numbers by commas, a line end and a blank, and give an absent curve as an empty text or
        // as null, each with count 0.
        Tests.AddRow(
            {10, 320, 350, 360, 380, 700, 600, 400, 200, 300, 500, 3, "10,5,20,-3,30,7", 1, "60\r\n10"});
        Tests.AddRow({12, 310, 340, 350, 370, 650, 600, 400, 200, 300, 500, 0, "", 0, ""});
        Tests.AddRow({13, 400, 430, 440, 460, 800, 600, 400, 200, 300, 500, 1, "5 4", 0, TJetValue()});
    }

    // Builds a new database from the tables as they stand at the call, so rows added to spoil a
    // case must go in before it.
    TMemoryJetDatabase Database() const
    {
        TMemoryJetDatabase database(QStringLiteral("spida.mdb"));
        database.AddTable(Patients);
        database.AddTable(Exams);
        database.AddTable(Tests);
        return database;
    }
};

TEST(Spida5Converter, ConvertsEveryChosenPatientWithCurvesAndTheInvalidPointWarning)
{
    // The answer holds positions in the list of names offered, not patient IDs.
    TScriptedChoice choice{.Answer = TChosenPatients{0, 1}};
    THandedOver out;
    auto messages = std::make_shared<TRecordingUserMessages>();

    TdmSpida5().Convert(TSpida5Database().Database(), messages.get(), out.List);
    out.TakeOwnership();

    EXPECT_EQ(choice.Caption, QStringLiteral("Spida 5 database conversion"));
    // Bob is offered first although his row is the last in the table, which is why he becomes
    // record 0 and Ann record 1.
    EXPECT_EQ(choice.Names, QStringList({"Jones, Bob, 01/06/1980", "Smith, Ann, 14/02/1970"}));
    // Each chosen patient has a child message store, in the order of the records. The warning
    // belongs to child 1 alone, since the negative point is in Ann's test 10.
    ASSERT_EQ(messages->getChildProcessorCount(), 2);
    EXPECT_TRUE(messages->Child(0).Texts().isEmpty());
    EXPECT_EQ(messages->Child(1).Texts(), QStringList{DodgyGraphs});
    ASSERT_EQ(out.List.Count(), 2);
    const TSpirometryRecordReadOnly& bob = out.Record(0);
    const TSpirometryRecordReadOnly& ann = out.Record(1);
    EXPECT_TRUE(ann.Modified());

    // The first row of the name gives the details.
    const TDemographicReadOnly& header = ann.Demographic();
    EXPECT_EQ(header.FirstName(), QStringLiteral("Ann"));
    EXPECT_EQ(header.FamilyName(), QStringLiteral("Smith"));
    EXPECT_EQ(header.ID(), QStringLiteral("1"));
    EXPECT_EQ(header.Jobs().CommaText(), QStringLiteral("Baker"));
    EXPECT_EQ(header.Treatments().CommaText(), QStringLiteral("Salbutamol"));
    EXPECT_EQ(header.MeterType(), omSpida5);
    // The table holds 165 for 1.65 and, for the weight below, 6000 for 60: both are divided by
    // 100.
    EXPECT_FLOAT_EQ(header.Height(), 1.65f);
    EXPECT_FLOAT_EQ(ann.VHeader().Weight(), 60);
    EXPECT_EQ(header.Sex(), tsFemale);
    EXPECT_EQ(header.Race(), orWhite);
    EXPECT_EQ(ann.VHeader().ConvertedFromFilename(), QStringLiteral("spida.mdb"));
    // Born on 14 February 1970, Ann has had her 54th birthday by the examinations of March 2024.
    // Counted from the day the test runs, the age would change with the years.
    EXPECT_EQ(header.Age(), 54);

    // Both IDs' examinations are Ann's.
    const std::vector<const TSpirometryReadingReadOnly*> readings = Readings(ann);
    ASSERT_EQ(readings.size(), 2u);
    // Compared in whole milliseconds, because sums of days and day fractions are floating point
    // and may differ in their last bits.
    EXPECT_EQ(DateTimeToMSecs(readings[0]->DateTime()), DateTimeToMSecs(D + EncodeTime(8, 0, 0, 0)));
    EXPECT_EQ(DateTimeToMSecs(readings[1]->DateTime()), DateTimeToMSecs(D + 1 + EncodeTime(8, 0, 0, 0)));
    // 700 / 100 L/s is 420 L/min; 320 / 100 litres.
    EXPECT_FLOAT_EQ(readings[0]->getValue(ortPEF), 420);
    EXPECT_FLOAT_EQ(readings[0]->getValue(ortFEV1), 3.2f);
    const TSpirometryBlowReadOnly& blow = readings[0]->Blows().getReadOnly(0);
    EXPECT_EQ(blow.Good(), tsNotSure);
    // 300 / 100 * 60 = 180, the same scaling as for PEF.
    EXPECT_FLOAT_EQ(blow.getValue(ortFEF2575), 180);
    // (10, 5) and (30, 7) after (0, 0); (20, -3) dropped.
    const TSpirometryGraphReadOnly& flow = *blow.FVLoop();
    ASSERT_EQ(flow.NumDataPoints(), 3);
    // Both numbers of a pair are divided by 10, and the flow is then multiplied by 60: (10, 5)
    // gives 1 and 0.5 * 60 = 30, (30, 7) gives 3 and 42.
    const float points[][2] = {{0, 0}, {1, 30}, {3, 42}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(flow.getDataPointX(i), points[i][0]);
        EXPECT_FLOAT_EQ(flow.getDataPointY(i), points[i][1]);
    }
    const TSpirometryGraphReadOnly& volume = *blow.VTGraph();
    // VTL_COUNT is 1, yet there are two points: as in the flow curve, one is put ahead of those in
    // the table. The pair 60, 10 becomes 0.1 and 1.
    ASSERT_EQ(volume.NumDataPoints(), 2);
    EXPECT_NEAR(volume.getDataPointX(1), 0.1, 1e-6);
    EXPECT_FLOAT_EQ(volume.getDataPointY(1), 1);

    EXPECT_EQ(bob.Demographic().Sex(), tsMale);
    EXPECT_EQ(bob.Demographic().Race(), orUnknown);
    EXPECT_TRUE(bob.VHeader().Smoker());
    EXPECT_EQ(bob.Demographic().Jobs().Count(), 0);
    ASSERT_EQ(Readings(bob).size(), 1u);
    EXPECT_FLOAT_EQ(Readings(bob)[0]->getValue(ortPEF), 480);
}

TEST(Spida5Converter, FailuresRaiseWithNothingHandedOver)
{
    TScriptedChoice choice{.Answer = TChosenPatients{0, 1}};
    struct TCase
    {
        const char* Name;
        // Changes a freshly built database, so no case sees the rows of another.
        std::function<void(TSpida5Database&)> Spoil;
        QString Raised;
        // Texts expected in the top message store itself; an empty list means the exception is the
        // sole report there.
        QStringList Told;
    };
    const QString tall = QStringLiteral("'tall' is not a valid floating point value");
    const TCase cases[] = {
        {"details that do not read",
            [](TSpida5Database& db) {
                db.Patients.AddRow({4, "Cat", "Brown", TJetValue(), "", "tall"});
            },
            tall,
            {QStringLiteral("Could not read demographic information from this Spida 5 database file: ")
                + tall}},
        {"a curve text short of its pairs",
            [](TSpida5Database& db) {
                // This row repeats INDEX 13, which Bob's examination refers to. The expected error
                // can come from this row alone, as the first row 13 has a count of 1 with two
                // numbers.
                db.Tests.AddRow(
                    {13, 400, 430, 440, 460, 800, 600, 400, 200, 300, 500, 2, "1,2,3", 0, TJetValue()});
            },
            QStringLiteral(
                "Table \"TEST_RESULTS\", row INDEX 13, column \"FVL\": 2 pairs expected, 3 numbers found"),
            {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TSpida5Database database;
        c.Spoil(database);
        THandedOver out;
        auto messages = std::make_shared<TRecordingUserMessages>();
        try {
            TdmSpida5().Convert(database.Database(), messages.get(), out.List);
            // Records the failure without leaving the test, so the checks below and the remaining
            // cases still run.
            ADD_FAILURE() << "nothing raised";
        } catch (const Exception& error) {
            EXPECT_EQ(error.Message(), c.Raised);
        }
        EXPECT_EQ(out.List.Count(), 0);
        EXPECT_EQ(messages->Texts(), c.Told);
    }
}

} // namespace
