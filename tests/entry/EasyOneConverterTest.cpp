#include "entry/EasyOneConverter.h"

#include "entry/JetTables.h"
#include "foundation/core/Exceptions.h"
#include "record/SpirometryBlow.h"
#include "record/SpirometryGraph.h"
#include "record/SpirometryReading.h"

#include "tests/entry/ConverterFixture.h"
#include "tests/support/RecordingUserMessages.h"
#include "tests/support/TempFolder.h"

#include <QtEndian>

#include <cmath>

#include <gtest/gtest.h>

namespace {

const TDateTime D = EncodeDate(2024, 3, 1);

TJetValue At(TDateTime day, int hour, int minute)
{
    return TJetDateTime{day + EncodeTime(hour, minute, 0, 0)};
}

// 16-bit little-endian samples, as EasyOne stores its curves.
QByteArray Samples(std::initializer_list<int16_t> samples)
{
    QByteArray bytes;
    for (const int16_t sample : samples) {
        char pair[2];
        qToLittleEndian(sample, pair);
        bytes.append(pair, 2);
    }
    return bytes;
}

// An EasyOne database of two patients.
//
// Ann Smith (female, white, 165 cm, 60 kg, born 14/02/1970): test 1/1 at
// 08:10 on D with PatientID "0715____1600" and AutoQCOn, test 1/2 at 09:00 on
// D with the same PatientID (QC grade 3: going to bed). Trials of 1/1: PEF
// -8.5 and FEV1 -3.2 accepted with a flow-volume curve of 100, -200, 50;
// -9.0 and -3.0 not accepted; -8.0 and -3.1 accepted; one of PrePost 1. Trial
// of 1/2: PEF -7.0.
//
// Bob Jones (male, Ethnic 7): test 2/1 at 06:00 on D with "____0730____",
// test 2/2 at 17:00 on D + 1 with "____14000400"; no trials.
struct TEasyOneDatabase
{
    TJetTable Tests{QStringLiteral("TestDescr"),
        {"Name", "BirthDate", "Height", "Weight", "Gender", "Smoker", "Ethnic", "Asthma", "Date", "PatientID",
            "AutoQCOn", "SerNr", "RecNum"}};
    TJetTable Trials{QStringLiteral("Trial"),
        {"SerNr", "RecNum", "Date", "PrePost", "PEF", "FEV1", "FEV6", "FVC", "FEF25", "FEF50", "FEF75",
            "FEF2575", "FEV3", "PIF", "Accept", "CuFVLen", "CurveFV", "CuVTLen", "CurveVT"}};
    TJetTable PrePost{QStringLiteral("PrePost"), {"RecNum", "SerNr", "QCGrade"}};

    TEasyOneDatabase()
    {
        const TJetValue annBorn = TJetDateTime{EncodeDate(1970, 2, 14)};
        const TJetValue bobBorn = TJetDateTime{EncodeDate(1980, 6, 1)};
        Tests.AddRow({"Bob Jones", bobBorn, 175, 80, 0, 1, 7, 0, At(D, 6, 0), "____0730____", false, 2, 1});
        Tests.AddRow({"Ann Smith", annBorn, 165, 60, 1, 0, 1, 0, At(D, 8, 10), "0715____1600", true, 1, 1});
        Tests.AddRow({"Ann Smith", annBorn, 165, 60, 1, 0, 1, 0, At(D, 9, 0), "0715____1600", false, 1, 2});
        Tests.AddRow(
            {"Bob Jones", bobBorn, 175, 80, 0, 1, 7, 0, At(D + 1, 17, 0), "____14000400", false, 2, 2});
        Trials.AddRow({1, 1, At(D, 8, 10), 0, -8.5, -3.2, -3.5, -3.8, -6.0, -4.0, -2.0, -3.0, -3.6, -5.0,
            true, 3, Samples({100, -200, 50}), 0, TJetValue()});
        Trials.AddRow(
            {1, 1, At(D, 8, 10), 0, -9.0, -3.0, -3.3, -3.6, -6.0, -4.0, -2.0, -3.0, -3.4, -5.0, false});
        Trials.AddRow(
            {1, 1, At(D, 8, 10), 0, -8.0, -3.1, -3.4, -3.7, -6.0, -4.0, -2.0, -3.0, -3.5, -5.0, true});
        Trials.AddRow(
            {1, 1, At(D, 8, 10), 1, -12.0, -4.0, -4.5, -4.8, -6.0, -4.0, -2.0, -3.0, -4.4, -5.0, true});
        Trials.AddRow(
            {1, 2, At(D, 9, 0), 0, -7.0, -2.9, -3.2, -3.5, -6.0, -4.0, -2.0, -3.0, -3.3, -5.0, true});
        PrePost.AddRow({2, 1, 3});
        PrePost.AddRow({1, 1, 5});
    }

