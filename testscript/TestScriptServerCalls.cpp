/*
 * Translates the names written in a test script into message format, service and server request,
 * and fills each request with fixed test values. Names are checked here, so a misspelled one
 * raises before any call is sent. The request is a plain value that a call engine later turns into
 * a real call. The pass phrase comes from outside the program's text and is looked up anew for
 * each backup or restore request.
 */
#include "testscript/TestScriptServerCalls.h"

#include "foundation/core/Exceptions.h"
#include "foundation/core/PlatformText.h"
#include "foundation/core/ProgramInformation.h"
#include "server/ServiceLocator.h"

#include <QtGlobal>

TTestScriptMessageFormat TestScriptMessageFormat(const QString& name)
{
    // The locator refuses any other name, with its own text.
    TTarvoServerServiceLocator::factoryCreateMessageFormat(name);
    TTarvoServerServiceLocator::factoryCreateMessageChannel(name);
    // The two factory calls above serve only as checks and their results are dropped. Once they
    // have passed, a name other than BIN can be taken as SOAP; without them a misspelled name
    // would silently become SOAP.
    return SameText(name, QStringLiteral("BIN")) ? TTestScriptMessageFormat::Bin
                                                 : TTestScriptMessageFormat::Soap;
}

TTestScriptServiceProxy CreateServiceProxy(const QString& name)
{
    // Compared case-sensitively, unlike the message format: "tservicetarvoproxy" raises.
    if (name == QStringLiteral("TServiceAuthenticationProxy"))
        return TTestScriptServiceProxy::Authentication;
    if (name == QStringLiteral("TServiceTarvoProxy"))
        return TTestScriptServiceProxy::Tarvo;
    throw Exception(u'"' + name + QStringLiteral("\" is not a valid value for the ")
        + QStringLiteral("serviceproxy, use TServiceTarvoProxy or TServiceAuthenticationProxy"));
}

TTestScriptServerCall CreateServerCall(
    const QString& name, QList<int32_t>& recordIds, QList<int32_t>& patientIds)
{
    using enum TTestScriptRequest;
    // Starts with all ids 0 and all texts empty, and each branch sets just what its request uses.
    // The names of the record lists begin with "TList", not "TCall", so "TCallListRecordsByUser"
    // is refused. TestScriptLoginRequest has no branch either and would raise, so it must be
    // handled before this function is called.
    TTestScriptServerCall call;
    if (name == QStringLiteral("TCallCheckServerOnline"))
        call.Request = CheckServerOnline;
    else if (name == QStringLiteral("TCallListPersonalDetailsBackups"))
        call.Request = ListPersonalDetailsBackups;
    else if (name == QStringLiteral("TListRecordsByCurrentUser"))
        call.Request = ListRecordsByCurrentUser;
    else if (name == QStringLiteral("TListRecordsByUser")) {
        call.Request = ListRecordsByUser;
        call.UserId = 2121;
    } else if (name == QStringLiteral("TListRecordsByPositiveGoldStandard"))
        call.Request = ListRecordsByPositiveGoldStandard;
    else if (name == QStringLiteral("TListRecordsByNegativeGoldStandard")) {
        call.Request = ListRecordsByNegativeGoldStandard;
        call.RequiredRestDays = 14;
    } else if (name == QStringLiteral("TListRecordsByAgent")) {
        call.Request = ListRecordsByAgent;
        call.Agent = QStringLiteral("isocyanates");
    } else if (name == QStringLiteral("TCallRestorePersonalDetails")) {
        call.Request = RestorePersonalDetails;
        call.BackupId = 19;
        // Raises when no pass phrase is set, so the script line fails here and no request is
        // returned.
        call.Passphrase = TestScriptPassphrase();
    } else if (name == QStringLiteral("TCallBackupPersonalDetails")) {
        call.Request = BackupPersonalDetails;
        call.Description = QStringLiteral("Backup produced by test script");
        call.Passphrase = TestScriptPassphrase();
    } else if (name == QStringLiteral("TCallOpenSpirometryRecord")) {
        call.Request = OpenSpirometryRecord;
        call.InternetRecordId = 498;
    } else if (name == QStringLiteral("TCallOpenPatientsLatestSpirometryRecord")) {
        call.Request = OpenPatientsLatestSpirometryRecord;
        call.InternetPatientId = 318;
    } else if (name == QStringLiteral("TCallSaveSpirometryRecord"))
        call.Request = SaveSpirometryRecord;
    else if (name == QStringLiteral("TCallOpenPatientAnonymousDetails")) {
        call.Request = OpenPatientAnonymousDetails;
        call.InternetPatientId = 318;
    } else if (name == QStringLiteral("TCallSavePatientAnonymousDetails"))
        call.Request = SavePatientAnonymousDetails;
    else if (name == QStringLiteral("TCallGetAuditDetails")) {
        call.Request = GetAuditDetails;
        // The ids are added to the lists before these are copied into the request, so ids already
        // collected are asked for as well. Starting from empty lists, a second such request asks
        // for 12 record ids and 8 patient ids, each test id twice.
        recordIds << 1320 << 1321 << 1322 << 1323 << 1324 << 1325;
        patientIds << 906 << 907 << 908 << 909;
        call.RecordIds = recordIds;
        call.PatientIds = patientIds;
    } else
        throw Exception(
            u'"' + name + QStringLiteral("\" is not a valid value for the ") + QStringLiteral("servercall."));
    return call;
}

QString TestScriptPassphrase()
{
    QString passphrase = ProgramInformation().LoadString(
        QStringLiteral("Options\\Testing"), QStringLiteral("TestPassphrase"), QString());
    // A setting that is present but empty counts as not set, so the environment variable still
    // gets its turn. When both hold a value the setting wins.
    if (passphrase.isEmpty())
        passphrase = qEnvironmentVariable("TARVO_TEST_PASSPHRASE");
    // An empty pass phrase is never returned, so a backup cannot be asked for without one.
    if (passphrase.isEmpty())
        throw Exception(
            QStringLiteral("The test pass phrase is not set. Give it as the setting \"TestPassphrase\" under "
                           "\"Options\\Testing\" or in the environment variable TARVO_TEST_PASSPHRASE."));
    return passphrase;
}
