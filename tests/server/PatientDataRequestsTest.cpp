// Personal-details backups, anonymous audit details and audit data against
// the fake record server.

#include "server/PatientDataRequests.h"
#include "record/XmlDocument.h"
#include "server/AnonymousPatientDetails.h"
#include "server/InternetPersonalDetailsList.h"
#include "server/PersonalDetailsBackupRequests.h"
#include "server/PersonalDetailsFiles.h"
#include "server/PersonalDetailsXml.h"
#include "tests/server/RequestFixture.h"

#include <pugixml.hpp>

#include <gtest/gtest.h>

namespace {

// MD5 of the ASCII bytes "Bakery", upper-case (worked out with Python's hashlib).
const QString BakeryDigest = QStringLiteral("C07C35714963668A8EC1B8784F83D143");
// A backup can only be restored with the passphrase it was made with. The failing restore below
// uses one that differs in the last digit.
const QString PassPhrase = QStringLiteral("Kestrel2024");

// Field names and values are matched by position, so the two lists must keep the same order. The
// date is a day number with the time as its fraction: 45000.5 is noon on 15 March 2023.
FakeValue Backup(int32_t id, double date, const QByteArray& description)
{
    return FakeValue::Struct(QStringLiteral("ttarvopersonaldetailsfilebackup"),
        {QStringLiteral("backupid"), QStringLiteral("backupdate"), QStringLiteral("backupdescription")},
        {FakeValue::Int(id), FakeValue::Date(date), FakeValue::Ansi(description)});
}

// Replaces the handling of the reply with a plain copy of the list, so the test can look at it
// after the run. The base version is not called.
class TListBackups : public TCallListPersonalDetailsBackups
{
public:
    bool processRequest(const IProcessUserMessagePtr&) override
    {
        Listed.Assign(fbackups);
        return true;
    }
    ttarvopersonaldetailsfilebackups Listed;
};

// Runs the real restore and keeps the resulting document as bytes, so that it can be compared with
// the one backed up.
class TRestoreAndKeep : public TCallRestorePersonalDetails
{
public:
    using TCallRestorePersonalDetails::TCallRestorePersonalDetails;
    bool processRequest(const IProcessUserMessagePtr& sink) override
    {
        const bool restored = TCallRestorePersonalDetails::processRequest(sink);
        // The document is read only after a successful restore. With a wrong passphrase Restored
        // stays empty.
        if (restored)
            Restored = fpersonaldetails->SaveToBytes();
        return restored;
    }
    QByteArray Restored;
};

class PatientDataInFormat : public ::testing::TestWithParam<const char*>
{
protected:
    // The parameter picks the message format, and each test gets its own fixture, so requests and
    // scripts do not carry over between formats.
    RequestFixture F{QString::fromLatin1(GetParam())};
};

} // namespace

TEST_P(PatientDataInFormat, BackupListAndRestoreGiveBackTheSameDocument)
{
    F.Kpd.UseFixture(QStringLiteral("server/kpd/patients.kpd"));
    const auto document = OpenPersonalDetailsXml(F.Kpd.KpdFile, nullptr);
    // The document is dereferenced from here on, so a failed load has to stop the test.
    ASSERT_TRUE(document);
    F.Server.Server.Script(QStringLiteral("backupPersonalDetailsFile"),
        FakeReply::Values({"Result", "messageforuser"}, {FakeValue::Bool(true), Says("")}));
    EXPECT_TRUE(F.Run(std::make_shared<TCallBackupPersonalDetails>(
        QStringLiteral("Monday's backup"), *document, PassPhrase)));
    // Held by value, so it stays usable while the later runs add their own requests.
    const FakeRequest sent = F.Server.Server.Requests().at(0);
    const QByteArray mangled = sent.BinaryParam(QStringLiteral("mangledfile"));
    EXPECT_EQ(sent.Param(QStringLiteral("description")).bytes, QByteArray("Monday's backup"));
    // Encrypted: 24 bytes of salt and IV, then as many bytes as the document, none of them plain.
    EXPECT_EQ(mangled.size(), document->SaveToBytes().size() + 24);
    EXPECT_FALSE(mangled.contains("personaldetails"));

    F.Server.Server.Script(QStringLiteral("listPersonalDetailsFileBackupsForUser"),
        FakeReply::Values({"Result", "backups", "messageforuser"},
            {FakeValue::Bool(true),
                FakeValue::Array({Backup(19, 45000.5, "Monday's backup"), Backup(20, 45001, "")}),
                Says("")}));
    auto list = std::make_shared<TListBackups>();
    EXPECT_TRUE(F.Run(list));
    ASSERT_EQ(list->Listed.Count(), 2);
    EXPECT_EQ(list->Listed.Items(0),
        (ttarvopersonaldetailsfilebackup{19, 45000.5, QStringLiteral("Monday's backup")}));

    // The server hands back the very bytes it was sent, so the restore has to undo exactly what
    // the backup did.
    F.Server.Server.Script(QStringLiteral("restorePersonalDetailsFile"),
        FakeReply::Values({"Result", "mangledfile", "messageforuser"},
            {FakeValue::Bool(true), FakeValue::Bin(mangled), Says("")}));
    auto restore = std::make_shared<TRestoreAndKeep>(19, PassPhrase);
    EXPECT_TRUE(F.Run(restore));
    // The requests so far are the backup at 0, the list at 1 and this restore at 2.
    EXPECT_EQ(F.Server.Server.Requests().at(2).IntParam(QStringLiteral("backupid")), 19);
    EXPECT_EQ(restore->Restored, document->SaveToBytes());

    // The script is left as it was, so the server still answers with success. The failure comes
    // from decrypting the file on this side.
    auto wrong = std::make_shared<TRestoreAndKeep>(19, QStringLiteral("Kestrel2025"));
    EXPECT_FALSE(F.Run(wrong));
    EXPECT_EQ(F.Messages(),
        (std::vector<RecordedUserMessage>{{QStringLiteral("Could not retrieve the backup"),
            QStringLiteral("Could not decrypt the file with this passphrase."), QString()}}));
}

