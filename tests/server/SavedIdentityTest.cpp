// What a save and a reopening through the fake record server do to the
// patient's identity: the height comes back although the server keeps none,
// ids the server should not have given fail the save, and a save without the
// local-backup pass phrase writes no backup.

#include "foundation/core/DateTime.h"
#include "foundation/core/SecretStore.h"
#include "record/SpirometryRecord.h"
#include "server/InternetPersonalDetailsList.h"
#include "server/PersonalDetailsFiles.h"
#include "server/RecordRequests.h"
#include "tests/server/RequestFixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

const QString SaveMethod = QStringLiteral("SaveSerialSpirometryRecordUnEncrypted");
const QString FailedToSave = QStringLiteral("Failed to save record");

const QString BackupWritten = QStringLiteral(
    "A backup of the record has been created on your computer and can be saved next time you can connect to "
    "the Tarvo Server. If anyone else opens this file in the meantime they will not be able to see your "
    "changes. Any changes that others make will be overwritten when you save it. Please communicate this to "
    "any colleagues that have access to the file");

// A record of the server without identity, as it comes back.
const QByteArray ServerRecord = R"(<?xml version="1.0" encoding="UTF-8"?>
<serialspirometryrecords>
  <serialspirometryrecord>
    <version>2</version>
    <demographic><workplace>C07C35714963668A8EC1B8784F83D143</workplace></demographic>
    <timeline>
      <reading><datetime>2024-03-01T07:00:00.000Z</datetime><values><pef>410</pef></values></reading>
    </timeline>
  </serialspirometryrecord>
</serialspirometryrecords>
)";

// The reply to a save. With result true the client still checks the two ids before it takes them;
// with result false the save has failed and the ids do not count.
FakeReply Saved(bool result, int32_t recordId, int32_t patientId, const QByteArray& text = {})
{
    return FakeReply::Values({"Result", "messageforuser", "replacedrecordid", "replacedinternetpatientid"},
        {FakeValue::Bool(result), Says(text), FakeValue::Int(recordId), FakeValue::Int(patientId)});
}

// A modified record of Ann Smithers, male for the predicted values, aged 53 and 1.70 m tall.
void FillRecord(TSpirometryRecordContainer& container, int32_t recordId, int32_t patientId)
{
    // Ids of -1 stand for a record and a patient the server has not numbered yet.
    TSpirometryRecord& record = container.Editable();
    TDemographic& header = record.Demographic();
    header.SetID(QStringLiteral("A123"));
    header.SetFirstName(QStringLiteral("Ann"));
    header.SetFamilyName(QStringLiteral("Smithers"));
    header.SetDOB(EncodeDate(1970, 5, 17));
    header.SetAge(53);
    header.SetSex(tsMale);
    header.SetHeight(1.70f);
    // Comes after sex, age and height, from which the predicted values are worked out.
    header.CalculatePredicteds();
    header.SetWorkplace(QStringLiteral("Bakery"));
    header.SetInternetRecordID(recordId);
    header.SetInternetPatientID(patientId);
    header.SetInInternetDatabase(true);
    record.AddReading(EncodeDateTime(2024, 3, 1, 7, 0, 0, 0), {410}, {ortPEF});
    record.SetModified(true);
}

// The heights the personal-details file keeps for the record and its patient.
std::pair<float, float> FileHeights(int32_t recordId)
{
    // Gives {-1, -1} when the file does not load or has no entry for the record. No test expects
    // that pair, so the comparison fails instead of reading an entry that is not there.
    const auto entries = LoadPersonalDetailsRecords(nullptr);
    if (!entries || entries->indexOfInternetRecordId(recordId) < 0)
        return {-1, -1};
    const TInternetPersonalDetails& entry = *entries->getByIndex(entries->indexOfInternetRecordId(recordId));
    return {entry.RecordHeight, entry.PatientHeight};
}

// ARTP/BTS 1994 for a man: (6.14 h - 0.043 age + 0.15) l/s; at 1.70 m and 53
// years 8.309 l/s, 498.54 l/min.
constexpr float PredictedPefAt170 = 498.54f;

} // namespace

