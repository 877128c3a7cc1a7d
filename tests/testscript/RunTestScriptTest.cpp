/*
 * Runs whole test scripts through the runner and checks the messages, the overall result and the
 * requests that reach the call engine. The fixture writes the lines to a script in a temporary
 * folder, where the files they name are looked up as well, and collects the messages in a
 * recording sink. A fake engine stands in for the server and keeps its calls for the length of a
 * test, while sink and runner are new for each Run. A failing line makes the result false but does
 * not stop the script, so many cases put several lines into one run.
 */
#include "testscript/RunTestScript.h"

#include "FakeCallEngine.h"
#include "foundation/core/ProgramInformation.h"
#include "tests/support/EnvironmentSwitch.h"
#include "tests/support/Fixtures.h"
#include "tests/support/RecordingUserMessages.h"
#include "tests/support/TempFolder.h"
#include "testscript/ScriptFiles.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <optional>

#include <sys/stat.h>

namespace {

class RunTestScriptTest : public ::testing::Test
{
protected:
    // Runs the lines as a script in the temporary folder.
    bool Run(const QStringList& lines)
    {
        // The lines are joined with CR LF and the last one gets no line end, so a script may end
        // in the middle of a line.
        const QString script =
            Folder.Write(QStringLiteral("script.kts"), lines.join(QStringLiteral("\r\n")).toUtf8());
        // A new sink for each run: Texts() shows the messages of the latest run only.
        Results = std::make_shared<TRecordingUserMessages>();
        // The runner is new as well, so what one script line leaves for a later one lasts no
        // longer than the script. The engine is passed in and outlives it.
        TRunTestScript runner(Engine);
        return runner.RunTestScript(script, Results);
    }
    QStringList Texts() const { return Results->Texts(); }
    // The folder as the runner writes it in front of a file argument.
    QString Root() const { return Folder.Path() + u'/'; }

    // Declared first because the settings file below lies in this folder; members are built in the
    // order of declaration and destroyed in reverse.
    TempFolder Folder;
    TScopedProgramInformation Settings{Folder.File(QStringLiteral("settings.ini"))};
    // Takes the variable out of the environment, so that a value set on the machine cannot supply
    // a passphrase to tests that expect none.
    TEnvironmentSwitch NoPassphrase{"TARVO_TEST_PASSPHRASE", std::nullopt};
    // Shared by all runs of one test: Calls keeps growing, and Succeed and AuditReply stay as they
    // were last set.
    TFakeCallEngine Engine;
    std::shared_ptr<TRecordingUserMessages> Results;
};

// Builds a server call line. The four quoted arguments stand in the order proxy, format, request,
// expected outcome.
QString ServerLine(
    const QString& proxy, const QString& format, const QString& request, const QString& expected)
{
    // One arg() call with all four strings replaces the markers in a single pass, so a percent
    // sign inside an argument is not taken for a marker.
    return QStringLiteral("TESTTARVOSERVERCALL \"%1\" \"%2\" \"%3\" \"%4\"")
        .arg(proxy, format, request, expected);
}

// The usual case: the Tarvo proxy in binary format with a call that is expected to succeed.
QString TarvoLine(const QString& request, const QString& expected = QStringLiteral("True"))
{
    return ServerLine(QStringLiteral("TServiceTarvoProxy"), QStringLiteral("BIN"), request, expected);
}

const QString LoginMessage = QStringLiteral("The test script does not log in automatically in released "
                                            "versions of Tarvo for security reasons. Make sure "
                                            "you are logged in before running the script.");

} // namespace

TEST_F(RunTestScriptTest, RemAndEchoPassAndSendEveryMessagePlain)
{
    // REM gives no message at all, with or without text, and the command words match in any case.
    EXPECT_TRUE(Run({QStringLiteral("rem x"), QStringLiteral("ECHO"), QStringLiteral("Echo hello world"),
        QStringLiteral("REM")}));
    // An ECHO without text sends a single blank, not an empty message.
    EXPECT_EQ(Texts(), QStringList({QStringLiteral(" "), QStringLiteral("hello world")}));
    for (const RecordedUserMessage& m : Results->Messages()) {
        EXPECT_TRUE(m.caption.isEmpty());
        EXPECT_TRUE(m.url.isEmpty());
    }
}

