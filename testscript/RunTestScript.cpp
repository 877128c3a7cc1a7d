/*
 * Runs a test script line by line and reports through the message sink whether its tests pass.
 * RunCommand picks a handler from the command word: a remark or echo, a server call, an XML
 * comparison, or a calculation on a record file checked against an expected file. State is carried
 * between lines: a server call is given FAuditDataXML, and a later audit report test compares that
 * document with the expected one, so the call has to come first in the script. A failed or raising
 * line makes the whole result false, but the lines after it still run.
 */
#include "testscript/RunTestScript.h"

#include "foundation/core/Exceptions.h"
#include "foundation/core/FileNames.h"
#include "foundation/core/NumberConversions.h"
#include "foundation/core/TextFile.h"
#include "record/Interpretation.h"
#include "record/SpirometryRecord.h"
#include "testscript/ScriptFiles.h"
#include "testscript/TestScriptCalculationCommands.h"
#include "testscript/TestScriptChecks.h"
#include "testscript/TestScriptLines.h"
#include "testscript/TestScriptServerCalls.h"

#include <QFile>

#include <cstring>

#include <pugixml.hpp>

namespace {

const QString AuditCentreReportCommand = QStringLiteral("TESTXMLTARVOAUDITCENTERREPORTDATA");

// The project's Exception carries its text as a QString; the what() of any other exception is
// decoded as UTF-8.
QString ErrorText(const std::exception& error)
{
    if (const auto* ours = dynamic_cast<const Exception*>(&error))
        return ours->Message();
    return QString::fromUtf8(error.what());
}

// A missing attribute yields an empty string in pugixml, and text that is no integer falls back to
// the default, so both count as 0.
int32_t IntegerAttribute(const pugi::xml_node& node, const char* name)
{
    return StrToIntDef(QString::fromUtf8(node.attribute(name).value()), 0);
}

} // namespace

// Both documents exist from the start, so an audit report test without an earlier server call
// meets an empty document and reports each title as not found.
TRunTestScript::TRunTestScript(ITestScriptCallEngine& engine)
    : FEngine(engine)
    , FAuditDataXML(std::make_unique<pugi::xml_document>())
    , FTestXML(std::make_unique<pugi::xml_document>())
{ }

// Defaulted here, where the types held by the unique_ptr members are complete, as deleting them
// requires.
TRunTestScript::~TRunTestScript() = default;

void TRunTestScript::Message(const QString& text)
{
    FResults->processUserMessage(QString(), text, QString());
}

bool TRunTestScript::RunTestScript(const QString& fileName, IProcessUserMessagePtr results)
{
    // File names from the script are appended to this path as they stand, so it has to end in its
    // own separator.
    FRootPath = ScriptFolder(fileName);
    FResults = std::move(results);
    FChecks = std::make_unique<TTestScriptChecks>(*FResults);
    QStringList lines;
    try {
        lines = LoadTestScriptLines(fileName);
    } catch (const std::exception&) {
        Message(QStringLiteral("Error loading required script."));
        return false;
    }
    bool result = true;
    for (const QString& line : std::as_const(lines)) {
        try {
            // The line is run before its outcome is joined to the result, so an earlier failure
            // does not keep later lines from running. A script without lines passes.
            const bool passed = RunScriptLine(line);
            result = result && passed;
        } catch (const std::exception& error) {
            // RunScriptLine already turns an exception from a command into a message, so this
            // handler gets what is thrown while that message is being made.
            Message(QStringLiteral("Error performing command:"));
            Message(u' ' + line);
            Message(QStringLiteral("Error returned:"));
            Message(u' ' + ErrorText(error));
            Message(QStringLiteral(" "));
            result = false;
        }
    }
    return result;
}

// An exception leaves the command before ReportOutcome is reached, so such a line gives this error
// message and no "Test failed".
bool TRunTestScript::RunScriptLine(const QString& line)
{
    try {
        return RunCommand(line);
    } catch (const std::exception& error) {
        Message(
            QStringLiteral("Error performing test \"") + line + QStringLiteral("\": ") + ErrorText(error));
        return false;
    }
}