// One record goes through four steps: a first save, a reopening from the bytes that save sent, a
// second save, and a save with the height set to 0. After each save the file must hold 1.70 for
// the record and the patient.
TEST(SavedIdentity, TheHeightSurvivesATripThroughTheServerAndAHeightOfZeroNeverOverwritesIt)
{
    RequestFixture f;
    TSpirometryRecordContainer record;
    FillRecord(record, -1, -1);
    ASSERT_NEAR(record.Locked().Demographic().getPredicteds(ortPEF), PredictedPefAt170, 0.01);
    f.Server.Server.Script(SaveMethod, Saved(true, 77, 318));
    ASSERT_TRUE(f.Run(std::make_shared<TCallSaveSpirometryRecordWithLocalBackup>(record)));
    // Compared exactly: the file has to give back the very float that was saved.
    EXPECT_EQ(FileHeights(77), std::make_pair(1.70f, 1.70f));

    // Opened again from what the server was sent, with the identity the file keeps.
    f.Server.Server.Script(QStringLiteral("getspirometryrecord"),
        FakeReply::Values({"Result", "kxf", "messageforuser"},
            {FakeValue::Bool(true),
                FakeValue::Bin(f.Server.Server.Requests().at(0).BinaryParam(QStringLiteral("kxf"))),
                Says("")}));
    const auto entries = LoadPersonalDetailsRecords(nullptr);
    ASSERT_TRUE(entries);
    // The first save made one entry, and the reopening takes its identity and heights from it.
    ASSERT_EQ(entries->Count(), 1);
    TSpirometryRecordContainer reopened;
    ASSERT_TRUE(f.Run(std::make_shared<TCallOpenSpirometryRecord>(*entries->getByIndex(0), reopened)));
    const TDemographicReadOnly& header = reopened.Locked().Demographic();
    // The height comes from the file's entry, and the predicted values, which need it, must be
    // right again too.
    EXPECT_FLOAT_EQ(header.Height(), 1.70f);
    EXPECT_NEAR(header.getPredicteds(ortPEF), PredictedPefAt170, 0.01);
    // Putting the identity and the height back must not count as a change to the record.
    EXPECT_FALSE(reopened.Locked().Modified());

    // The same ids as the record now has; a resave answered with another record id would be
    // refused.
    f.Server.Server.Script(SaveMethod, Saved(true, 77, 318));
    reopened.Editable().SetModified(true);
    ASSERT_TRUE(f.Run(std::make_shared<TCallSaveSpirometryRecordWithLocalBackup>(reopened)));
    EXPECT_EQ(FileHeights(77), std::make_pair(1.70f, 1.70f));

    // A record that shows no height, as one reopened before heights came back.
    reopened.Editable().Demographic().SetHeight(0);
    reopened.Editable().SetModified(true);
    ASSERT_TRUE(f.Run(std::make_shared<TCallSaveSpirometryRecordWithLocalBackup>(reopened)));
    // A height of 0 means none is known, so both heights in the file stay at 1.70.
    EXPECT_EQ(FileHeights(77), std::make_pair(1.70f, 1.70f));
}

// One case: the two heights in the personal details, in metres with 0 for none, and the height the
// opened record must show. The name becomes part of the test's name, so it has to be unique and
// free of spaces.
struct OpenedHeightCase
{
    const char* name;
    float recordHeight;
    float patientHeight;
    float shown;
};

class OpenedHeight : public ::testing::TestWithParam<OpenedHeightCase>
{ };

// The record's own height is tried first, then the patient's, and a height that is 0 or too large
// is passed over. By the formula above, 1e36 m gives about 6.14 x 60 x 1e36 = 3.68e38 l/min,
// beyond the largest float, about 3.40e38. So 1e36 with 1.80 shows 1.80, and 1e36 twice shows 0.
TEST_P(OpenedHeight, TheRecordShowsItsOwnHeightElseThePatients)
{
    const OpenedHeightCase& c = GetParam();
    RequestFixture f;
    f.Server.Server.Script(QStringLiteral("getspirometryrecord"),
        FakeReply::Values({"Result", "kxf", "messageforuser"},
            {FakeValue::Bool(true), FakeValue::Bin(ServerRecord), Says("")}));
    // Filled in by hand instead of loaded from a file, so the two heights can be set apart from
    // each other; the record from the server holds no height.
    TInternetPersonalDetailsForTesting details;
    details.InternetRecordId = 498;
    details.InternetPatientId = 318;
    details.RecordHeight = c.recordHeight;
    details.PatientHeight = c.patientHeight;
    details.SetPatientHashCheck(true);
    details.SetPatientNodeAvailable(true);
    TSpirometryRecordContainer record;
    ASSERT_TRUE(f.Run(std::make_shared<TCallOpenSpirometryRecord>(details, record)));
    EXPECT_FLOAT_EQ(record.Locked().Demographic().Height(), c.shown);
}

// A height from which a predicted PEF would be infinite (from about 9.24E35 m
// on), which no record file can hold, is not taken.
INSTANTIATE_TEST_SUITE_P(Heights, OpenedHeight,
    ::testing::Values(OpenedHeightCase{"RecordHeightWins", 1.70f, 1.80f, 1.70f},
        OpenedHeightCase{"PatientHeightWhenTheRecordHasNone", 0, 1.80f, 1.80f},
        OpenedHeightCase{"NoHeightTooLargeForPredictedValues", 1e36f, 1e36f, 0},
        OpenedHeightCase{"ThePatientsHeightWhenTheRecordsIsTooLarge", 1e36f, 1.80f, 1.80f}),
    [](const auto& info) { return std::string(info.param.name); });

