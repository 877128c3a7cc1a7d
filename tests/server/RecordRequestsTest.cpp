// Searching, opening and saving server records against the fake record server.

#include "server/RecordRequests.h"
#include "foundation/core/DateTime.h"
#include "record/SpirometryReading.h"
#include "record/SpirometryRecord.h"
#include "record/XmlDocument.h"
#include "server/HelpPages.h"
#include "server/InternetPersonalDetailsList.h"
#include "server/PersonalDetailsFiles.h"
#include "server/RecordSearchRequests.h"
#include "tests/server/RequestFixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace {

// MD5 of the ASCII bytes "Bakery", upper-case (worked out with Python's hashlib).
const QString BakeryDigest = QStringLiteral("C07C35714963668A8EC1B8784F83D143");

// Expected word for word when a free text names the patient. It does not say which text or which
// detail matched.
const QString Refusal = QStringLiteral(
    "The comments and / or opinions contain details that could be used to identify the patient (the "
    "patient's "
    "name or ID). The Tarvo database is anonymous. Please remove these details and save again.");

// Follows the server's own message when a server record could not be saved but its backup was
// written.
const QString BackupWritten = QStringLiteral(
    "A backup of the record has been created on your computer and can be saved next time you can connect to "
    "the Tarvo Server. If anyone else opens this file in the meantime they will not be able to see your "
    "changes. Any changes that others make will be overwritten when you save it. Please communicate this to "
    "any colleagues that have access to the file");

// A record of the server as it comes back: no identity, the workplace's digest.
const QByteArray ServerRecord = R"(<?xml version="1.0" encoding="UTF-8"?>
<serialspirometryrecords>
  <serialspirometryrecord>
    <version>2</version>
    <demographic>
      <workplace>C07C35714963668A8EC1B8784F83D143</workplace>
    </demographic>
    <timeline>
      <reading><datetime>2024-03-01T07:00:00.000Z</datetime><values><pef>410</pef></values></reading>
      <reading><datetime>2024-03-01T19:00:00.000Z</datetime><values><pef>380</pef></values></reading>
    </timeline>
  </serialspirometryrecord>
</serialspirometryrecords>
)";

// Builds the server's answer to a save; names and values are paired by position. The ids are the
// ones the record is to carry afterwards, and an empty text means the user is told nothing.
// Refusals in these tests pass 0 for both ids.
FakeReply Saved(bool result, int32_t recordId, int32_t patientId, const QByteArray& text = {})
{
    return FakeReply::Values({"Result", "messageforuser", "replacedrecordid", "replacedinternetpatientid"},
        {FakeValue::Bool(result), Says(text), FakeValue::Int(recordId), FakeValue::Int(patientId)});
}

// A server record of patient 318 with its identity, a comment, an opinion
// and two readings, marked modified.
void FillRecord(TSpirometryRecordContainer& container, int32_t recordId)
{
    TSpirometryRecord& record = container.Editable();
    TDemographic& header = record.Demographic();
    header.SetID(QStringLiteral("A123"));
    header.SetFirstName(QStringLiteral("Ann"));
    header.SetMiddleNames(QStringLiteral("Q"));
    header.SetFamilyName(QStringLiteral("Smithers"));
    header.SetDOB(EncodeDate(1970, 5, 17));
    header.SetHeight(1.68f);
    header.SetWorkplace(QStringLiteral("Bakery"));
    header.SetInternetRecordID(recordId);
    // Fixed at 318 even for a new record, so a test that needs an unknown patient as well has to
    // reset it afterwards.
    header.SetInternetPatientID(318);
    // A negative record id stands for a record the server has never seen: 57 sets the flag, -1
    // clears it.
    header.SetInInternetDatabase(recordId >= 0);
    record.AddReading(EncodeDateTime(2024, 3, 1, 7, 0, 0, 0), {410}, {ortPEF});
    record.AddReading(EncodeDateTime(2024, 3, 1, 19, 0, 0, 0), {380}, {ortPEF});
    // Neither this comment nor the opinion contains the ID, a name or even the letter q, which
    // would match the middle name. A text that did would get the save refused before anything is
    // sent.
    record.AddComment(EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 2), QStringLiteral("dr"),
        QStringLiteral("Falls at the ovens"), false);
    record.AddOpinion(
        QStringLiteral("dr"), QStringLiteral("Work-related"), esProbable, EncodeDate(2024, 3, 3));
    // Set last, so the record counts as modified whatever the calls above did to the flag. The
    // tests then read it to see whether a save cleared it.
    record.SetModified(true);
}

