/*
 * Runs the conversion over one fixed pair of CSV files and checks the records handed over, their
 * order and the messages that go with them. The scripted choice is not passed to Convert; it
 * answers the patient question by being in scope, so it must be built before the call, and it
 * keeps the caption, title and names it was asked with. Records arrive in a list and are claimed
 * with TakeOwnership before a test reads them. Messages about the file as a whole stay on the
 * parent processor, and those about a patient go to that patient's child. The last two tests cover
 * the ways out that hand over nothing: a cancel and an unreadable file.
 */
#include "entry/MiniWrightDigital.h"

#include "entry/PatientChoice.h"
#include "foundation/core/DateTime.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/PlatformStringList.h"
#include "record/SpirometryReading.h"
#include "record/SpirometryRecord.h"

#include "tests/entry/ConverterFixture.h"
#include "tests/support/Fixtures.h"
#include "tests/support/RecordingUserMessages.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// mwd_Demographic.csv: Ann Smith (ID 7, female, 165 cm, born 14/02/1970),
// Bob Jones (ID 8, male, 175 cm), Cat Brown (ID 7 again, sex "M", height
// "tall"). mwd_Sessions.csv: ID 7 on 1 March 08:00 (3.15, 420) and 2 March
// 08:00 (3.20, 430), ID 8 on 1 March 08:30 (3.50, 500), ID 9, and ID 8 with
// FEV1 "abc".
const QString Demographic = FixturePath(QStringLiteral("entry/mwd_Demographic.csv"));
const QString Sessions = FixturePath(QStringLiteral("entry/mwd_Sessions.csv"));
// Expected word for word: the message quotes the whole line, although only its FEV1 "abc" does not
// read.
const QString InvalidLine = QStringLiteral("Invalid reading found: 8,01/03/2024,20:00,abc,480");

// Checks one reading by its place in the timeline. The index is not checked here, so assert the
// count before calling. Times are compared as milliseconds and values with float tolerance, since
// a value such as 3.15 has no exact binary form.
void ExpectReading(const TSpirometryRecordReadOnly& record, int index, TDateTime at, float pef, float fev1)
{
    const TSpirometryReadingReadOnly& reading = record.Timeline().getReadingReadOnly(index);
    EXPECT_EQ(DateTimeToMSecs(reading.DateTime()), DateTimeToMSecs(at));
    EXPECT_FLOAT_EQ(reading.getValue(ortPEF), pef);
    EXPECT_FLOAT_EQ(reading.getValue(ortFEV1), fev1);
}

TEST(MiniWrightDigital, ConvertsEveryPatientChosenInReverseOrderWithTheLineProblemsUnderTheirPatient)
{
    // The answer holds positions in the list of names shown: 0 is Ann, 1 is Bob and 2 is Cat.
    TScriptedChoice choice{.Answer = TChosenPatients{0, 1, 2}};
    THandedOver out;
    auto messages = std::make_shared<TRecordingUserMessages>();

    TfMiniWrightDigital().Convert(Demographic, Sessions, out.List, messages.get());
    out.TakeOwnership();

    EXPECT_EQ(choice.Caption, QStringLiteral("Convert from Mini Wright Digital"));
    EXPECT_EQ(choice.Title, QStringLiteral("Please choose the patients to open from this File"));
    EXPECT_EQ(choice.Names, QStringList({"Ann Smith", "Bob Jones", "Cat Brown"}));
    // ID 9 belongs to no patient, so there is no child to hold the message and it stays on the
    // parent.
    EXPECT_EQ(messages->Texts(), QStringList{QStringLiteral("Reading found for unknown patient with ID: 9")});
    // Lines that are passed over do not make the conversion fail: messages were given, yet no
    // child has the error status.
    EXPECT_FALSE(messages->anyChildHasStatus(QStringLiteral("error")));
    // One child per patient in the order of the hand-over: child j is record j's.
    ASSERT_EQ(messages->getChildProcessorCount(), 3);
    EXPECT_EQ(messages->Child(0).Title(), QStringLiteral("Cat Brown"));
    EXPECT_EQ(messages->Child(2).Title(), QStringLiteral("Ann Smith"));
    EXPECT_TRUE(messages->Child(0).Texts().isEmpty());
    EXPECT_EQ(messages->Child(1).Texts(), QStringList{InvalidLine});
    EXPECT_TRUE(messages->Child(2).Texts().isEmpty());

    // The records are fetched by index below, so a wrong count has to end the test here.
    ASSERT_EQ(out.List.Count(), 3);
    const TSpirometryRecordReadOnly& cat = out.Record(0);
    const TSpirometryRecordReadOnly& bob = out.Record(1);
    const TSpirometryRecordReadOnly& ann = out.Record(2);
    // The text in the list is the record's own description.
    EXPECT_EQ(out.List[2], ann.Description());
    EXPECT_EQ(cat.Demographic().PatientName(), QStringLiteral("Cat Brown"));
    EXPECT_EQ(bob.Demographic().PatientName(), QStringLiteral("Bob Jones"));

    // Both lines of ID 7 go to Ann, the first patient with it.
    EXPECT_EQ(ann.Demographic().ID(), QStringLiteral("7"));
    EXPECT_EQ(ann.Demographic().Sex(), tsFemale);
    // The file gives centimetres and the record holds metres: 165 becomes 1.65.
    EXPECT_FLOAT_EQ(ann.Demographic().Height(), 1.65f);
    EXPECT_EQ(ann.Demographic().DOB(), EncodeDate(1970, 2, 14));
    EXPECT_EQ(ann.Demographic().MeterType(), omMiniWrightDigital);
    // 14 February 1970 to 1 March 2024: 54 whole years.
    EXPECT_EQ(ann.Demographic().Age(), 54);
    EXPECT_GT(ann.Demographic().Predicted(), 0);
    ASSERT_EQ(ann.Timeline().Count(), 2);
    // The file has FEV1 before PEF (3.15, 420), while the helper takes PEF first.
    ExpectReading(ann, 0, EncodeDateTime(2024, 3, 1, 8, 0, 0, 0), 420, 3.15f);
    ExpectReading(ann, 1, EncodeDateTime(2024, 3, 2, 8, 0, 0, 0), 430, 3.20f);
    // A converted record counts as modified, and no update may be left open on it after the
    // hand-over.
    EXPECT_TRUE(ann.Modified());
    EXPECT_FALSE(ann.Updating());

    EXPECT_EQ(bob.Demographic().Sex(), tsMale);
    EXPECT_FLOAT_EQ(bob.Demographic().Height(), 1.75f);
    ASSERT_EQ(bob.Timeline().Count(), 1);
    ExpectReading(bob, 0, EncodeDateTime(2024, 3, 1, 8, 30, 0, 0), 500, 3.50f);

    // Cat's sex "M" and height "tall" do not read. They leave tsUnknown and 0 without a message,
    // as the empty child 0 shows above.
    EXPECT_EQ(cat.Demographic().Sex(), tsUnknown);
    EXPECT_EQ(cat.Demographic().Height(), 0);
    // A patient whose ID was taken by an earlier one is still handed over, just without readings.
    EXPECT_EQ(cat.Timeline().Count(), 0);
    EXPECT_TRUE(cat.Modified());
}

