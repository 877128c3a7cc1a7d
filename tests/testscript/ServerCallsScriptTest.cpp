// A test script of every server request, run line by line through the real
// call engine against the loopback record server.

#include "foundation/core/VaskEncryption.h"
#include "tests/server/RequestFixture.h"
#include "testscript/RunTestScript.h"
#include "testscript/TestScriptServerCallEngine.h"

#include <gtest/gtest.h>

namespace {

// Backup19 encrypts with this value, the fixture puts the same value in the environment for the
// script run, and the first test searches the sent bodies for it. All three must use one constant,
// or the search would look for a pass phrase that was not in use.
const QByteArray PassPhrase = "Kestrel2024";

const QByteArray ServerRecord = R"(<?xml version="1.0" encoding="UTF-8"?>
<serialspirometryrecords><serialspirometryrecord><version>2</version>
<demographic><workplace>C07C35714963668A8EC1B8784F83D143</workplace></demographic>
<timeline><reading><datetime>2024-03-01T07:00:00.000Z</datetime><values><pef>410</pef></values></reading></timeline>
</serialspirometryrecord></serialspirometryrecords>
)";

FakeReply Records()
{
    // Names and values are paired by position, so both lists must keep the same length and order.
    // The 498 passed here is also the record id that the first test expects getspirometryrecord to
    // send.
    return FakeReply::Values({"Result", "records", "messageforuser"},
        {FakeValue::Bool(true), FakeValue::Array({OpenFile(498, 45352, 45380)}), Says("")});
}

FakeReply Accepted()
{
    return FakeReply::Values({"Result", "messageforuser"}, {FakeValue::Bool(true), Says("")});
}

// The payload's field name differs by request, here mangledfile, kxf or patientdata, so the caller
// passes it; the bytes go as a binary value.
FakeReply Document(const char* name, const QByteArray& bytes)
{
    return FakeReply::Values(
        {"Result", name, "messageforuser"}, {FakeValue::Bool(true), FakeValue::Bin(bytes), Says("")});
}

// The fixture's personal-details file as backup 19 holds it, under the test pass phrase.
QByteArray Backup19()
{
    return EncryptBytesWithPassPhrase(ReadFixture(QStringLiteral("server/kpd/patients.kpd")), PassPhrase);
}

class ServerCallsScript : public ::testing::Test
{
protected:
    // Must run before RunScript in a test that expects success, because it gives the server a
    // reply for each of the fifteen requests. The second test leaves it out, since its requests go
    // to another address.
    void Seed()
    {
        FakeRecordServer& server = F.Server.Server;
        server.Script(QStringLiteral("responding"), FakeReply::Values({"Result"}, {FakeValue::Ansi("up")}));
        server.Script(QStringLiteral("listPersonalDetailsFileBackupsForUser"),
            FakeReply::Values({"Result", "backups", "messageforuser"},
                {FakeValue::Bool(true),
                    FakeValue::Array({FakeValue::Struct(QStringLiteral("ttarvopersonaldetailsfilebackup"),
                        {QStringLiteral("backupid"), QStringLiteral("backupdate"),
                            QStringLiteral("backupdescription")},
                        {FakeValue::Int(19), FakeValue::Date(45000), FakeValue::Ansi("weekly")})}),
                    Says("")}));
        // The five searches get the same reply, so what tells them apart in the test is the
        // parameters they send.
        for (const char* search : {"searchbycurrentuser", "searchbyuser", "searchbypositivegoldstandard",
                 "searchbynegativegoldstandard", "searchbyagent"})
            server.Script(QString::fromLatin1(search), Records());
        server.Script(QStringLiteral("backupPersonalDetailsFile"), Accepted());
        server.Script(QStringLiteral("restorePersonalDetailsFile"), Document("mangledfile", Backup19()));
        server.Script(QStringLiteral("getspirometryrecord"), Document("kxf", ServerRecord));
        server.Script(QStringLiteral("getpatientslastspirometryrecord"), Document("kxf", ServerRecord));
        server.Script(QStringLiteral("SaveSerialSpirometryRecordUnEncrypted"),
            FakeReply::Values({"Result", "messageforuser", "replacedrecordid", "replacedinternetpatientid"},
                {FakeValue::Bool(true), Says(""), FakeValue::Int(498), FakeValue::Int(318)}));
        server.Script(QStringLiteral("getPatientData"),
            Document("patientdata",
                "<anonymousdetails><version>3</version><patients><patient><smoking>Ex-Smoker</smoking>"
                "</patient></patients></anonymousdetails>"));
        server.Script(QStringLiteral("setPatientDataUnEncrypted"),
            FakeReply::Values({"Result", "messageforuser", "returnedinternetpatientid"},
                {FakeValue::Bool(true), Says(""), FakeValue::Int(318)}));
        // A numerator of 6 and a denominator of 4 match the six record ids and four patient ids
        // that the first test expects in this request.
        server.Script(QStringLiteral("getAuditData"),
            FakeReply::Values({"Result", "messageforuser", "auditdata"},
                {FakeValue::Bool(true), Says(""),
                    FakeValue::Bin(
                        R"(<audit><datas><data title="Serial PEF records" numerator="6" denominator="4"/></datas></audit>)")}));
    }

