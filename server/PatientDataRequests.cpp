/*
 * Fetches, saves and collects a patient's anonymous details and audit data through calls to the
 * Tarvo service. Each request works in steps: invokeRequest sends the ids or the document,
 * retrieveRequest puts the reply into a member, and processRequest turns that member into the
 * caller's objects, so the steps must run in this order. The two loading requests share
 * ProcessWithList and differ in where the list of record entries comes from. Saving goes the other
 * way: the id the server returns is put into both detail objects before the local file is written.
 */
#include "server/PatientDataRequests.h"

#include "foundation/core/Exceptions.h"
#include "foundation/core/TellUser.h"
#include "record/KDFExceptions.h"
#include "record/XmlDocument.h"
#include "server/AnonymisedDocuments.h"
#include "server/AnonymousDetailsXml.h"
#include "server/AnonymousPatientDetails.h"
#include "server/InternetPersonalDetails.h"
#include "server/InternetPersonalDetailsList.h"
#include "server/PersonalDetailsFiles.h"
#include "server/ServiceTarvoProxy.h"
#include "session/ProgramOptions.h"

#include <pugixml.hpp>

namespace {

// Adds the values one by one in list order, with no sorting and no check for duplicates: 12, 7, 12
// leads to three Add calls. An empty list gives an array to which nothing was added.
integers ToIntegers(const QList<int32_t>& values)
{
    integers array;
    for (const int32_t value : values)
        array.Add(value);
    return array;
}

} // namespace

// Keeps references to both detail objects and the address of the list, not copies, so the three
// must outlive the request.
TCallOpenPatientAnonymousDetails::TCallOpenPatientAnonymousDetails(
    TAnonymousPatientDetailsContainer& AnonymousDetails, const TInternetPersonalDetails& personaldetails,
    const TInternetPersonalDetailsList& personaldetailslist)
    : FAnonymousDetails(AnonymousDetails)
    , FPersonalDetails(personaldetails)
    , FPersonalDetailsList(&personaldetailslist)
{ }

// Leaves FPersonalDetailsList null. A class built through this constructor must override
// processRequest and pass its own list to ProcessWithList, because the inherited processRequest
// dereferences the pointer.
TCallOpenPatientAnonymousDetails::TCallOpenPatientAnonymousDetails(
    TAnonymousPatientDetailsContainer& AnonymousDetails, const TInternetPersonalDetails& personaldetails)
    : FAnonymousDetails(AnonymousDetails)
    , FPersonalDetails(personaldetails)
{ }

bool TCallOpenPatientAnonymousDetails::invokeRequest(const IProcessUserMessagePtr&, TServerAsyncProxy& proxy)
{
    // The id is read from the caller's object when the request is sent, not when it is
    // constructed.
    TarvoProxy(proxy).Invoke_getPatientData(FPersonalDetails.InternetPatientId);
    return true;
}

bool TCallOpenPatientAnonymousDetails::retrieveRequest(TServerAsyncProxy& returnedproxy)
{
    // The reply is kept as raw bytes here; parsing waits for ProcessWithList, which reports an
    // unreadable document itself.
    return TarvoProxy(returnedproxy).Retrieve_getPatientData(FAnonymousDetailsStream, NewUserMessage());
}

bool TCallOpenPatientAnonymousDetails::processRequest(const IProcessUserMessagePtr& UserMessageProcessor)
{
    return ProcessWithList(*FPersonalDetailsList, UserMessageProcessor);
}

bool TCallOpenPatientAnonymousDetails::ProcessWithList(
    const TInternetPersonalDetailsList& personaldetailslist,
    const IProcessUserMessagePtr& UserMessageProcessor)
{
    IProcessUserMessage* sink = UserMessageProcessor.get();
    TAnonymousPatientDetails& details = FAnonymousDetails.Editable();
    // Resetting comes before the checks, so a refusal below leaves default values in the caller's
    // container and not the details of a patient loaded earlier.
    details.setDefaults();
    TXmlDocument document;
    try {
        document.LoadFromBytes(FAnonymousDetailsStream);
    } catch (const Exception&) {
        // An unreadable document is reported as invalid below.
    }
    // The identity is checked before the document, so when both are bad the user hears about the
    // identity. Both checks get the sink and the failure caption for their message; here it is
    // enough to return false.
    if (PersonalDetailsTampered(FPersonalDetails, failureCaption(), failureUrlReceiveRequest(), sink))
        return false;
    if (AnonymousDetailsXmlInvalid(document, failureCaption(), failureUrlReceiveRequest(), sink))
        return false;
    details.ReadFromXML(document.Root().FindNode("patients").FindNode("patient"));
    // Set after the read, so the id that was asked for holds whatever the document put there.
    details.SetDatabasePatientID(FPersonalDetails.InternetPatientId);
    // The server's details are already in place here, so an error while joining the local
    // workplaces is told to the user and the method still answers true. The patient's own entry is
    // joined before those of its records; if the second call throws, nothing is rolled back here.
    try {
        FPersonalDetails.writeToTolvanAudit(details);
        personaldetailslist.writeAllRecordsWorkplacesToTolvanAudit(
            FPersonalDetails.InternetPatientId, details.RecordWorkplaces());
    } catch (const std::exception& error) {
        TellUser(sink, successCaption(),
            QStringLiteral(
                "Could not update the patient details for this record. Tarvo does not expect to show "
                "this message outside of testing. Error returned: ")
                + QString::fromUtf8(error.what()));
    }
    return true;
}