TEST_F(RunTestScriptTest, FailingLinesDoNotStopTheLinesAfterThem)
{
    // The empty line fails too. It is not skipped but treated as a command that lacks its first
    // quoted argument, like the unknown word after it.
    EXPECT_FALSE(Run({QStringLiteral("ECHO first"), QString(), QStringLiteral("NOSUCHWORD"),
        QStringLiteral("ECHO last"), QStringLiteral("REM")}));
    EXPECT_EQ(Texts(),
        QStringList({QStringLiteral("first"),
            QStringLiteral("Error performing test \"\": Quoted argument 1 not found in the line"),
            QStringLiteral("Error performing test \"NOSUCHWORD\": Quoted argument 1 not found in the line"),
            QStringLiteral("last")}));
}

TEST_F(RunTestScriptTest, UnreadableScript)
{
    // Calls the runner directly, since Run would write the script that has to be absent here.
    Results = std::make_shared<TRecordingUserMessages>();
    TRunTestScript runner(Engine);
    EXPECT_FALSE(runner.RunTestScript(Folder.File(QStringLiteral("missing.kts")), Results));
    EXPECT_EQ(Texts(), QStringList({QStringLiteral("Error loading required script.")}));
}

TEST_F(RunTestScriptTest, AnErrorWhileReportingALineErrorGivesTheErrorBlock)
{
    // A sink that refuses the line-error message: the error escapes the line.
    class TRefusingSink : public TRecordingUserMessages
    {
    public:
        void processUserMessage(const QString& caption, const QString& text, const QString& url) override
        {
            // Refuses only the message for a failed line. The error block starts with "Error
            // performing command:", which does not match this prefix and so gets through.
            if (text.startsWith(QStringLiteral("Error performing test ")))
                throw Exception(QStringLiteral("sink refused"));
            TRecordingUserMessages::processUserMessage(caption, text, url);
        }
    };
    auto sink = std::make_shared<TRefusingSink>();
    TRunTestScript runner(Engine);
    // BAD has no quoted argument, which produces the line error that the sink refuses.
    const QString script = Folder.Write(QStringLiteral("script.kts"), "BAD\r\nECHO after");
    EXPECT_FALSE(runner.RunTestScript(script, sink));
    // The block gives the line and the error each under its own heading, indented by a blank, and
    // closes with a message of one blank. ECHO still runs after it.
    EXPECT_EQ(sink->Texts(),
        QStringList({QStringLiteral("Error performing command:"), QStringLiteral(" BAD"),
            QStringLiteral("Error returned:"), QStringLiteral(" sink refused"), QStringLiteral(" "),
            QStringLiteral("after")}));
}

TEST_F(RunTestScriptTest, LoginIsRefusedWithoutACall)
{
    // Neither the proxy nor the format is a name that other requests accept, yet the line passes:
    // a login is answered before these arguments can fail it.
    EXPECT_TRUE(Run({ServerLine(QStringLiteral("NoProxy"), QStringLiteral("XML"),
        QStringLiteral("TCallLogin"), QStringLiteral("false"))}));
    EXPECT_EQ(Texts(), QStringList({LoginMessage}));
    // The message alone does not prove that nothing was sent; the empty list does.
    EXPECT_TRUE(Engine.Calls.empty());
}

TEST_F(RunTestScriptTest, OutcomeIsComparedWithTheExpectation)
{
    struct Case
    {
        bool succeed;
        const char* expected;
        bool passes;
    };
    // The expected outcome is a boolean in any case or a number: 0 is false and -1 is true. A line
    // passes when the outcome equals it, so a failed call with "False" is a success.
    const Case cases[] = {{false, "False", true}, {false, "0", true}, {false, "TRUE", false},
        {true, "true", true}, {true, "-1", true}, {true, "false", false}};
    for (const Case& c : cases) {
        Engine.Succeed = c.succeed;
        EXPECT_EQ(Run({TarvoLine(QStringLiteral("TCallCheckServerOnline"), QString::fromUtf8(c.expected))}),
            c.passes)
            << c.expected;
        // The engine reports its message during the call, so it comes before the verdict whether
        // the line passes or not.
        EXPECT_EQ(Texts(),
            QStringList({QStringLiteral("request sent"),
                c.passes ? QStringLiteral("Test successful") : QStringLiteral("Test failed")}))
            << c.expected;
    }
}