    TMemoryJetDatabase Database() const
    {
        TMemoryJetDatabase database(QStringLiteral("easyone.mdb"));
        database.AddTable(Tests);
        database.AddTable(Trials);
        database.AddTable(PrePost);
        return database;
    }
};

// Bob's events: the start at 07:30 lies on the day before the 06:00 test
// (no wake within a day before it); the end at 04:00 after a 14:00 start
// becomes 16:00.
const std::vector<TItemAt> BobsEvents = {
    ItemAt(oeStartWork, D - 1 + EncodeTime(7, 30, 0, 0)),
    ItemAt(oeStartWork, D + 1 + EncodeTime(14, 0, 0, 0)),
    ItemAt(oeEndWork, D + 1 + EncodeTime(16, 0, 0, 0)),
};

TEST(EasyOneConverter, ConvertsEveryChosenPatientWithEventsReadingsAndCurves)
{
    TScriptedChoice choice{.Answer = TChosenPatients{0, 1}};
    THandedOver out;
    auto messages = std::make_shared<TRecordingUserMessages>();

    TdmNIOSH converter;
    converter.Convert(TEasyOneDatabase().Database(), messages.get(), out.List);
    out.TakeOwnership();

    EXPECT_EQ(choice.Caption, QStringLiteral("EasyOne database conversion"));
    EXPECT_EQ(choice.Title, QStringLiteral("Please choose the patients to open from this database"));
    EXPECT_EQ(choice.Names, QStringList({"Ann Smith", "Bob Jones"}));
    ASSERT_EQ(messages->getChildProcessorCount(), 2);
    EXPECT_EQ(messages->Child(0).Title(), QStringLiteral("Ann Smith"));
    ASSERT_EQ(out.List.Count(), 2);
    const TSpirometryRecordReadOnly& ann = out.Record(0);
    const TSpirometryRecordReadOnly& bob = out.Record(1);
    EXPECT_EQ(out.List[0], ann.Description());
    EXPECT_TRUE(ann.Modified());
    EXPECT_FALSE(ann.Updating());

    const TDemographicReadOnly& header = ann.Demographic();
    EXPECT_EQ(header.FirstName(), QStringLiteral("Ann"));
    EXPECT_EQ(header.FamilyName(), QStringLiteral("Smith"));
    EXPECT_EQ(header.MeterType(), omEasyOne);
    EXPECT_EQ(header.DOB(), EncodeDate(1970, 2, 14));
    EXPECT_FLOAT_EQ(header.Height(), 1.65f);
    EXPECT_FLOAT_EQ(ann.VHeader().Weight(), 60);
    EXPECT_EQ(header.Sex(), tsFemale);
    EXPECT_EQ(header.Race(), orWhite);
    EXPECT_FALSE(ann.VHeader().Smoker());
    // 14 February 1970 to the first item, 29 February 2024: 54 years.
    EXPECT_EQ(header.Age(), 54);
    EXPECT_GT(header.Predicted(), 0);

    // The wake at 07:15 on D and the end of work at 16:00 on the day before
    // (later than the test, with no start of work within a day); the second
    // test of D adds none; its QC grade 3 makes a going to bed.
    EXPECT_EQ(Events(ann),
        std::vector<TItemAt>({ItemAt(oeEndWork, D - 1 + EncodeTime(16, 0, 0, 0)),
            ItemAt(oeWakeUp, D + EncodeTime(7, 15, 0, 0)), ItemAt(oeGoToBed, D + EncodeTime(9, 0, 0, 0))}));

    const std::vector<const TSpirometryReadingReadOnly*> readings = Readings(ann);
    ASSERT_EQ(readings.size(), 2u);
    const TSpirometryReadingReadOnly& first = *readings[0];
    EXPECT_EQ(DateTimeToMSecs(first.DateTime()), DateTimeToMSecs(D + EncodeTime(8, 10, 0, 0)));
    EXPECT_EQ(first.Status(), rcsNotOK);
    ASSERT_EQ(first.Blows().Count(), 3);
    // The best of the accepted blows: 8.5 L/s is 510 L/min; the refused 9.0 does not count.
    EXPECT_FLOAT_EQ(first.getValue(ortPEF), 510);
    EXPECT_FLOAT_EQ(first.getValue(ortFEV1), 3.2f);
    const TSpirometryBlowReadOnly& blow = first.Blows().getReadOnly(0);
    EXPECT_EQ(blow.Good(), tsYes);
    EXPECT_EQ(first.Blows().getReadOnly(1).Good(), tsNo);
    EXPECT_FLOAT_EQ(blow.getValue(ortPEF), 510);
    EXPECT_FLOAT_EQ(blow.getValue(ortFEV1), 3.2f);
    EXPECT_FLOAT_EQ(blow.getValue(ortFEF25), 360);
    ASSERT_NE(blow.FVLoop(), nullptr);
    EXPECT_EQ(blow.VTGraph(), nullptr);
    const TSpirometryGraphReadOnly& curve = *blow.FVLoop();
    ASSERT_EQ(curve.NumDataPoints(), 3);
    const float expected[][2] = {{0, -60}, {0.03f, 120}, {0.06f, -30}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(curve.getDataPointX(i), expected[i][0]);
        EXPECT_FLOAT_EQ(curve.getDataPointY(i), expected[i][1]);
    }
    const TSpirometryReadingReadOnly& second = *readings[1];
    EXPECT_EQ(second.Status(), rcsOK);
    EXPECT_FLOAT_EQ(second.getValue(ortPEF), 420);

    // No trials: demographics and events only.
    EXPECT_TRUE(Readings(bob).empty());
    EXPECT_EQ(bob.Demographic().Sex(), tsMale);
    EXPECT_EQ(bob.Demographic().Race(), orUnknown);
    EXPECT_TRUE(bob.VHeader().Smoker());
    EXPECT_EQ(Events(bob), BobsEvents);
}

TEST(EasyOneConverter, APatientsEventsDoNotDependOnWhetherAnotherIsChosen)
{
    TScriptedChoice choice{.Answer = TChosenPatients{1}};
    THandedOver out;
    auto messages = std::make_shared<TRecordingUserMessages>();

    TdmNIOSH().Convert(TEasyOneDatabase().Database(), messages.get(), out.List);
    out.TakeOwnership();

    ASSERT_EQ(out.List.Count(), 1);
    EXPECT_EQ(out.Record(0).Demographic().PatientName(), QStringLiteral("Bob Jones"));
    EXPECT_EQ(Events(out.Record(0)), BobsEvents);
}

TEST(EasyOneConverter, CancelHandsOverNothing)
{
    TScriptedChoice choice;
    THandedOver out;
    auto messages = std::make_shared<TRecordingUserMessages>();

    TdmNIOSH().Convert(TEasyOneDatabase().Database(), messages.get(), out.List);

    EXPECT_EQ(out.List.Count(), 0);
    EXPECT_EQ(messages->Texts(), QStringList{QStringLiteral("Cancelled by user")});
    EXPECT_TRUE(messages->hasStatus(QStringLiteral("error")));
}

TEST(EasyOneConverter, BadDataRaisesNamingWhereAndHandsOverNothing)
{
    TScriptedChoice choice{.Answer = TChosenPatients{0, 1}};
    auto messages = std::make_shared<TRecordingUserMessages>();
    const auto failure = [&](const TMemoryJetDatabase& database) -> QString {
        THandedOver out;
        try {
            TdmNIOSH().Convert(database, messages.get(), out.List);
        } catch (const Exception& error) {
            EXPECT_EQ(out.List.Count(), 0);
            return error.Message();
        }
        return QStringLiteral("nothing raised");
    };

    TMemoryJetDatabase noTests(QStringLiteral("trials.mdb"));
    noTests.AddTable(TEasyOneDatabase().Trials);
    EXPECT_EQ(failure(noTests), QStringLiteral("Table \"TestDescr\" not found in \"trials.mdb\""));

    // Three samples need six bytes.
    TEasyOneDatabase shortCurve;
    shortCurve.Trials.AddRow({1, 2, At(D, 9, 0), 0, -7.0, -2.9, -3.2, -3.5, -6.0, -4.0, -2.0, -3.0, -3.3,
        -5.0, true, 0, TJetValue(), 3, Samples({1, 2})});
    EXPECT_EQ(failure(shortCurve.Database()),
        QStringLiteral(
            "Table \"Trial\", row SerNr 1 RecNum 2, column \"CurveVT\": 3 samples expected, 4 bytes found"));

    // A trial dated where no record can hold a date (a record holding it could not be saved).
    for (const double days : {std::nan(""), 1e300, 2958466.0}) {
        TEasyOneDatabase farDate;
        farDate.Trials = TJetTable(farDate.Trials.Name(), farDate.Trials.Columns());
        farDate.Trials.AddRow({1, 2, TJetValue(TJetDateTime{days}), 0, -7.0, -2.9});
        EXPECT_EQ(
            failure(farDate.Database()), QStringLiteral("The value is not a date of the years 1 to 9999."))
            << days;
    }
}

} // namespace

