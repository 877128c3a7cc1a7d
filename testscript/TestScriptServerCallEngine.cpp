/*
 * Turns each script request into a request object of the server layer and runs it through a call
 * engine built for that one call. The request objects are handed the members of this class, so
 * what one line opens can be sent by a later line. The order of the script's lines therefore
 * matters: an id set or a record opened earlier stays until another request replaces it.
 */
#include "testscript/TestScriptServerCallEngine.h"

#include "foundation/core/Exceptions.h"
#include "server/CallEngine.h"
#include "server/LoginRequests.h"
#include "server/PatientDataRequests.h"
#include "server/PersonalDetailsBackupRequests.h"
#include "server/RecordRequests.h"
#include "server/RecordSearchRequests.h"
#include "server/ServiceLocator.h"

TServerTestScriptCallEngine::TServerTestScriptCallEngine()
{
    // Set once here and not touched again by the requests below, so these flags are in place for
    // every line of the run.
    FPersonalDetails.SetPatientHashCheck(true);
    FPersonalDetails.SetRecordHashCheck(true);
    FPersonalDetails.SetPatientNodeAvailable(true);
    FPersonalDetails.SetRecordNodeAvailable(true);
    // Gives the audit record default contents, so that a save can be built even when no open came
    // before it.
    FAuditRecord.Editable().setDefaults();
}

TServerTestScriptCallEngine::~TServerTestScriptCallEngine() = default;

bool TServerTestScriptCallEngine::CallMessage(TTestScriptMessageFormat format, TTestScriptServiceProxy proxy,
    const TTestScriptServerCall& call, pugi::xml_document& auditData, IProcessUserMessage& results)
{
    // One name chooses both the message format and the channel below, so the two cannot get out of
    // step.
    const QString formatName =
        format == TTestScriptMessageFormat::Bin ? QStringLiteral("BIN") : QStringLiteral("SOAP");
    std::shared_ptr<ITarvoServerCreateProxy> service;
    if (proxy == TTestScriptServiceProxy::Authentication)
        service = std::make_shared<TServiceAuthenticationProxy>();
    else
        service = std::make_shared<TServiceTarvoProxy>();
    TTarvoServerAsyncCall engine(BorrowUserMessageProcessor(results),
        TTarvoServerServiceLocator::factoryCreateMessageFormat(formatName),
        TTarvoServerServiceLocator::factoryCreateMessageChannel(formatName), CreateRequest(call, auditData),
        std::move(service));
    // Null stands for the missing owner form. The success flag is read straight afterwards, so the
    // call has to be finished when callMessage returns.
    engine.callMessage(nullptr);
    return engine.WasCallSuccessfull();
}

std::shared_ptr<ITarvoServerProcessMessage> TServerTestScriptCallEngine::CreateRequest(
    const TTestScriptServerCall& call, pugi::xml_document& auditData)
{
    using enum TTestScriptRequest;
    // The record lists need a receiver for the files chosen to open; a script opens none of them,
    // so this one does nothing.
    const auto discard = std::make_shared<TTransferTTarvoOpenFilesDoNothing>();
    switch (call.Request) {
    case CheckServerOnline:
        return std::make_shared<TCallCheckServerOnline>();
    case ListPersonalDetailsBackups:
        return std::make_shared<TCallListPersonalDetailsBackups>();
    case ListRecordsByCurrentUser:
        return std::make_shared<TCallListRecordsByCurrentUser>(discard);
    case ListRecordsByUser:
        return std::make_shared<TCallListRecordsByUser>(discard, call.UserId);
    case ListRecordsByPositiveGoldStandard:
        return std::make_shared<TCallListRecordsByPositiveGoldStandard>(discard);
    case ListRecordsByNegativeGoldStandard:
        return std::make_shared<TCallListRecordsByNegativeGoldStandard>(discard, call.RequiredRestDays);
    case ListRecordsByAgent:
        return std::make_shared<TCallListRecordsByAgent>(discard, call.Agent);
    case RestorePersonalDetails:
        return std::make_shared<TCallRestorePersonalDetails>(call.BackupId, call.Passphrase);
    case BackupPersonalDetails:
        // The document is written anew from the list just before each backup, so the backup holds
        // what the list contains at that moment. OpenPatientAnonymousDetails is the one request
        // here that is also handed this list.
        FPersonalDetailsList.writeToBlankXMLRoot(FPersonalDetailsXMLToBackup);
        return std::make_shared<TCallBackupPersonalDetails>(
            call.Description, FPersonalDetailsXMLToBackup, call.Passphrase);
    case OpenSpirometryRecord:
        // The request is given the personal details rather than an id, so the id has to be stored
        // there first. It stays set for the requests that follow.
        FPersonalDetails.InternetRecordId = call.InternetRecordId;
        return std::make_shared<TCallOpenSpirometryRecord>(FPersonalDetails, FSpirometryRecord);
    case OpenPatientsLatestSpirometryRecord:
        // The latest record goes into its own container, so it does not overwrite the record that
        // SaveSpirometryRecord sends.
        return std::make_shared<TCallOpenPatientsLatestSpirometryRecord>(
            call.InternetPatientId, FPatientsLastSpirometryRecord);
    case SaveSpirometryRecord:
        return std::make_shared<TCallSaveSpirometryRecord>(FSpirometryRecord);
    case OpenPatientAnonymousDetails:
        // Replaces only the patient id; a record id left by an earlier OpenSpirometryRecord stays
        // in the same details.
        FPersonalDetails.InternetPatientId = call.InternetPatientId;
        return std::make_shared<TCallOpenPatientAnonymousDetails>(
            FAuditRecord, FPersonalDetails, FPersonalDetailsList);
    case SavePatientAnonymousDetails:
        return std::make_shared<TCallSavePatientAnonymousDetails>(FAuditRecord, FPersonalDetails);
    case GetAuditDetails:
        return std::make_shared<TCallGetAuditDetails>(call.RecordIds, call.PatientIds, auditData);
    }
    // Reached only by a value outside the enumeration. A new request needs its own case above, or
    // it ends here.
    throw Exception(QStringLiteral("Unknown test-script request"));
}