bool TRunTestScript::RunCommand(const QString& line)
{
    const QString word = GetCommandWord(line);
    if (word == QStringLiteral("REM"))
        return true;
    if (word == QStringLiteral("ECHO")) {
        Message(GetCommandText(line));
        return true;
    }
    if (word == QStringLiteral("TESTTARVOSERVERCALL"))
        return TestServerCall(line);
    if (word.startsWith(QStringLiteral("TESTXML")))
        return TestXmlFile(line, word);
    // Any other word is taken for a calculation on a record, so an unknown one has its two files
    // checked before RunCalculationCommand gets to see it.
    return TestRecordFile(line, word);
}

bool TRunTestScript::ReportOutcome(bool passed)
{
    Message(passed ? QStringLiteral("Test successful") : QStringLiteral("Test failed"));
    return passed;
}

// Gives one message for a file that cannot be used and returns true only for a readable one. The
// separator goes into the missing-file message alone; the others have a fixed ", ".
bool TRunTestScript::ScriptFileReadable(const QString& file, const QString& separator, const QString& line)
{
    const QString forCommand = QStringLiteral("for command: ") + line;
    switch (ScriptFileState(FRootPath + file)) {
    case TScriptFileState::Readable:
        return true;
    case TScriptFileState::Missing:
        Message(QStringLiteral("Could not find file: ") + FRootPath + file + separator + forCommand);
        break;
    case TScriptFileState::Folder:
        Message(
            QStringLiteral("A folder, not a file: ") + FRootPath + file + QStringLiteral(", ") + forCommand);
        break;
    case TScriptFileState::NotRegular:
        Message(
            QStringLiteral("Not a regular file: ") + FRootPath + file + QStringLiteral(", ") + forCommand);
        break;
    case TScriptFileState::TooLarge:
        Message(QStringLiteral("File larger than ") + MaxScriptFileSizeText() + QStringLiteral(": ")
            + FRootPath + file + QStringLiteral(", ") + forCommand);
        break;
    }
    return false;
}

bool TRunTestScript::TestServerCall(const QString& line)
{
    const QString proxyName = GetQuotedArgument(line, 1);
    const QString formatName = GetQuotedArgument(line, 2);
    const QString requestName = GetQuotedArgument(line, 3);
    const bool expected = ScriptTextToBoolean(GetQuotedArgument(line, 4));
    if (requestName == QLatin1String(TestScriptLoginRequest)) {
        Message(
            QStringLiteral("The test script does not log in automatically in released versions of Tarvo for "
                           "security reasons. Make sure you are logged in before running the script."));
        return true;
    }
    const TTestScriptMessageFormat format = TestScriptMessageFormat(formatName);
    const TTestScriptServerCall call = CreateServerCall(requestName, FInternetRecordIDs, FInternetPatientIDs);
    const TTestScriptServiceProxy proxy = CreateServiceProxy(proxyName);
    // The call's own success is not the outcome: the test passes when it equals the script's
    // fourth argument, so a call that fails where failure is expected is a successful test.
    const bool succeeded = FEngine.CallMessage(format, proxy, call, *FAuditDataXML, *FResults);
    return ReportOutcome(succeeded == expected);
}

bool TRunTestScript::TestXmlFile(const QString& line, const QString& commandWord)
{
    const QString file = GetQuotedArgument(line, 1);
    // The original message has no separator before "for command: "; kept as users know it.
    if (!ScriptFileReadable(file, QString(), line))
        return false;
    QFile input(NativeFileName(FRootPath + file));
    QString loadError;
    if (!input.open(QIODevice::ReadOnly))
        loadError = input.errorString();
    else {
        const QByteArray bytes = input.readAll();
        // load_buffer parses a copy of the bytes, so the array may go at the end of this block,
        // and it replaces the document loaded by an earlier line.
        const pugi::xml_parse_result parsed = FTestXML->load_buffer(bytes.constData(), bytes.size());
        if (!parsed)
            loadError = QString::fromUtf8(parsed.description());
        else if (!FTestXML->document_element())
            loadError = QStringLiteral("No root element");
    }
    if (!loadError.isEmpty()) {
        Message(QStringLiteral("Error opening: ") + file + QStringLiteral(", for command: ") + line
            + QStringLiteral(", error returned: ") + loadError);
        return false;
    }
    if (commandWord != AuditCentreReportCommand) {
        ReportUnknownCommand(*FResults, commandWord);
        return ReportOutcome(false);
    }
    return ReportOutcome(CompareAuditCentreData());
}