// Numbers beyond what the record's 32-bit fields and readings hold: the
// height and weight keep their defaults and a blow value is 0, each
// reported in the patient's messages; the record saves as KXF and reads back.
TEST(EasyOneConverter, ValuesBeyondTheRecordsFieldsAreReportedAndTheRecordSaves)
{
    TEasyOneDatabase db;
    db.Tests = TJetTable(db.Tests.Name(), db.Tests.Columns());
    db.Tests.AddRow(
        {"Ann Smith", TJetValue(), 1e41, 1e41, 1, 0, 1, 0, At(D, 8, 10), "____________", false, 1, 1});
    db.Trials = TJetTable(db.Trials.Name(), db.Trials.Columns());
    db.Trials.AddRow(
        {1, 1, At(D, 8, 10), 0, -1e39, -3.2, -3.5, -3.8, -6.0, -4.0, -2.0, -3.0, -3.6, -5.0, true});
    TScriptedChoice choice{.Answer = TChosenPatients{0}};
    THandedOver out;
    auto messages = std::make_shared<TRecordingUserMessages>();
    TdmNIOSH().Convert(db.Database(), messages.get(), out.List);
    out.TakeOwnership();

    ASSERT_EQ(out.List.Count(), 1);
    ASSERT_EQ(messages->getChildProcessorCount(), 1);
    EXPECT_EQ(messages->Child(0).Texts(),
        QStringList({"The value of height is out of range and was not read.",
            "The value of weight is out of range and was not read.",
            "Readings over 2147483647are not allowed: the PEF value of blow 0 of the reading at 01/03/2024 "
            "08:10 is left at 0"}));
    const TSpirometryRecordReadOnly& ann = out.Record(0);
    EXPECT_EQ(ann.Demographic().Height(), 0.0f);
    ASSERT_EQ(ann.Timeline().Count(), 1);
    EXPECT_EQ(ann.Timeline().getReadingReadOnly(0).getValue(ortPEF), 0.0f);
    EXPECT_FLOAT_EQ(ann.Timeline().getReadingReadOnly(0).getValue(ortFEV1), 3.2f);

    TempFolder folder;
    TSpirometryRecord& editable = out.Owned.at(0)->Editable();
    editable.SetFilename(folder.File(QStringLiteral("ann.kxf")));
    out.Owned.at(0)->Saveable().SaveToXMLNoOverwriteCheck();
    TSpirometryRecordContainer back;
    back.Editable().SetFilename(folder.File(QStringLiteral("ann.kxf")));
    back.Editable().ReadFromKXF(nullptr);
    EXPECT_TRUE(
        back.Locked().Timeline().getSpirometryReadOnly(0).EqualTo(ann.Timeline().getSpirometryReadOnly(0)));
}