// Puts recognisable content where the backup of a record belongs, so a test can tell whether a
// save removed or replaced it.
void WriteBackup(const QString& fileName)
{
    // QFile does not create missing folders, so the path is made first.
    QDir().mkpath(QFileInfo(fileName).path());
    QFile file(fileName);
    // In a helper, ASSERT leaves only the helper; the calling test records the failure and goes
    // on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("old backup");
}

// A sink that keeps a copy of what a search hands over, so that the test can look at it after the
// request has finished.
class CollectRecords : public ITransferTTarvoOpenFiles
{
public:
    void TransferRecords(const ttarvoopenfiles& records, const IProcessUserMessagePtr&) override
    {
        Records.Assign(records);
    }
    ttarvoopenfiles Records;
};

class RecordRequestsInFormat : public ::testing::TestWithParam<const char*>
{
protected:
    // The parameter selects the message format, so the tests of this class run once over BIN and
    // once over SOAP, with a new fixture and server each time.
    RequestFixture F{QString::fromLatin1(GetParam())};
};

} // namespace

TEST_P(RecordRequestsInFormat, SearchHandsTheRecordsFoundToTheSinkAndTheDoNothingSinkSucceeds)
{
    // The reply carries three files and an empty text for the user, which is why no message is
    // expected at the end.
    F.Server.Server.Script(QStringLiteral("searchbyuser"),
        FakeReply::Values({"Result", "records", "messageforuser"},
            {FakeValue::Bool(true),
                FakeValue::Array(
                    {OpenFile(11, 45000, 45010), OpenFile(12, 45020, 45030), OpenFile(13, 1, 2)}),
                Says("")}));
    // Shared, because the request keeps a reference to the sink while the test still needs to read
    // it afterwards.
    auto sink = std::make_shared<CollectRecords>();
    EXPECT_TRUE(F.Run(std::make_shared<TCallListRecordsByUser>(sink, 2121)));
    ASSERT_EQ(sink->Records.Count(), 3);
    // Counting starts at 0, so this is the second file of the reply. Comparing all three numbers
    // also catches two dates that have changed places.
    EXPECT_EQ(sink->Records.Items(1), (ttarvoopenfile{12, 45020, 45030}));
    EXPECT_EQ(F.Server.Server.Requests().at(0).IntParam(QStringLiteral("userid")), 2121);

    F.Server.Server.Script(QStringLiteral("searchbyagent"),
        FakeReply::Values({"Result", "records", "messageforuser"},
            {FakeValue::Bool(true), FakeValue::Array({OpenFile(5, 1, 2)}), Says("")}));
    // This sink drops the records, yet the request must still report success: the result depends
    // on the server's answer, not on what the sink does with it.
    EXPECT_TRUE(F.Run(std::make_shared<TCallListRecordsByAgent>(
        std::make_shared<TTransferTTarvoOpenFilesDoNothing>(), QStringLiteral("isocyanates"))));
    // The server's list of requests keeps growing during the test, so the second search is at
    // index 1.
    EXPECT_EQ(
        F.Server.Server.Requests().at(1).Param(QStringLiteral("agent")).bytes, QByteArray("isocyanates"));
    EXPECT_TRUE(F.Messages().empty());
}