TEST_F(RunTestScriptTest, RequestsAreBuiltWithTheTestIds)
{
    // Without a passphrase the backup and restore lines below would fail before they reach the
    // engine.
    ProgramInformation().SaveString(
        QStringLiteral("Options\\Testing"), QStringLiteral("TestPassphrase"), QStringLiteral("Phrase1"));
    using enum TTestScriptRequest;
    // The position in this list is the index into Engine.Calls further down, so a name put in the
    // middle shifts the checks by index. TCallGetAuditDetails stands twice on purpose, to show
    // what a repeated request carries.
    const QStringList names = {QStringLiteral("TCallCheckServerOnline"),
        QStringLiteral("TCallListPersonalDetailsBackups"), QStringLiteral("TListRecordsByCurrentUser"),
        QStringLiteral("TListRecordsByUser"), QStringLiteral("TListRecordsByPositiveGoldStandard"),
        QStringLiteral("TListRecordsByNegativeGoldStandard"), QStringLiteral("TListRecordsByAgent"),
        QStringLiteral("TCallRestorePersonalDetails"), QStringLiteral("TCallBackupPersonalDetails"),
        QStringLiteral("TCallOpenSpirometryRecord"),
        QStringLiteral("TCallOpenPatientsLatestSpirometryRecord"),
        QStringLiteral("TCallSaveSpirometryRecord"), QStringLiteral("TCallOpenPatientAnonymousDetails"),
        QStringLiteral("TCallSavePatientAnonymousDetails"), QStringLiteral("TCallGetAuditDetails"),
        QStringLiteral("TCallGetAuditDetails")};
    QStringList lines;
    for (const QString& name : names)
        lines << TarvoLine(name);
    // One call over the other proxy and format, as call 16. The format name is given in lower case
    // and still accepted.
    lines << ServerLine(QStringLiteral("TServiceAuthenticationProxy"), QStringLiteral("soap"),
        QStringLiteral("TCallCheckServerOnline"), QStringLiteral("True"));
    EXPECT_TRUE(Run(lines));
    // Sixteen names and one SOAP line make 17 calls. The test stops here on another count, because
    // the loops and checks below index both lists up to 16.
    ASSERT_EQ(Engine.Calls.size(), size_t(17));
    const TTestScriptRequest requests[] = {CheckServerOnline, ListPersonalDetailsBackups,
        ListRecordsByCurrentUser, ListRecordsByUser, ListRecordsByPositiveGoldStandard,
        ListRecordsByNegativeGoldStandard, ListRecordsByAgent, RestorePersonalDetails, BackupPersonalDetails,
        OpenSpirometryRecord, OpenPatientsLatestSpirometryRecord, SaveSpirometryRecord,
        OpenPatientAnonymousDetails, SavePatientAnonymousDetails, GetAuditDetails, GetAuditDetails,
        CheckServerOnline};
    for (size_t i = 0; i < Engine.Calls.size(); ++i)
        EXPECT_EQ(Engine.Calls[i].Call.Request, requests[i]) << i;
    for (size_t i = 0; i < 16; ++i) {
        EXPECT_EQ(Engine.Calls[i].Format, TTestScriptMessageFormat::Bin);
        EXPECT_EQ(Engine.Calls[i].Proxy, TTestScriptServiceProxy::Tarvo);
    }
    EXPECT_EQ(Engine.Calls[16].Format, TTestScriptMessageFormat::Soap);
    EXPECT_EQ(Engine.Calls[16].Proxy, TTestScriptServiceProxy::Authentication);
    // Index 3 is TListRecordsByUser; the checks that follow pick out the calls whose arguments
    // matter in the same way.
    EXPECT_EQ(Engine.Calls[3].Call.UserId, 2121);
    EXPECT_EQ(Engine.Calls[5].Call.RequiredRestDays, 14);
    EXPECT_EQ(Engine.Calls[6].Call.Agent, QStringLiteral("isocyanates"));
    // Restore is call 7 and backup call 8. Both carry the passphrase from the setting, while only
    // the backup is checked for a description.
    EXPECT_EQ(Engine.Calls[7].Call.BackupId, 19);
    EXPECT_EQ(Engine.Calls[7].Call.Passphrase, QStringLiteral("Phrase1"));
    EXPECT_EQ(Engine.Calls[8].Call.Description, QStringLiteral("Backup produced by test script"));
    EXPECT_EQ(Engine.Calls[8].Call.Passphrase, QStringLiteral("Phrase1"));
    EXPECT_EQ(Engine.Calls[9].Call.InternetRecordId, 498);
    EXPECT_EQ(Engine.Calls[10].Call.InternetPatientId, 318);
    EXPECT_EQ(Engine.Calls[12].Call.InternetPatientId, 318);
    const QList<int32_t> records = {1320, 1321, 1322, 1323, 1324, 1325};
    const QList<int32_t> patients = {906, 907, 908, 909};
    EXPECT_EQ(Engine.Calls[14].Call.RecordIds, records);
    EXPECT_EQ(Engine.Calls[14].Call.PatientIds, patients);
    // The ids are added to the lists again when the request is repeated in one script, so the
    // second call has 12 record ids where the first had 6, and 8 patient ids instead of 4. The
    // first call keeps its short lists because the engine stored a copy.
    EXPECT_EQ(Engine.Calls[15].Call.RecordIds, records + records);
    EXPECT_EQ(Engine.Calls[15].Call.PatientIds, patients + patients);
    // The passphrase goes to the engine but must not appear in any message of the run.
    for (const QString& text : Texts())
        EXPECT_FALSE(text.contains(QStringLiteral("Phrase1")));
}