void TCallOpenPatientAnonymousDetails::freeRequestVariables()
{
    TTarvoServerProcessMessage::freeRequestVariables();
    // Assigning an empty array drops this request's hold on the reply bytes; the parsed details
    // stay in the caller's container.
    FAnonymousDetailsStream = QByteArray();
}

TCallOpenPatientAnonymousDetailsAndCreatePersonalDetails::
    TCallOpenPatientAnonymousDetailsAndCreatePersonalDetails(
        TAnonymousPatientDetailsContainer& AnonymousDetails, const TInternetPersonalDetails& personaldetails)
    : TCallOpenPatientAnonymousDetails(AnonymousDetails, personaldetails)
{ }

bool TCallOpenPatientAnonymousDetailsAndCreatePersonalDetails::processRequest(
    const IProcessUserMessagePtr& UserMessageProcessor)
{
    // The list is owned by this call and lives until ProcessWithList has returned. When it cannot
    // be loaded the method fails before the reset there, so the anonymous details keep what they
    // held.
    const std::unique_ptr<TInternetPersonalDetailsList> list =
        LoadPersonalDetailsRecords(UserMessageProcessor.get());
    if (!list)
        return false;
    return ProcessWithList(*list, UserMessageProcessor);
}

TCallSavePatientAnonymousDetails::TCallSavePatientAnonymousDetails(
    TAnonymousPatientDetailsContainer& AnonymousDetails, TInternetPersonalDetails& personaldetails)
    : FAnonymousDetails(AnonymousDetails)
    , FPersonalDetails(personaldetails)
{ }

bool TCallSavePatientAnonymousDetails::invokeRequest(const IProcessUserMessagePtr&, TServerAsyncProxy& proxy)
{
    // The id sent and the document come from the same details object, so both describe the state
    // at the time of sending.
    TAnonymousPatientDetails& details = FAnonymousDetails.Editable();
    TarvoProxy(proxy).Invoke_setPatientDataUnEncrypted(
        details.DatabasePatientId(), AnonymisedDetailsDocument(details));
    return true;
}

bool TCallSavePatientAnonymousDetails::retrieveRequest(TServerAsyncProxy& returnedproxy)
{
    return TarvoProxy(returnedproxy)
        .Retrieve_setPatientDataUnEncrypted(NewUserMessage(), FReturnedInternetPatientId);
}

bool TCallSavePatientAnonymousDetails::processRequest(const IProcessUserMessagePtr& UserMessageProcessor)
{
    // Both objects take the returned id before the file is written, so the personal details are
    // saved under the id the server uses. If writing the file fails, that id stays in both
    // objects, and the message says that the server part did succeed.
    FPersonalDetails.InternetPatientId = FReturnedInternetPatientId;
    FAnonymousDetails.Editable().SetDatabasePatientID(FReturnedInternetPatientId);
    return SavePersonalDetailsToFile(FPersonalDetails, ProgramOptions().InternetPersonalDetailsFilename(),
        UserMessageProcessor.get(),
        QStringLiteral(
            "The anonymous details have been successfully saved to the Tarvo Server, but the patient "
            "details could not be saved"),
        QStringLiteral("Cannot save audit / clinical details"));
}

// The id lists are copied into the request, but the audit document is held by reference and must
// still exist when processRequest runs.
TCallGetAuditDetails::TCallGetAuditDetails(const QList<int32_t>& internetrecordids,
    const QList<int32_t>& internetpatientids, pugi::xml_document& auditdata)
    : FInternetRecordIds(internetrecordids)
    , FInternetPatientIds(internetpatientids)
    , FAuditData(auditdata)
{ }

bool TCallGetAuditDetails::invokeRequest(const IProcessUserMessagePtr&, TServerAsyncProxy& proxy)
{
    TarvoProxy(proxy).Invoke_getAuditData(ToIntegers(FInternetRecordIds), ToIntegers(FInternetPatientIds));
    return true;
}

bool TCallGetAuditDetails::retrieveRequest(TServerAsyncProxy& returnedproxy)
{
    return TarvoProxy(returnedproxy).Retrieve_getAuditData(NewUserMessage(), FAuditDataStream);
}

bool TCallGetAuditDetails::processRequest(const IProcessUserMessagePtr&)
{
    // Parsing goes into a local document first, so a malformed reply raises the exception and
    // leaves the caller's audit document as it was. An empty reply raises it too, because pugixml
    // reports a document without a root element as an error.
    pugi::xml_document data;
    const pugi::xml_parse_result parsed = data.load_buffer(
        FAuditDataStream.constData(), static_cast<size_t>(FAuditDataStream.size()), pugi::parse_default);
    if (!parsed)
        throw EInvalidXML(QStringLiteral("Invalid XML: %1 at offset %2")
                              .arg(QString::fromLatin1(parsed.description()))
                              .arg(parsed.offset));
    // reset makes a deep copy of the tree, so the caller's document does not depend on the local
    // one, which ends with this method.
    FAuditData.reset(data);
    return true;
}

void TCallGetAuditDetails::freeRequestVariables()
{
    TTarvoServerProcessMessage::freeRequestVariables();
    FAuditDataStream = QByteArray();
}