TEST_P(RecordRequestsInFormat, OpeningJoinsTheLocalIdentityAndMarksTheServerRecord)
{
    F.Server.Server.Script(QStringLiteral("getspirometryrecord"),
        FakeReply::Values({"Result", "kxf", "messageforuser"},
            {FakeValue::Bool(true), FakeValue::Bin(ServerRecord), Says("")}));
    // The local half of the record. Its record id decides which record is fetched, and its
    // identity fields are joined to the anonymous data that comes back.
    TInternetPersonalDetailsForTesting details;
    details.InternetRecordId = 498;
    details.InternetPatientId = 318;
    details.PatientId = QStringLiteral("A123");
    details.FirstName = QStringLiteral("Ann");
    details.FamilyName = QStringLiteral("Smithers");
    details.workplace = QStringLiteral("Bakery");
    // Both marks are set by hand here, as these details do not come from a file. The details
    // further down leave them alone and are refused.
    details.SetPatientHashCheck(true);
    details.SetPatientNodeAvailable(true);
    TSpirometryRecordContainer record;

    ASSERT_TRUE(F.Run(std::make_shared<TCallOpenSpirometryRecord>(details, record)));
    EXPECT_EQ(F.Server.Server.Requests().at(0).IntParam(QStringLiteral("recordid")), 498);
    const TDemographicReadOnly& header = record.Locked().Demographic();
    // The readings come from the server's reply, whereas the identity checked below comes from the
    // local details.
    EXPECT_EQ(record.Locked().Timeline().Count(), 2);
    EXPECT_EQ(header.ID(), QStringLiteral("A123"));
    EXPECT_EQ(header.FirstName(), QStringLiteral("Ann"));
    EXPECT_EQ(header.FamilyName(), QStringLiteral("Smithers"));
    // The server sent only the digest of the workplace; the local plain text has to take its
    // place.
    EXPECT_EQ(header.Workplace(), QStringLiteral("Bakery"));
    EXPECT_TRUE(header.InInternetDatabase());
    EXPECT_EQ(header.InternetRecordID(), 498);
    // Filling in the identity changes the record in memory, but must not count as an edit by the
    // user, or a record just opened would already ask to be saved.
    EXPECT_FALSE(record.Locked().Modified());

    // Details without their patient half are refused and the record is left alone.
    TInternetPersonalDetailsForTesting tampered;
    // Only the record id is given, the same one that opened successfully above, so the refusal
    // cannot be due to an unknown record.
    tampered.InternetRecordId = 498;
    TSpirometryRecordContainer untouched;
    EXPECT_FALSE(F.Run(std::make_shared<TCallOpenSpirometryRecord>(tampered, untouched)));
    EXPECT_EQ(untouched.Locked().Timeline().Count(), 0);
    // One message in total also shows that the successful opening before it said nothing.
    ASSERT_EQ(F.Messages().size(), 1u);
    EXPECT_EQ(F.Messages()[0].caption, QStringLiteral("Failed to open record"));
    EXPECT_EQ(F.Messages()[0].messagetext,
        QStringLiteral("The patient details file has been tampered with. Tarvo will not open the record for "
                       "security reasons"));
}