TEST_F(RunTestScriptTest, InvalidNamesFailTheLine)
{
    const QString tarvo = QStringLiteral("TServiceTarvoProxy");
    const QString bin = QStringLiteral("BIN");
    const QString online = QStringLiteral("TCallCheckServerOnline");
    struct Case
    {
        QString line;
        QString error;
    };
    // Request names must match in case, unlike command words. The last row has three quoted
    // arguments, so the fourth, the expected outcome, is reported as not found. "yes" is no
    // boolean here, though it is a valid word in expected-values files.
    const Case cases[] = {
        {ServerLine(tarvo, bin, QStringLiteral("TCallNothing"), QStringLiteral("True")),
            QStringLiteral("\"TCallNothing\" is not a valid value for the servercall.")},
        {ServerLine(tarvo, bin, QStringLiteral("tcallcheckserveronline"), QStringLiteral("True")),
            QStringLiteral("\"tcallcheckserveronline\" is not a valid value for the servercall.")},
        {ServerLine(QStringLiteral("TServiceOther"), bin, online, QStringLiteral("True")),
            QStringLiteral(
                "\"TServiceOther\" is not a valid value for the serviceproxy, use TServiceTarvoProxy or "
                "TServiceAuthenticationProxy")},
        {ServerLine(tarvo, QStringLiteral("xml"), online, QStringLiteral("True")),
            QStringLiteral("xml is not a valid message format, use \"BIN\" or \"SOAP\"")},
        {ServerLine(tarvo, bin, online, QStringLiteral("yes")),
            QStringLiteral("'yes' is not a valid boolean value")},
        {QStringLiteral("TESTTARVOSERVERCALL \"a\" \"b\" \"c\""),
            QStringLiteral("Quoted argument 4 not found in the line")},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Run({c.line}));
        // The error repeats the script line as written, with its inner quotes, and is the only
        // message: no "Test failed" follows a line that raised.
        EXPECT_EQ(Texts(),
            QStringList(
                {QStringLiteral("Error performing test \"") + c.line + QStringLiteral("\": ") + c.error}));
    }
    // All four arguments are checked before the call, even the expected outcome, so a wrong one
    // sends nothing.
    EXPECT_TRUE(Engine.Calls.empty());
}