// Ids a save must not take: the save fails as a failed save does, the
// record keeps its ids and gets its local backup.
struct InvalidIdsCase
{
    const char* name;
    int32_t recordId;
    int32_t patientId;
};

class InvalidIds : public ::testing::TestWithParam<InvalidIdsCase>
{ };

// The server reports success, but one id that is not positive is enough to fail the save. This
// check comes before the one for a changed record id: PatientZero answers the save of record 57
// with 77 and 0, and the message is about invalid ids, not about 77.
TEST_P(InvalidIds, FailTheSaveWithALocalBackup)
{
    const InvalidIdsCase& c = GetParam();
    RequestFixture f;
    f.Server.Server.Script(SaveMethod, Saved(true, c.recordId, c.patientId));
    TSpirometryRecordContainer record;
    FillRecord(record, 57, 318);

    EXPECT_FALSE(f.Run(std::make_shared<TCallSaveSpirometryRecordWithLocalBackup>(record)));
    ASSERT_GE(f.Messages().size(), 2u);
    EXPECT_EQ(f.Messages()[0].caption, FailedToSave);
    // Both ids are named even when one of them is fine, as in "record id 0, patient id 318".
    EXPECT_EQ(f.Messages()[0].messagetext,
        QStringLiteral(
            "The Tarvo Server answered with ids that are not valid (record id %1, patient id %2), so "
            "the record has not been saved.")
            .arg(c.recordId)
            .arg(c.patientId));
    EXPECT_EQ(f.Messages()[1].caption, FailedToSave);
    EXPECT_EQ(f.Messages()[1].messagetext, BackupWritten);
    // The backup is filed under the id the record kept, not one from the reply.
    EXPECT_TRUE(QFile::exists(f.BackupFile(57)));
    const TDemographicReadOnly& header = record.Locked().Demographic();
    // Neither id is taken over, not even the valid one: with 77 and 0 the record stays 57.
    EXPECT_EQ(header.InternetRecordID(), 57);
    EXPECT_EQ(header.InternetPatientID(), 318);
}