TEST_P(RecordRequestsInFormat, SavingSendsNoIdentityAndKeepsItInTheLocalFile)
{
    F.Server.Server.Script(QStringLiteral("SaveSerialSpirometryRecordUnEncrypted"), Saved(true, 57, 318));
    TSpirometryRecordContainer record;
    FillRecord(record, 57);
    // An older backup of the same record, written before the save so that its survival can be
    // checked afterwards.
    WriteBackup(F.BackupFile(57));

    ASSERT_TRUE(F.Run(std::make_shared<TCallSaveSpirometryRecordWithLocalBackup>(record)));

    TXmlDocument sent;
    // Reads the document the server actually received, not the record in memory, since the two
    // differ on purpose.
    sent.LoadFromBytes(F.Server.Server.Requests().at(0).BinaryParam(QStringLiteral("kxf")));
    EXPECT_EQ(sent.Root().Name(), QStringLiteral("serialspirometryrecords"));
    // The kind of node is tested before its children are, because the absence of the identity
    // fields would prove nothing if the demographic node itself were missing.
    const TXmlNode demographic = sent.Root().FindNode("serialspirometryrecord").FindNode("demographic");
    ASSERT_TRUE(demographic);
    for (const char* name : {"patientid", "height", "firstname", "familyname", "middlenames", "dob"})
        EXPECT_FALSE(demographic.FindNode(name)) << name;
    // The workplace is sent as a digest, so the server can compare workplaces without being given
    // the name.
    EXPECT_EQ(demographic.ReadText("workplace"), BakeryDigest);
    // Free text is sent as typed, which is why a text naming the patient has to stop a save.
    EXPECT_EQ(demographic.FindNode("comments").FindNode("comment").ReadText("comment"),
        QStringLiteral("Falls at the ovens"));

    // The identity is left out of what is sent, not out of the open record: the user still sees
    // the plain workplace after the save.
    const TDemographicReadOnly& header = record.Locked().Demographic();
    EXPECT_EQ(header.Workplace(), QStringLiteral("Bakery"));
    EXPECT_EQ(header.InternetRecordID(), 57);
    EXPECT_EQ(header.InternetPatientID(), 318);
    EXPECT_TRUE(header.InInternetDatabase());
    EXPECT_FALSE(record.Locked().Modified());
    // A backup that this save did not send may hold changes the record lacks: it stays.
    EXPECT_EQ(PersonalDetailsFixture::Bytes(F.BackupFile(57)), QByteArray("old backup"));

    // The file started without this record; the save itself must have added the identity, with the
    // workplace in plain text and under the server's id.
    const auto saved = LoadPersonalDetailsRecords(nullptr);
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->Count(), 1);
    EXPECT_EQ(saved->getByIndex(0)->InternetRecordId, 57);
    EXPECT_EQ(saved->getByIndex(0)->FamilyName, QStringLiteral("Smithers"));
    EXPECT_EQ(saved->getByIndex(0)->workplace, QStringLiteral("Bakery"));
}

TEST_P(RecordRequestsInFormat, RefusedSaveOfAServerRecordKeepsALocalBackupAndTheIdentity)
{
    // The request is answered, but with a negative result and a reason, so this is a refusal by
    // the server and not a lost connection.
    F.Server.Server.Script(
        QStringLiteral("SaveSerialSpirometryRecordUnEncrypted"), Saved(false, 0, 0, "Record is locked"));
    TSpirometryRecordContainer record;
    FillRecord(record, 57);

    EXPECT_FALSE(F.Run(std::make_shared<TCallSaveSpirometryRecordWithLocalBackup>(record)));
    EXPECT_TRUE(QFile::exists(F.BackupFile(57)));
    // Cleared although the server refused, because the changes are now in the backup. Where no
    // backup can be written the flag has to stay set.
    EXPECT_FALSE(record.Locked().Modified());
    // At least two, so the checks below may index both. The server's reason comes first and the
    // note about the backup second.
    ASSERT_GE(F.Messages().size(), 2u);
    EXPECT_EQ(F.Messages()[0],
        (RecordedUserMessage{
            QStringLiteral("Failed to save record"), QStringLiteral("Record is locked"), QString()}));
    EXPECT_EQ(F.Messages()[1].caption, QStringLiteral("Failed to save record"));
    EXPECT_EQ(F.Messages()[1].messagetext, BackupWritten);
    // The identity is in the local file even though the server said no; the backup alone is not
    // relied on for it.
    const auto saved = LoadPersonalDetailsRecords(nullptr);
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->Count(), 1);
    EXPECT_EQ(saved->getByIndex(0)->FirstName, QStringLiteral("Ann"));
}