TEST_F(RunTestScriptTest, BackupAndRestoreNeedThePassphrase)
{
    const QString missing = QStringLiteral("The test pass phrase is not set. Give it as the setting "
                                           "\"TestPassphrase\" under \"Options\\Testing\" or in "
                                           "the environment variable TARVO_TEST_PASSPHRASE.");
    const QString backup = TarvoLine(QStringLiteral("TCallBackupPersonalDetails"));
    const QString restore = TarvoLine(QStringLiteral("TCallRestorePersonalDetails"));
    // Both lines are in one script to show that each of them asks for the passphrase and fails by
    // itself.
    EXPECT_FALSE(Run({backup, restore}));
    EXPECT_EQ(Texts(),
        QStringList({QStringLiteral("Error performing test \"") + backup + QStringLiteral("\": ") + missing,
            QStringLiteral("Error performing test \"") + restore + QStringLiteral("\": ") + missing}));
    EXPECT_TRUE(Engine.Calls.empty());

    // Sets the variable that the fixture had taken away, for the rest of this test.
    TEnvironmentSwitch ci("TARVO_TEST_PASSPHRASE", QByteArray("FromCi9"));
    EXPECT_TRUE(Run({backup}));
    // Still 1 after three lines: the two failed ones never reached the engine.
    ASSERT_EQ(Engine.Calls.size(), size_t(1));
    EXPECT_EQ(Engine.Calls[0].Call.Passphrase, QStringLiteral("FromCi9"));

    // The variable is still set, so the next call shows that the setting comes before the
    // environment.
    ProgramInformation().SaveString(
        QStringLiteral("Options\\Testing"), QStringLiteral("TestPassphrase"), QStringLiteral("FromSetting2"));
    EXPECT_TRUE(Run({restore}));
    // The engine keeps the call of the previous run, so the restore is the second entry.
    ASSERT_EQ(Engine.Calls.size(), size_t(2));
    EXPECT_EQ(Engine.Calls[1].Call.Passphrase, QStringLiteral("FromSetting2"));
}

namespace {

// The data elements lie at different depths: inside datas, inside another element and directly
// under a category. Records has no denominator and the numerator of Jobs is not a number, which
// tests how such values are compared.
const QByteArray ServerAudit = R"(<?xml version="1.0"?>
<audit>
  <category name="one">
    <datas>
      <data title="Patients" numerator="12" denominator="40"/>
      <data title="Records" numerator="3"/>
    </datas>
  </category>
  <category name="two">
    <deeper><data title="Agents" numerator="5" denominator="7"/></deeper>
    <data title="Jobs" numerator="x" denominator="9"/>
  </category>
</audit>
)";

} // namespace

TEST_F(RunTestScriptTest, AuditDataIsComparedByTitle)
{
    // Records differs in its numerator, 4 against 3, but its denominator 0 agrees with the one the
    // server leaves out. Jobs agrees as well, because x counts as 0. Agents differs in its
    // denominator, and Missing has no partner in the reply.
    Folder.Write(QStringLiteral("expected.xml"), R"(<report>
  <section><datas>
    <data title="Patients" numerator="12" denominator="40"/>
    <data title="Records" numerator="4" denominator="0"/>
  </datas></section>
  <section><datas>
    <data title="Agents" numerator="5" denominator="8"/>
    <data title="Missing" numerator="1" denominator="1"/>
    <data title="Jobs" numerator="0" denominator="9"/>
  </datas></section>
</report>)");
    // What the fake engine loads as audit data when the script asks for the details.
    Engine.AuditReply = ServerAudit;
    const QString compare = QStringLiteral("TESTXMLTARVOAUDITCENTERREPORTDATA \"expected.xml\"");
    // The same comparison runs before and after the request. The first has no server data yet, so
    // none of the five titles is found; the second uses what the line between them fetched.
    EXPECT_FALSE(Run({compare, TarvoLine(QStringLiteral("TCallGetAuditDetails")), compare}));
    // A matching title gives no message, so Patients is named only in the first comparison. All
    // differences are listed before the single "Test failed".
    EXPECT_EQ(Texts(),
        QStringList({
            QStringLiteral("Patients not found in data returned from server"),
            QStringLiteral("Records not found in data returned from server"),
            QStringLiteral("Agents not found in data returned from server"),
            QStringLiteral("Missing not found in data returned from server"),
            QStringLiteral("Jobs not found in data returned from server"),
            QStringLiteral("Test failed"),
            QStringLiteral("request sent"),
            QStringLiteral("Test successful"),
            QStringLiteral("Incorrect numerator for RecordsValue found 3, correct value 4."),
            QStringLiteral("Incorrect denominator for AgentsValue found 7, correct value 8."),
            QStringLiteral("Missing not found in data returned from server"),
            QStringLiteral("Test failed"),
        }));
}

TEST_F(RunTestScriptTest, MatchingAuditDataPasses)
{
    QDir(Folder.Path()).mkdir(QStringLiteral("sub"));
    // The titles come in another order than in the reply, since they are looked up by name. Jobs
    // has no numerator here, which equals the x of the server as both count as 0.
    Folder.Write(QStringLiteral("sub/expected.xml"),
        R"(<r><a><datas><data title="Jobs" denominator="9"/><data title="Patients" numerator="12" denominator="40"/></datas></a></r>)");
    Engine.AuditReply = ServerAudit;
    // The command word matches in any case, and a backslash in a file argument separates folders
    // on this platform too.
    EXPECT_TRUE(Run({TarvoLine(QStringLiteral("TCallGetAuditDetails")),
        QStringLiteral("testxmlTarvoAuditCenterReportData \"sub\\expected.xml\"")}));
    EXPECT_EQ(Texts(),
        QStringList({QStringLiteral("request sent"), QStringLiteral("Test successful"),
            QStringLiteral("Test successful")}));
}