TEST(MiniWrightDigital, OnlyTheTickedPatientsAreHandedOverWithAChildEach)
{
    TScriptedChoice choice{.Answer = TChosenPatients{0, 2}};
    THandedOver out;
    auto messages = std::make_shared<TRecordingUserMessages>();

    // Kept in a variable, unlike in the other tests, because the names are asked of it after the
    // conversion.
    TfMiniWrightDigital converter;
    converter.Convert(Demographic, Sessions, out.List, messages.get());
    out.TakeOwnership();

    // The names keep the order of the file and leave out Bob, while the records below come in
    // reverse.
    EXPECT_EQ(converter.PatientNames(), QStringList({"Ann Smith", "Cat Brown"}));
    ASSERT_EQ(out.List.Count(), 2);
    EXPECT_EQ(out.Record(0).Demographic().PatientName(), QStringLiteral("Cat Brown"));
    EXPECT_EQ(out.Record(1).Demographic().PatientName(), QStringLiteral("Ann Smith"));
    // Bob's bad line is passed over with Bob.
    ASSERT_EQ(messages->getChildProcessorCount(), 2);
    EXPECT_TRUE(messages->Child(0).Texts().isEmpty());
    EXPECT_TRUE(messages->Child(1).Texts().isEmpty());
}

TEST(MiniWrightDigital, CancelHandsOverNothing)
{
    // A choice without an answer acts as Cancel.
    TScriptedChoice choice;
    THandedOver out;
    auto messages = std::make_shared<TRecordingUserMessages>();

    TfMiniWrightDigital().Convert(Demographic, Sessions, out.List, messages.get());

    // Nothing was handed over, so there is nothing to take ownership of.
    EXPECT_EQ(out.List.Count(), 0);
    EXPECT_EQ(messages->Texts(), QStringList{QStringLiteral("Cancelled by user")});
    EXPECT_TRUE(messages->hasStatus(QStringLiteral("error")));
    EXPECT_EQ(messages->getChildProcessorCount(), 0);
}

TEST(MiniWrightDigital, AnUnreadableSessionsFileIsReportedAndRaisedWithNothingHandedOver)
{
    TScriptedChoice choice{.Answer = TChosenPatients{0, 1, 2}};
    THandedOver out;
    auto messages = std::make_shared<TRecordingUserMessages>();
    // Only the sessions path is wrong; the demographic file can still be read.
    const QString missing = Sessions + QStringLiteral(".gone");

    // The caller gets the exception as well as the message checked below.
    EXPECT_THROW(TfMiniWrightDigital().Convert(Demographic, missing, out.List, messages.get()), EInOutError);

    EXPECT_EQ(out.List.Count(), 0);
    ASSERT_EQ(messages->Texts().size(), 1);
    // Only the start is compared; the reason after the colon is left open.
    EXPECT_TRUE(messages->Texts()[0].startsWith(
        QStringLiteral("Unexpected Error: Cannot read the file \"") + missing + QStringLiteral("\": ")))
        << messages->Texts()[0].toStdString();
    EXPECT_TRUE(messages->hasStatus(QStringLiteral("error")));
}

} // namespace