// Runs the four parameterised tests above in both formats. Tests written with plain TEST use the
// fixture's default.
INSTANTIATE_TEST_SUITE_P(Formats, RecordRequestsInFormat, ::testing::Values("BIN", "SOAP"));

TEST(RecordRequests, ABackupThatCannotBeWrittenLeavesTheRecordModified)
{
    // Created before the environment switch, so the switch is undone first when the test ends. The
    // switch points the user's data folder at an ordinary file, under which no folder can be made.
    RequestFixture f;
    // A file where the backup folder should be.
    const TEnvironmentSwitch blocked{
        "XDG_DATA_HOME", f.Data.Write(QStringLiteral("blocked"), "x").toLocal8Bit()};
    f.Server.Server.Script(QStringLiteral("SaveSerialSpirometryRecordUnEncrypted"), Saved(false, 0, 0, "No"));
    TSpirometryRecordContainer record;
    FillRecord(record, 57);

    EXPECT_FALSE(f.Run(std::make_shared<TCallSaveSpirometryRecordWithLocalBackup>(record)));
    // Neither the server nor the disk has the changes, so clearing the flag would let them be lost
    // on closing.
    EXPECT_TRUE(record.Locked().Modified());
    ASSERT_GE(f.Messages().size(), 2u);
    // Only the beginning is compared, as the rest depends on the error that the system reports.
    EXPECT_TRUE(f.Messages()[1].messagetext.startsWith(
        QStringLiteral("Could not create a backup of the record on your computer. Unexpected error: ")));
}

TEST(RecordRequests, ANewRecordWhoseSaveFailsGetsNoBackup)
{
    RequestFixture f;
    f.Server.Server.Script(QStringLiteral("SaveSerialSpirometryRecordUnEncrypted"), Saved(false, 0, 0, "No"));
    TSpirometryRecordContainer record;
    // With -1 the record has no server id, unlike 57 in the refusal test above, and that alone
    // changes the outcome from a backup to none.
    FillRecord(record, -1);

    EXPECT_FALSE(f.Run(std::make_shared<TCallSaveSpirometryRecordWithLocalBackup>(record)));
    // The whole list is compared: the server's reason is the single message, with no second one
    // about a backup.
    EXPECT_EQ(f.Messages(),
        (std::vector<RecordedUserMessage>{
            {QStringLiteral("Failed to save record"), QStringLiteral("No"), {}}}));
    // Not even the folder for backups may appear. The record stays modified, since the open copy
    // is the only one.
    EXPECT_FALSE(QDir(f.Data.Path() + QStringLiteral("/Tarvo")).exists());
    EXPECT_TRUE(record.Locked().Modified());
}