TEST_F(RunTestScriptTest, AuditFileProblems)
{
    // Three files that exist but differ in how far a comparison gets: the first has no fitting
    // command, the second does not parse, and the third parses but lacks the datas element.
    Folder.Write(QStringLiteral("exists.xml"), "<r/>");
    Folder.Write(QStringLiteral("broken.xml"), "<r><unclosed></r>");
    Folder.Write(QStringLiteral("nodatas.xml"), "<r><section/></r>");
    // The same unknown command with a present and an absent file. The first is reported as
    // unknown, the second only as a missing file, so the file is looked for before the command
    // word is judged.
    const QString other = QStringLiteral("TESTXMLOTHER \"exists.xml\"");
    const QString otherMissing = QStringLiteral("TESTXMLOTHER \"absent.xml\"");
    const QString broken = QStringLiteral("TESTXMLTARVOAUDITCENTERREPORTDATA \"broken.xml\"");
    const QString noDatas = QStringLiteral("TESTXMLTARVOAUDITCENTERREPORTDATA \"nodatas.xml\"");
    EXPECT_FALSE(Run({other, otherMissing, broken, noDatas}));
    const QStringList texts = Texts();
    // Three messages for the unknown command and one for each of the other three lines. The count
    // is asserted first because the texts are then taken by index.
    ASSERT_EQ(texts.size(), 6);
    EXPECT_EQ(texts.mid(0, 4),
        QStringList({QStringLiteral("Error - unknown command"),
            QStringLiteral(" Command found: TESTXMLOTHER"), QStringLiteral("Test failed"),
            QStringLiteral("Could not find file: ") + Root() + QStringLiteral("absent.xmlfor command: ")
                + otherMissing}));
    // Only the beginning is compared, because what follows is the parser's own description of the
    // error. The file is named here as the script wrote it, without the folder.
    EXPECT_TRUE(texts[4].startsWith(QStringLiteral("Error opening: broken.xml, for command: ") + broken
        + QStringLiteral(", error returned: ")))
        << texts[4].toStdString();
    EXPECT_EQ(texts[5],
        QStringLiteral("Error performing test \"") + noDatas
            + QStringLiteral("\": Element \"datas\" not found in \"section\" of the expected document"));
}

TEST_F(RunTestScriptTest, RecordCommands)
{
    // The record is read as a KXF document whatever its extension.
    Folder.Write(QStringLiteral("rec.dat"), ReadFixture(QStringLiteral("record/full.kxf")));
    Folder.Write(QStringLiteral("broken.kxf"), "not a document");
    QDir(Folder.Path()).mkdir(QStringLiteral("exp"));
    Folder.Write(QStringLiteral("exp/exp.txt"), "1\r\n");
    // Each line has one thing wrong: the record is absent, the expected file is absent, the word
    // is unknown, or the record cannot be read. The paths use both kinds of slash.
    const QString noRecord = QStringLiteral("AVERAGEHOUR \"none.kxf\" \"exp\\exp.txt\"");
    const QString noExpected = QStringLiteral("AVERAGEHOUR \"rec.dat\" \"none.txt\"");
    const QString unknown = QStringLiteral("NOSUCHCALC \"rec.dat\" \"exp\\exp.txt\"");
    const QString broken = QStringLiteral("QUALITY \"broken.kxf\" \"exp/exp.txt\"");
    EXPECT_FALSE(Run({noRecord, noExpected, unknown, broken}));
    const QStringList texts = Texts();
    // One message for each absent file, three for the unknown command and two for the broken
    // record make 7.
    ASSERT_EQ(texts.size(), 7);
    EXPECT_EQ(texts.mid(0, 5),
        QStringList({
            QStringLiteral("Could not find file: ") + Root() + QStringLiteral("none.kxf, for command: ")
                + noRecord,
            QStringLiteral("Could not find file: ") + Root() + QStringLiteral("none.txt, for command: ")
                + noExpected,
            QStringLiteral("Error - unknown command"),
            QStringLiteral(" Command found: NOSUCHCALC"),
            QStringLiteral("Test failed"),
        }));
    // The record reader names the file that failed just before the failure itself.
    EXPECT_EQ(texts[5],
        QStringLiteral("Error in ") + QDir::toNativeSeparators(Root()) + QStringLiteral("broken.kxf:"));
    // The reason after the colon comes from the reader, so only the part in front of it is fixed.
    EXPECT_TRUE(
        texts[6].startsWith(QStringLiteral("Error performing test \"") + broken + QStringLiteral("\": ")))
        << texts[6].toStdString();
}