INSTANTIATE_TEST_SUITE_P(Replies, InvalidIds,
    ::testing::Values(InvalidIdsCase{"BothNegative", -5, -7}, InvalidIdsCase{"RecordZero", 0, 318},
        InvalidIdsCase{"PatientZero", 77, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Ids that would move an entry of the personal-details file to this record:
// the save fails naming the id, the file stays byte-identical, and the
// record keeps its ids, stays modified and (when it has been on the server)
// gets its local backup. The file knows Ann Smithers, patient 318, record 40.
struct TakenIdsCase
{
    const char* name;
    // The ids the record has before the save, -1 where the server has given none yet; the reply's
    // ids follow.
    int32_t sentRecordId;
    int32_t sentPatientId;
    int32_t replyRecordId;
    int32_t replyPatientId;
    const char* refusal;
};

class TakenIds : public ::testing::TestWithParam<TakenIdsCase>
{ };

TEST_P(TakenIds, FailTheSaveAndLeaveTheFileAlone)
{
    const TakenIdsCase& c = GetParam();
    RequestFixture f;
    // A first save puts Ann's entry into the file, the one the second save must not change.
    f.Server.Server.Script(SaveMethod, Saved(true, 40, 318));
    TSpirometryRecordContainer known;
    FillRecord(known, -1, -1);
    ASSERT_TRUE(f.Run(std::make_shared<TCallSaveSpirometryRecordWithLocalBackup>(known)));
    const QByteArray before = PersonalDetailsFixture::Bytes(f.Kpd.KpdFile);

    // Bob Jones.
    f.Server.Server.Script(SaveMethod, Saved(true, c.replyRecordId, c.replyPatientId));
    TSpirometryRecordContainer record;
    FillRecord(record, c.sentRecordId, c.sentPatientId);
    record.Editable().Demographic().SetFirstName(QStringLiteral("Bob"));
    record.Editable().Demographic().SetFamilyName(QStringLiteral("Jones"));
    // The fixture keeps the messages of both saves, so this count is the index of the first
    // message of the second save.
    const size_t earlier = f.Messages().size();

    EXPECT_FALSE(f.Run(std::make_shared<TCallSaveSpirometryRecordWithLocalBackup>(record)));
    // Compared byte for byte, so the file may not even be written again in another form.
    EXPECT_EQ(PersonalDetailsFixture::Bytes(f.Kpd.KpdFile), before);
    ASSERT_GT(f.Messages().size(), earlier);
    EXPECT_EQ(f.Messages()[earlier].caption, FailedToSave);
    EXPECT_EQ(f.Messages()[earlier].messagetext, QString::fromLatin1(c.refusal));
    const TSpirometryRecordReadOnly& locked = record.Locked();
    EXPECT_TRUE(locked.Modified());
    EXPECT_EQ(locked.Demographic().InternetRecordID(), c.sentRecordId);
    EXPECT_EQ(locked.Demographic().InternetPatientID(), c.sentPatientId);
    // A record that has been on the server keeps a backup; a new one has no id to keep it under.
    if (c.sentRecordId >= 0) {
        EXPECT_TRUE(QFile::exists(f.BackupFile(c.sentRecordId)));
        // Exactly two messages when there is a backup, the refusal first; without one, just the
        // refusal.
        ASSERT_EQ(f.Messages().size(), earlier + 2);
        EXPECT_EQ(f.Messages()[earlier + 1].messagetext, BackupWritten);
    } else
        EXPECT_EQ(f.Messages().size(), earlier + 1);
}

// A new patient or record must get an id the file does not hold, and a resave must get back its
// own record id. In the first two cases 318 is already Ann's; in the third the patient is 318, but
// record 40 is taken. In the last two the reply to record 57 names 77 or 40, and both are refused
// in the same words, whether or not the file holds that id.
INSTANTIATE_TEST_SUITE_P(Replies, TakenIds,
    ::testing::Values(
        TakenIdsCase{"ANewPatientOfAResavedRecordGivenAPatientIdTheFileHolds", 57, -1, 57, 318,
            "The Tarvo Server gave this new patient the id 318, which the patient details file already holds "
            "for another patient, so the record has not been saved. The patient details file has not been "
            "changed. Please ask the person who looks after the Tarvo Server to check its patient ids."},
        TakenIdsCase{"ANewPatientOfANewRecordGivenAPatientIdTheFileHolds", -1, -1, 77, 318,
            "The Tarvo Server gave this new patient the id 318, which the patient details file already holds "
            "for another patient, so the record has not been saved. The patient details file has not been "
            "changed. Please ask the person who looks after the Tarvo Server to check its patient ids."},
        TakenIdsCase{"ANewRecordGivenARecordIdTheFileHolds", -1, 318, 40, 318,
            "The Tarvo Server gave this new record the id 40, which the patient details file already holds "
            "for another record, so the record has not been saved. The patient details file has not been "
            "changed. Please ask the person who looks after the Tarvo Server to check its record ids."},
        TakenIdsCase{"AResaveAnsweredWithAnotherRecordId", 57, 318, 77, 318,
            "The Tarvo Server answered the save of record 57 with the record id 77, so the record has not "
            "been saved. The patient details file has not been changed. Please ask the person who looks "
            "after the Tarvo Server to check its record ids."},
        TakenIdsCase{"AResaveAnsweredWithTheIdOfARecordTheFileHolds", 57, 318, 40, 318,
            "The Tarvo Server answered the save of record 57 with the record id 40, so the record has not "
            "been saved. The patient details file has not been changed. Please ask the person who looks "
            "after the Tarvo Server to check its record ids."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SavedIdentity, WithoutTheBackupPassPhraseAFailedSaveWritesNoBackupAndStaysModified)
{
    RequestFixture f;
    // Takes the place of the fixture's store, which holds the pass phrase. It is declared after
    // the fixture, so it is also destroyed first.
    const TScopedSecretStore noSecrets;
    f.Server.Server.Script(SaveMethod, Saved(false, 0, 0, "Record is locked"));
    TSpirometryRecordContainer record;
    FillRecord(record, 57, 318);

    EXPECT_FALSE(f.Run(std::make_shared<TCallSaveSpirometryRecordWithLocalBackup>(record)));
    EXPECT_TRUE(record.Locked().Modified());
    // Not even the folder for the backups is made.
    EXPECT_FALSE(QDir(f.Data.Path() + QStringLiteral("/Tarvo")).exists());
    ASSERT_GE(f.Messages().size(), 2u);
    // The second message now reports the failed backup, in the place where the other tests find
    // that one was written.
    EXPECT_EQ(f.Messages()[1].caption, FailedToSave);
    EXPECT_EQ(f.Messages()[1].messagetext,
        QStringLiteral(
            "Could not create a backup of the record on your computer. Unexpected error: The pass "
            "phrase of the local backups is not set up on this computer. Please ask the person who "
            "looks after Tarvo to store it as the secret \"LocalBackupPassPhrase\"."));
}