// Goes through the expected document only: each element under a category's "datas" is looked up in
// the server data, and server entries that are not expected do not affect the result.
bool TRunTestScript::CompareAuditCentreData()
{
    bool result = true;
    const pugi::xml_node serverRoot = FAuditDataXML->document_element();
    for (const pugi::xml_node category : FTestXML->document_element().children()) {
        if (category.type() != pugi::node_element)
            continue;
        // A category without this element raises, which ends the whole comparison; the titles of
        // later categories are not checked.
        const pugi::xml_node datas = category.child("datas");
        if (!datas)
            throw Exception(QStringLiteral("Element \"datas\" not found in \"")
                + QString::fromUtf8(category.name()) + QStringLiteral("\" of the expected document"));
        for (const pugi::xml_node expected : datas.children()) {
            if (expected.type() != pugi::node_element)
                continue;
            const char* title = expected.attribute("title").value();
            const QString titleText = QString::fromUtf8(title);
            // find_node searches the whole tree below the root depth first and returns the first
            // match, so the category plays no part and a title used twice always finds the first
            // entry. Letter case counts. The separate attribute test keeps an element without a
            // title from matching an expected title that is empty.
            const pugi::xml_node found = serverRoot.find_node([title](const pugi::xml_node& node) {
                return node.type() == pugi::node_element && std::strcmp(node.name(), "data") == 0
                    && node.attribute("title") && std::strcmp(node.attribute("title").value(), title) == 0;
            });
            if (!found) {
                Message(titleText + QStringLiteral(" not found in data returned from server"));
                result = false;
                continue;
            }
            // Numerator and denominator are both checked before the results are joined, so a wrong
            // numerator does not hide a wrong denominator.
            const bool numerator = FChecks->CheckInteger(IntegerAttribute(expected, "numerator"),
                IntegerAttribute(found, "numerator"), QStringLiteral("Incorrect numerator for ") + titleText);
            const bool denominator = FChecks->CheckInteger(IntegerAttribute(expected, "denominator"),
                IntegerAttribute(found, "denominator"),
                QStringLiteral("Incorrect denominator for ") + titleText);
            result = result && numerator && denominator;
        }
    }
    return result;
}

bool TRunTestScript::TestRecordFile(const QString& line, const QString& commandWord)
{
    QString recordFile;
    QString expectedFile;
    GetTwoQuotedArguments(line, recordFile, expectedFile);
    const QString separator = QStringLiteral(", ");
    if (!ScriptFileReadable(recordFile, separator, line)
        || !ScriptFileReadable(expectedFile, separator, line))
        return false;
    TextFile expected;
    expected.OpenRead(NativeFileName(FRootPath + expectedFile));
    // Whatever its extension, the record file is read as a KXF document.
    TSpirometryRecordContainer record;
    // ReadFromKXF is given only the message sink, so the file name has to be set on the record
    // first.
    record.Editable().SetFilename(NativeFileName(FRootPath + recordFile));
    record.Editable().ReadFromKXF(FResults.get());
    TInterpretationContainer settings;
    // Copied after the record has been read, when its interpretation is filled in. Commands change
    // this copy, as MILLERCORRECT does with the linear setting, and the record and later lines are
    // not affected.
    settings.Editable().Copy(record.Locked().Demographic().SolarInterpretation());
    TTestScriptCalculation calculation{expected, record.Locked(), settings.Editable(), *FChecks, *FResults};
    return ReportOutcome(RunCalculationCommand(commandWord, calculation));
}