// A device or a pipe named by a script would be read without end or block
// the run; a huge file is no test data. Each fails its line unread, and so
// does a folder, named as one.
TEST_F(RunTestScriptTest, FilesThatAreNotRegularOrTooLargeFailTheirLine)
{
    // A folder with the extension of a record, to show that the name does not decide.
    QDir(Folder.Path()).mkdir(QStringLiteral("records.kxf"));
    // Opening a pipe for reading waits for a writer, and this one has none, so a runner that
    // opened it would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Folder.File(QStringLiteral("pipe.txt"))).constData(), 0600), 0);
    // A link to a device: the kind of file is judged by what the link leads to, not by the link.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), Folder.File(QStringLiteral("device.kxf"))));
    QFile large(Folder.File(QStringLiteral("large.txt")));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly));
    // One byte above the limit, the smallest size that must be refused. Resizing sets the length
    // without writing the content.
    ASSERT_TRUE(large.resize(MaxScriptFileSize + 1));
    large.close();
    // A good record and a good expected file, so that in the lines below only the other argument
    // can be the reason for the failure.
    Folder.Write(QStringLiteral("rec.kxf"), ReadFixture(QStringLiteral("record/full.kxf")));
    Folder.Write(QStringLiteral("exp.txt"), "1\r\n");
    const QString device = QStringLiteral("AVERAGEHOUR \"device.kxf\" \"exp.txt\"");
    const QString pipe = QStringLiteral("AVERAGEHOUR \"rec.kxf\" \"pipe.txt\"");
    const QString tooLarge = QStringLiteral("AVERAGEHOUR \"rec.kxf\" \"large.txt\"");
    const QString xmlPipe = QStringLiteral("TESTXMLTARVOAUDITCENTERREPORTDATA \"pipe.txt\"");
    const QString folder = QStringLiteral("AVERAGEHOUR \"records.kxf\" \"exp.txt\"");
    const QString xmlFolder = QStringLiteral("TESTXMLTARVOAUDITCENTERREPORTDATA \"records.kxf\"");
    // The pipe and the folder are given to both kinds of command, since record and audit lines
    // must both refuse them. The ECHO at the end proves that the run got past them all.
    EXPECT_FALSE(Run({device, pipe, tooLarge, xmlPipe, folder, xmlFolder, QStringLiteral("ECHO after")}));
    EXPECT_EQ(Texts(),
        QStringList({
            QStringLiteral("Not a regular file: ") + Root() + QStringLiteral("device.kxf, for command: ")
                + device,
            QStringLiteral("Not a regular file: ") + Root() + QStringLiteral("pipe.txt, for command: ")
                + pipe,
            QStringLiteral("File larger than 200 MB: ") + Root() + QStringLiteral("large.txt, for command: ")
                + tooLarge,
            QStringLiteral("Not a regular file: ") + Root() + QStringLiteral("pipe.txt, for command: ")
                + xmlPipe,
            QStringLiteral("A folder, not a file: ") + Root() + QStringLiteral("records.kxf, for command: ")
                + folder,
            QStringLiteral("A folder, not a file: ") + Root() + QStringLiteral("records.kxf, for command: ")
                + xmlFolder,
            QStringLiteral("after"),
        }));

    // Nor is a script read from a pipe.
    Results = std::make_shared<TRecordingUserMessages>();
    // Started directly because Run would write a regular script file of its own. A pipe as script
    // gives the same message as a script that is absent.
    TRunTestScript runner(Engine);
    EXPECT_FALSE(runner.RunTestScript(Folder.File(QStringLiteral("pipe.txt")), Results));
    EXPECT_EQ(Texts(), QStringList({QStringLiteral("Error loading required script.")}));
}
