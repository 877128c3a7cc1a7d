#pragma once

#include "foundation/core/UserMessageProcessor.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace pugi {
class xml_document;
}

// The record-server requests a test script can send, and the call engine
// that sends them. The ids are those of the test database on the server.

enum class TTestScriptMessageFormat { Bin, Soap };

// The services of the server: "servicelogin" and "servicetarvo".
enum class TTestScriptServiceProxy { Authentication, Tarvo };

enum class TTestScriptRequest {
    CheckServerOnline,
    ListPersonalDetailsBackups,
    ListRecordsByCurrentUser,
    ListRecordsByUser,
    ListRecordsByPositiveGoldStandard,
    ListRecordsByNegativeGoldStandard,
    ListRecordsByAgent,
    RestorePersonalDetails,
    BackupPersonalDetails,
    OpenSpirometryRecord,
    OpenPatientsLatestSpirometryRecord,
    SaveSpirometryRecord,
    OpenPatientAnonymousDetails,
    SavePatientAnonymousDetails,
    GetAuditDetails,
};

// One request as a script line asks for it, with the values it is sent
// with. Only the members the request uses are set.
struct TTestScriptServerCall
{
    TTestScriptRequest Request = TTestScriptRequest::CheckServerOnline;
    // Server user whose records are listed.
    int32_t UserId = 0;
    // Rest days the negative gold-standard search requires.
    int32_t RequiredRestDays = 0;
    // Agent the record search looks for.
    QString Agent;
    // Personal-details backup to restore.
    int32_t BackupId = 0;
    // Description of a new personal-details backup.
    QString Description;
    // The test pass phrase of backups and restores. A secret: never logged or shown.
    QString Passphrase;
    // Server record to open (set as the personal details' record id).
    int32_t InternetRecordId = 0;
    // Server patient whose latest record or audit details are opened.
    int32_t InternetPatientId = 0;
    // Server record and patient ids of the audit data asked for.
    QList<int32_t> RecordIds;
    QList<int32_t> PatientIds;
};

// Sends the requests of one script run. An engine serves one run: it keeps
// what the requests fill and send (the record opened and saved, the
// patient's latest record, the audit details, the personal details with
// their hash checks and nodes available, and the personal-details list that
// the audit-details call collects and the backup sends) from call to call.
class ITestScriptCallEngine
{
public:
    virtual ~ITestScriptCallEngine() = default;

    // Sends the request through the proxy of the service in the message
    // format (and its transport channel), holding the user in the modal wait
    // window with no owner form until the answer is processed. The request's
    // own success and failure messages, and any unexpected error, go to
    // results. A successful GetAuditDetails replaces auditData by the
    // document the server returned. Answers whether the call succeeded.
    virtual bool CallMessage(TTestScriptMessageFormat format, TTestScriptServiceProxy proxy,
        const TTestScriptServerCall& call, pugi::xml_document& auditData, IProcessUserMessage& results) = 0;
};

// "BIN" or "SOAP" in any case, as the server's service locator knows them.
// Any other name raises the locator's Exception: the name followed by
// ' is not a valid message format, use "BIN" or "SOAP"'.
TTestScriptMessageFormat TestScriptMessageFormat(const QString& name);

// "TServiceAuthenticationProxy" or "TServiceTarvoProxy". Any other name
// raises Exception: the name between double quotes followed by " is not a
// valid value for the serviceproxy, use TServiceTarvoProxy or
// TServiceAuthenticationProxy".
TTestScriptServiceProxy CreateServiceProxy(const QString& name);

// The request of a script's request name (compared case-sensitively). Any
// other name raises Exception: the name between double quotes followed by
// " is not a valid value for the servercall.". GetAuditDetails first
// appends the test records 1320 to 1325 and patients 906 to 909 to the
// caller's id lists (again at every such request) and asks for all of
// them; backups and restores take the test pass phrase.
TTestScriptServerCall CreateServerCall(
    const QString& name, QList<int32_t>& recordIds, QList<int32_t>& patientIds);

// The request name a script uses to ask the user to log in; no request is sent for it.
inline constexpr const char* TestScriptLoginRequest = "TCallLogin";

// The pass phrase of the test database's personal-details backups: the
// setting "TestPassphrase" under "Options\Testing", else the environment
// variable TARVO_TEST_PASSPHRASE. Raises Exception with a message naming
// both when neither holds one. The value is never logged or shown.
QString TestScriptPassphrase();
