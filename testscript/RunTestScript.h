#pragma once

#include "foundation/core/TObject.h"
#include "foundation/core/UserMessageProcessor.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>

namespace pugi {
class xml_document;
}

class ITestScriptCallEngine;
class TTestScriptChecks;

// Runs a test script (a KTS file): one command a line, each checking one
// thing and reporting "Test successful" or "Test failed" with its reasons.
//
//   REM <any text>                 does nothing; passes
//   ECHO <text>                    sends the text (a single blank when there is none); passes
//   TESTTARVOSERVERCALL "proxy" "format" "request" "expected outcome"
//                                  sends one request to the record server and
//                                  compares whether it succeeded with the expectation
//   TESTXML... "expected XML file" compares the audit data of the last
//                                  "TCallGetAuditDetails" with the file;
//                                  only TESTXMLTARVOAUDITCENTERREPORTDATA is known
//   <word> "record file" "expected-values file"
//                                  a record command (TestScriptCalculationCommands.h)
//
// File arguments are relative to the script's folder and may use "\" or "/";
// a file that is not a regular file, or is larger than 200 MB, fails its
// line with a message (ScriptFiles.h).
// Every line runs, whatever the lines before it did; the script passes only
// when every line passes. Every message goes to the sink with an empty
// caption and help address. What one line stores (the audit data fetched,
// the id lists asked for, the engine's records) is seen by the lines after
// it, so one runner serves one run of one script.
class TRunTestScript : public TObject
{
public:
    // The engine sends the server-call lines; it must outlive the runner.
    explicit TRunTestScript(ITestScriptCallEngine& engine);
    ~TRunTestScript() override;

    // Runs the whole script; true when every line passed. A script that
    // cannot be read gives "Error loading required script." and false.
    bool RunTestScript(const QString& fileName, IProcessUserMessagePtr results);
    // Runs one line; any error inside it becomes the message
    // 'Error performing test "<line>": <error>' and the line fails.
    bool RunScriptLine(const QString& line);

private:
    bool RunCommand(const QString& line);
    bool TestServerCall(const QString& line);
    bool TestXmlFile(const QString& line, const QString& commandWord);
    bool CompareAuditCentreData();
    bool TestRecordFile(const QString& line, const QString& commandWord);
    bool ReportOutcome(bool passed);
    // Whether FRootPath + file is a regular file the script may read;
    // otherwise reports it missing (with the separator given before "for
    // command: "), not a regular file, or too large.
    bool ScriptFileReadable(const QString& file, const QString& separator, const QString& line);
    void Message(const QString& text);

    ITestScriptCallEngine& FEngine;
    IProcessUserMessagePtr FResults;
    std::unique_ptr<TTestScriptChecks> FChecks;
    QString FRootPath;
    QList<int32_t> FInternetPatientIDs;
    QList<int32_t> FInternetRecordIDs;
    std::unique_ptr<pugi::xml_document> FAuditDataXML;
    std::unique_ptr<pugi::xml_document> FTestXML;
};