TEST_P(PatientDataInFormat, AuditDataOfNoIdsSendsTwoEmptyArraysAndReplacesTheDocument)
{
    F.Server.Server.Script(QStringLiteral("getAuditData"),
        FakeReply::Values({"Result", "messageforuser", "auditdata"},
            {FakeValue::Bool(true), Says(""),
                FakeValue::Bin(
                    R"(<report><datas><data title="Seen" numerator="3" denominator="4"/></datas></report>)")}));
    pugi::xml_document audit;
    // A node from earlier content shows whether the reply replaces the document or is merely added
    // to it.
    audit.append_child("old");
    EXPECT_TRUE(F.Run(std::make_shared<TCallGetAuditDetails>(QList<int32_t>{}, QList<int32_t>{}, audit)));
    const FakeRequest sent = F.Server.Server.Requests().at(0);
    // Empty id lists are still sent as parameters, in this order, instead of being left out.
    EXPECT_EQ(sent.paramNames,
        (std::vector<QString>{QStringLiteral("internetrecordids"), QStringLiteral("internetpatientids")}));
    EXPECT_TRUE(sent.Param(QStringLiteral("internetrecordids")).items.empty());
    EXPECT_TRUE(sent.Param(QStringLiteral("internetpatientids")).items.empty());
    EXPECT_FALSE(audit.child("old"));
    // In pugixml a missing node or attribute along such a chain reads as 0, so getting 3 proves
    // that the whole path is there.
    EXPECT_EQ(audit.child("report").child("datas").child("data").attribute("numerator").as_int(), 3);
}

TEST_P(PatientDataInFormat, SavingAnonymousDetailsSendsTheWorkplaceDigestAndKeepsThePatient)
{
    F.Server.Server.Script(QStringLiteral("setPatientDataUnEncrypted"),
        FakeReply::Values({"Result", "messageforuser", "returnedinternetpatientid"},
            {FakeValue::Bool(true), Says(""), FakeValue::Int(906)}));
    TAnonymousPatientDetailsContainer anonymous;
    anonymous.Editable().setDefaults();
    anonymous.Editable().SetWorkplace(QStringLiteral("Bakery"));
    anonymous.Editable().SetSmoking(SmkNever);
    // No database id is set here, so the patient is new to the server and the request goes out
    // with -1. The id 906 is known only from the reply.
    TInternetPersonalDetails personal;
    personal.PatientId = QStringLiteral("H906");
    personal.FirstName = QStringLiteral("Ida");
    personal.FamilyName = QStringLiteral("Lund");

    ASSERT_TRUE(F.Run(std::make_shared<TCallSavePatientAnonymousDetails>(anonymous, personal)));
    const FakeRequest sent = F.Server.Server.Requests().at(0);
    EXPECT_EQ(sent.IntParam(QStringLiteral("internetpatientid")), -1);
    TXmlDocument document;
    document.LoadFromBytes(sent.BinaryParam(QStringLiteral("patientdata")));
    EXPECT_EQ(document.Root().Name(), QStringLiteral("anonymousdetails"));
    EXPECT_EQ(document.Root().ReadInteger("version"), 3);
    const TXmlNode patient = document.Root().FindNode("patients").FindNode("patient");
    // The workplace leaves the machine as an upper-case MD5 digest, never as its plain name, and
    // the family name is not in the document at all.
    EXPECT_EQ(patient.ReadText("workplace"), BakeryDigest);
    EXPECT_FALSE(document.SaveToString().contains(QStringLiteral("Lund")));

    // The digest goes only into what is sent. The caller's container keeps the readable workplace,
    // while the new id is written back to both it and the personal details.
    EXPECT_EQ(anonymous.Locked().Workplace(), QStringLiteral("Bakery"));
    EXPECT_EQ(anonymous.Locked().DatabasePatientId(), 906);
    EXPECT_EQ(personal.InternetPatientId, 906);
    // Reads the patient file again to show that the save also stored the patient locally under the
    // new id. No patient fixture is used in this test, so the single entry is the one just saved.
    const auto patients = LoadPersonalDetailsPatients(nullptr);
    ASSERT_TRUE(patients);
    ASSERT_EQ(patients->Count(), 1);
    EXPECT_EQ(patients->getByIndex(0)->InternetPatientId, 906);
    EXPECT_EQ(patients->getByIndex(0)->FamilyName, QStringLiteral("Lund"));
}