// A height that fits the record's 32-bit field, but whose predicted PEF
// would not (about 368 l/min per metre for a man: from about 9.24E35 m on
// it is infinite): refused as a height beyond the field is, so the record
// gets no predicted value that no file can hold, and saves.
TEST(EasyOneConverter, AHeightGivingInfinitePredictedValuesIsRefusedAndTheRecordSaves)
{
    TEasyOneDatabase db;
    db.Tests = TJetTable(db.Tests.Name(), db.Tests.Columns());
    db.Tests.AddRow({"Ann Smith", TJetValue(TJetDateTime{EncodeDate(1970, 2, 14)}), 1e38, 60, 0, 0, 1, 0,
        At(D, 8, 10), "____________", false, 1, 1});
    db.Trials = TJetTable(db.Trials.Name(), db.Trials.Columns());
    db.Trials.AddRow({1, 1, At(D, 8, 10), 0, -8.5, -3.2});
    TScriptedChoice choice{.Answer = TChosenPatients{0}};
    THandedOver out;
    auto messages = std::make_shared<TRecordingUserMessages>();
    TdmNIOSH().Convert(db.Database(), messages.get(), out.List);
    out.TakeOwnership();

    ASSERT_EQ(out.List.Count(), 1);
    ASSERT_EQ(messages->getChildProcessorCount(), 1);
    EXPECT_EQ(messages->Child(0).Title(), QStringLiteral("Ann Smith"));
    EXPECT_EQ(
        messages->Child(0).Texts(), QStringList({"The value of height is out of range and was not read."}));
    const TSpirometryRecordReadOnly& ann = out.Record(0);
    EXPECT_EQ(ann.Demographic().Height(), 0.0f);
    EXPECT_EQ(ann.Demographic().getPredicteds(ortPEF), 0.0f);

    TempFolder folder;
    out.Owned.at(0)->Editable().SetFilename(folder.File(QStringLiteral("ann.kxf")));
    out.Owned.at(0)->Saveable().SaveToXMLNoOverwriteCheck();
    TSpirometryRecordContainer back;
    back.Editable().SetFilename(folder.File(QStringLiteral("ann.kxf")));
    back.Editable().ReadFromKXF(nullptr);
    EXPECT_EQ(back.Locked().Timeline().Count(), 1);
}