TEST(RecordRequests, AnAcceptedSaveWhoseIdentityCannotBeKeptStaysModifiedWithTheServersIds)
{
    RequestFixture f;
    // The file can be written when the record is sent, and no longer once the server has it.
    const QString kpd = f.Kpd.KpdFile;
    // The handler captures this pointer by value, so the counter lives as long as the handler
    // does. It is atomic so that the handler may run on another thread than the test.
    auto saves = std::make_shared<std::atomic<int>>(0);
    f.Server.Server.ScriptEach(
        QStringLiteral("SaveSerialSpirometryRecordUnEncrypted"), [kpd, saves](const FakeRequest&) {
            // The old value is compared, so only the first save sees 0. The patient details file
            // is then replaced by a folder of the same name, which makes writing it fail until the
            // test removes the folder. The second save sees 1 and finds the path untouched.
            if ((*saves)++ == 0) {
                QFile::remove(kpd);
                QDir().mkdir(kpd);
            }
            return Saved(true, 77, 318);
        });
    TSpirometryRecordContainer record;
    FillRecord(record, -1);
    // With both ids unset, the 77 and 318 expected below can only come from the server's reply.
    record.Editable().Demographic().SetInternetPatientID(-1);

    // False although the server accepted the record: a save counts as done only when the identity
    // has been kept as well.
    EXPECT_FALSE(f.Run(std::make_shared<TCallSaveSpirometryRecordWithLocalBackup>(record)));
    ASSERT_EQ(f.Messages().size(), 2u);
    EXPECT_EQ(f.Messages()[0].caption, QStringLiteral("Cannot save record"));
    // The reason after this text comes from the system, so only the fixed part is compared.
    EXPECT_TRUE(f.Messages()[0].messagetext.startsWith(QStringLiteral(
        "The anonymous parts of the record have been saved to the Tarvo Server successfully but "
        "the patient details could not be saved. Message returned: ")));
    EXPECT_EQ(f.Messages()[1],
        (RecordedUserMessage{QStringLiteral("Cannot save record"),
            QStringLiteral("The record stays open with everything typed. To finish, choose a patient details "
                           "file that can be written (or the site's existing one) under Edit > Options, tab "
                           "\"Internet\", then save the record again."),
            QString::fromLatin1(HelpPageReceivingFromServer)}));
    // The server's ids are taken over despite the failure. Without them the next save would look
    // like that of a new record and could store the same one twice.
    EXPECT_EQ(record.Locked().Demographic().InternetRecordID(), 77);
    EXPECT_EQ(record.Locked().Demographic().InternetPatientID(), 318);
    EXPECT_EQ(record.Locked().Demographic().FamilyName(), QStringLiteral("Smithers"));
    EXPECT_TRUE(record.Locked().Modified());

    // Once the file can be written, saving again sends it with the server's ids.
    ASSERT_TRUE(QDir().rmdir(kpd));
    EXPECT_TRUE(f.Run(std::make_shared<TCallSaveSpirometryRecordWithLocalBackup>(record)));
    // One request per save, so the failure to keep the identity did not make the first save send
    // the record again.
    EXPECT_EQ(f.Server.Server.Requests().size(), 2u);
    EXPECT_FALSE(record.Locked().Modified());
    const auto saved = LoadPersonalDetailsRecords(nullptr);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->indexOfInternetRecordId(77), 0);
}

TEST(RecordRequests, APersonalDetailsFileThatCannotBeWrittenStopsTheSaveBeforeAnythingIsSent)
{
    RequestFixture f;
    // A file stands where the file's folder should be: nothing can make it.
    const QString folder = f.Kpd.Folder.Write(QStringLiteral("documents"), "x");
    // Places the file below something that is not a folder, so neither the file nor its folder can
    // be created.
    ProgramOptions().SetInternetPersonalDetailsFilename(folder + QStringLiteral("/patients.kpd"));
    // The server would accept the save, so the failure can only come from the check made before
    // sending.
    f.Server.Server.Script(QStringLiteral("SaveSerialSpirometryRecordUnEncrypted"), Saved(true, 57, 318));
    TSpirometryRecordContainer record;
    FillRecord(record, 57);

    EXPECT_FALSE(f.Run(std::make_shared<TCallSaveSpirometryRecordWithLocalBackup>(record)));
    // Nothing may reach the server here. Otherwise it would hold an anonymous record whose patient
    // is known nowhere.
    EXPECT_TRUE(f.Server.Server.Requests().empty());
    ASSERT_EQ(f.Messages().size(), 1u);
    EXPECT_EQ(f.Messages()[0].caption, QStringLiteral("Failed to save record"));
    // QString::arg replaces both places marked "%1" with the same path, once as the blocking file
    // and once as the start of the full file name.
    EXPECT_EQ(f.Messages()[0].messagetext,
        QStringLiteral(
            "The record has not been sent to the Tarvo Server, because the patient details file "
            "cannot be written: \"%1\" is a file, not a folder.\r\n\r\n%1/patients.kpd\r\n\r\n"
            "The record stays open with everything typed. To finish, choose a patient details file "
            "that can be written (or the site's existing one) under Edit > Options, tab "
            "\"Internet\", then save the record again.")
            .arg(folder));
    EXPECT_TRUE(record.Locked().Modified());
    EXPECT_EQ(record.Locked().Demographic().FamilyName(), QStringLiteral("Smithers"));
    // No backup either, although this is a server record: that is kept for a save the server did
    // not complete.
    EXPECT_FALSE(QDir(f.Data.Path() + QStringLiteral("/Tarvo")).exists());
}