    bool RunScript()
    {
        // The engine is declared before the runner that is built on it, so it is destroyed after
        // it. Messages go to the shared Results, so a second call in one test would add to the
        // counts of the first.
        TServerTestScriptCallEngine engine;
        TRunTestScript runner(engine);
        return runner.RunTestScript(FixturePath(QStringLiteral("kts/server_calls.kts")), Results);
    }

    // Counts entries equal to the whole text, so a longer message that merely contains it is not
    // counted.
    int Count(const QString& text) const { return int(Results->Texts().count(text)); }

    RequestFixture F;
    TEnvironmentSwitch TestPassPhrase{"TARVO_TEST_PASSPHRASE", PassPhrase};
    std::shared_ptr<TRecordingUserMessages> Results = std::make_shared<TRecordingUserMessages>();
};

} // namespace

TEST_F(ServerCallsScript, EveryRequestPassesAgainstTheServer)
{
    Seed();
    EXPECT_TRUE(RunScript()) << Results->Texts().join(u'\n').toStdString();
    // Fifteen requests and the audit-data comparison; the log-in line sends nothing.
    EXPECT_EQ(Count(QStringLiteral("Test successful")), 16);
    EXPECT_EQ(Count(QStringLiteral("Test failed")), 0);

    const std::vector<FakeRequest> sent = F.Server.Server.Requests();
    // An exact total also catches a request sent twice. ASSERT stops the test here, since with a
    // wrong total the checks below would only add noise.
    ASSERT_EQ(sent.size(), 15u);
    // Gives a copy of the first request with that method name, compared with case. ASSERT cannot
    // be used in a lambda that returns a value, so a request that was not sent is reported with
    // ADD_FAILURE, and an empty one lets the remaining checks run.
    const auto request = [&sent](const char* method) {
        for (const FakeRequest& r : sent)
            if (r.method == QLatin1String(method))
                return r;
        ADD_FAILURE() << method << " not sent";
        return FakeRequest{};
    };
    EXPECT_EQ(request("searchbyuser").IntParam(QStringLiteral("userid")), 2121);
    EXPECT_EQ(request("searchbynegativegoldstandard").IntParam(QStringLiteral("restdaysrequired")), 14);
    EXPECT_EQ(request("searchbyagent").Param(QStringLiteral("agent")).bytes, QByteArray("isocyanates"));
    EXPECT_EQ(request("restorePersonalDetailsFile").IntParam(QStringLiteral("backupid")), 19);
    EXPECT_EQ(request("getspirometryrecord").IntParam(QStringLiteral("recordid")), 498);
    EXPECT_EQ(request("getpatientslastspirometryrecord").IntParam(QStringLiteral("internetpatientid")), 318);
    EXPECT_EQ(request("getPatientData").IntParam(QStringLiteral("internetpatientid")), 318);
    EXPECT_EQ(request("getAuditData").Param(QStringLiteral("internetrecordids")).items.size(), 6u);
    EXPECT_EQ(request("getAuditData").Param(QStringLiteral("internetpatientids")).items.size(), 4u);
    const FakeRequest backup = request("backupPersonalDetailsFile");
    EXPECT_EQ(
        backup.Param(QStringLiteral("description")).bytes, QByteArray("Backup produced by test script"));
    for (const FakeRequest& r : sent)
        EXPECT_FALSE(r.body.contains(PassPhrase)) << r.method.toStdString();
}

TEST_F(ServerCallsScript, AgainstAStoppedServerEveryRequestFails)
{
    {
        // A server that was there and is gone: its port refuses.
        FakeRecordServer gone;
        // The address is read while the server still exists; the closing brace then destroys it,
        // which must happen before RunScript is called.
        F.Server.Transport.setInternetWebServiceUrl(gone.BaseUrl() + QStringLiteral("/bin"));
    }
    EXPECT_FALSE(RunScript());
    // The total equals that of the successful run, so the script must go on past each failed line
    // to its end, and the audit-data comparison must fail too.
    EXPECT_EQ(Count(QStringLiteral("Test failed")), 16);
    EXPECT_EQ(Count(QStringLiteral("Test successful")), 0);
}