// A test dated where no record file can hold a date (31 December 1899 is day
// 1): its marker is left out and reported, instead of being lost when the
// record is saved and opened again.
TEST(EasyOneConverter, AMarkerBefore1900IsReportedAndLeftOut)
{
    TEasyOneDatabase db;
    db.Tests = TJetTable(db.Tests.Name(), db.Tests.Columns());
    db.Tests.AddRow(
        {"Ann Smith", TJetValue(), 165, 60, 1, 0, 1, 0, At(1, 8, 10), "0715________", false, 1, 1});
    db.Tests.AddRow(
        {"Ann Smith", TJetValue(), 165, 60, 1, 0, 1, 0, At(D, 8, 10), "0715________", false, 1, 2});
    db.Trials = TJetTable(db.Trials.Name(), db.Trials.Columns());
    db.PrePost = TJetTable(db.PrePost.Name(), db.PrePost.Columns());
    TScriptedChoice choice{.Answer = TChosenPatients{0}};
    THandedOver out;
    auto messages = std::make_shared<TRecordingUserMessages>();
    TdmNIOSH().Convert(db.Database(), messages.get(), out.List);
    out.TakeOwnership();

    ASSERT_EQ(out.List.Count(), 1);
    ASSERT_EQ(messages->getChildProcessorCount(), 1);
    EXPECT_EQ(messages->Child(0).Texts(),
        QStringList({"A \"Wake Up\" marker outside the years 1900 to 9999 was not converted."}));
    const TSpirometryListReadOnly& timeline = out.Record(0).Timeline();
    ASSERT_EQ(timeline.Count(), 1);
    EXPECT_EQ(timeline.getSpirometryReadOnly(0).DateTime(), D + EncodeTime(7, 15, 0, 0));
}