// Free texts naming the patient (ID "A123", Ann Q Smithers) stop the save
// before anything is sent; a record with no identity is never refused.
struct RefusalCase
{
    const char* name;
    // True blanks the ID and all three names. The other details of the record, such as the date of
    // birth, stay.
    bool emptyIdentity;
    // Added as a further comment on the record, next to the harmless one that FillRecord makes.
    const char* comment;
    // Set on the first reading, so that this second place for free text is covered too.
    const char* readingComment;
    bool refused;
};

class RecordRefusal : public ::testing::TestWithParam<RefusalCase>
{ };

TEST_P(RecordRefusal, IdentifyingTextsAreNeverSent)
{
    const RefusalCase& c = GetParam();
    RequestFixture f;
    // The server is ready to accept, so a refusal must come from the program's own check of the
    // texts.
    f.Server.Server.Script(QStringLiteral("SaveSerialSpirometryRecordUnEncrypted"), Saved(true, 57, 318));
    TSpirometryRecordContainer record;
    FillRecord(record, 57);
    TSpirometryRecord& editable = record.Editable();
    if (c.emptyIdentity) {
        editable.Demographic().SetID(QString());
        editable.Demographic().SetFirstName(QString());
        editable.Demographic().SetMiddleNames(QString());
        editable.Demographic().SetFamilyName(QString());
    }
    // The author is left empty, so the text under test is the one thing here that could match the
    // patient.
    editable.AddComment(
        EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 1), QString(), QString::fromUtf8(c.comment), false);
    editable.Timeline().getReading(0).SetComment(rcsSuspect, QString(), QString::fromUtf8(c.readingComment));

    // One line serves both outcomes: the save succeeds exactly when the case expects no refusal.
    EXPECT_EQ(f.Run(std::make_shared<TCallSaveSpirometryRecordWithLocalBackup>(record)), !c.refused);
    if (c.refused) {
        EXPECT_EQ(f.Messages(),
            (std::vector<RecordedUserMessage>{
                {QStringLiteral("Failed to save record"), Refusal, QString()}}));
        EXPECT_TRUE(f.Server.Server.Requests().empty());
        // A refused text is not saved in a backup either, and the record stays modified so that
        // the user can edit it and save again.
        EXPECT_FALSE(QFile::exists(f.BackupFile(57)));
        EXPECT_TRUE(record.Locked().Modified());
    } else
        EXPECT_EQ(f.Server.Server.Requests().size(), 1u);
}

// "SMITHERS" matches Smithers, so case is ignored, and "a123" does so in a reading's comment.
// "quiet week" is refused because the middle name Q matches the first letter of "quiet", so a
// match need not be a whole word. In the last case the text holds every detail but the record has
// none; an empty name must be skipped, as an empty string is found in any text.
INSTANTIATE_TEST_SUITE_P(Texts, RecordRefusal,
    ::testing::Values(RefusalCase{"FamilyNameInOtherCase", false, "seen by SMITHERS team", "", true},
        RefusalCase{"OneLetterMiddleName", false, "quiet week", "", true},
        RefusalCase{"IdInAReadingComment", false, "", "blown twice, see a123 notes", true},
        RefusalCase{"EmptyIdentityNeverRefuses", true, "Ann Q Smithers A123", "", false}),
    [](const auto& info) { return std::string(info.param.name); });