// Each of the three parameterised tests runs once per value, and the value goes straight to the
// RequestFixture constructor.
INSTANTIATE_TEST_SUITE_P(Formats, PatientDataInFormat, ::testing::Values("BIN", "SOAP"));

TEST(PatientDataRequests, LoadingAnonymousDetailsJoinsTheLocalWorkplacesAndRefusesANewerVersion)
{
    RequestFixture f;
    f.Kpd.UseFixture(QStringLiteral("server/kpd/patients.kpd"));
    TInternetPersonalDetailsForTesting personal;
    personal.InternetPatientId = 57;
    // The reply holds only a digest, which cannot be turned back into a name. The readable
    // workplace can be recovered because this local name has the same digest.
    personal.auditworkplace = QStringLiteral("Bakery");
    personal.SetPatientHashCheck(true);
    personal.SetPatientNodeAvailable(true);
    TAnonymousPatientDetailsContainer anonymous;
    // The reply has no notification region, so this value must be gone afterwards: loading starts
    // from a clean set of details and does not merge into the old one.
    anonymous.Editable().SetNotificationRegion(QStringLiteral("left over"));

    f.Server.Server.Script(QStringLiteral("getPatientData"),
        FakeReply::Values({"Result", "patientdata", "messageforuser"},
            {FakeValue::Bool(true),
                FakeValue::Bin(
                    "<anonymousdetails><version>3</version><patients><patient><smoking>Ex-Smoker</smoking>"
                    "<workplace>C07C35714963668A8EC1B8784F83D143</workplace></patient></patients>"
                    "</anonymousdetails>"),
                Says("")}));
    ASSERT_TRUE(f.Run(
        std::make_shared<TCallOpenPatientAnonymousDetailsAndCreatePersonalDetails>(anonymous, personal)))
        << f.Messages().size();
    EXPECT_EQ(f.Server.Server.Requests().at(0).IntParam(QStringLiteral("internetpatientid")), 57);
    const TAnonymousPatientDetailsReadOnly& read = anonymous.Locked();
    EXPECT_EQ(read.Smoking(), smkEx);
    EXPECT_EQ(read.NotificationRegion(), QString());
    EXPECT_EQ(read.DatabasePatientId(), 57);
    EXPECT_EQ(read.Workplace(), QStringLiteral("Bakery"));
    // Patient 57's records in the fixture: 101 at "Bäcker & Söhne" and 104 at "Mill".
    ASSERT_EQ(read.RecordWorkplaces().Count(), 2);
    // These names come from the local file, since the reply mentions only one workplace, and that
    // as a digest.
    EXPECT_EQ(read.RecordWorkplaces().getByIndex(0), QStringLiteral("B\u00E4cker & S\u00F6hne"));
    EXPECT_EQ(read.RecordWorkplaces().getByIndex(1), QStringLiteral("Mill"));

    // The new script takes the place of the earlier one. Version 3 was accepted above, so 4 is the
    // first version that has to be refused.
    f.Server.Server.Script(QStringLiteral("getPatientData"),
        FakeReply::Values({"Result", "patientdata", "messageforuser"},
            {FakeValue::Bool(true),
                FakeValue::Bin("<anonymousdetails><version>4</version></anonymousdetails>"), Says("")}));
    EXPECT_FALSE(f.Run(
        std::make_shared<TCallOpenPatientAnonymousDetailsAndCreatePersonalDetails>(anonymous, personal)));
    // Also shows that the successful load before it reported nothing. It must hold before the
    // first message is read.
    ASSERT_EQ(f.Messages().size(), 1u);
    EXPECT_EQ(f.Messages()[0].caption, QStringLiteral("Failed to load clinical / audit details"));
    EXPECT_TRUE(f.Messages()[0].messagetext.startsWith(
        QStringLiteral("These patient details are for a newer version")));
    // A refused load does not leave the previous patient's answers standing: smkEx from the first
    // load is back to unknown.
    EXPECT_EQ(anonymous.Locked().Smoking(), smkUnknown);
}
