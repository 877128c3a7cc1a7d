/*
 * Holds the details of one current patient and tells registered clients when they change. A new
 * patient is loaded at once if there are clients, otherwise at the next registration. Personal
 * details come from the caller, an open record or the patient file, in that order; anonymous
 * details come from the caller or the server. Changes to personal details are also written into
 * the patient's other open records, and an edit in one open record comes in through
 * OneRecordChanged. FValidDetails tells whether the last load succeeded.
 */
#include "server/PatientChangeNotifier.h"

#include "foundation/core/Exceptions.h"
#include "foundation/core/Finally.h"
#include "record/SpirometryRecord.h"
#include "server/InternetPersonalDetailsList.h"
#include "server/MessageAndUrlService.h"
#include "server/PatientDataRequests.h"
#include "server/PersonalDetailsFiles.h"
#include "server/ServiceLocator.h"
#include "session/FileController.h"
#include "session/ProgramOptions.h"
#include "session/SessionDialogs.h"

#include <algorithm>

namespace {

// A weak reference, so the static does not keep the notifier alive: it ends with its last holder,
// and the next Acquire makes a new one.
std::weak_ptr<TPatientChangeNotifier>& SharedInstance()
{
    static std::weak_ptr<TPatientChangeNotifier> instance;
    return instance;
}

// The open records in the registry's order of all records; none without a registry.
std::vector<TSpirometryRecordContainer*> OpenRecords()
{
    std::vector<TSpirometryRecordContainer*> records;
    if (!HasFileController())
        return records;
    const TFileController& controller = FileController();
    for (int i = 0; i < controller.AllRecords().Count(); ++i)
        records.push_back(&controller.getAllRecord(i));
    return records;
}

} // namespace

std::shared_ptr<TPatientChangeNotifier> TPatientChangeNotifier::Acquire()
{
    std::shared_ptr<TPatientChangeNotifier> instance = SharedInstance().lock();
    if (!instance) {
        instance.reset(new TPatientChangeNotifier());
        SharedInstance() = instance;
    }
    // The registry makes the first reference while it is being built, before
    // it is in place: the notifier joins it at the next use.
    if (!instance->FController && HasFileController()) {
        instance->FController = &FileController();
        instance->FController->RegisterClient(*instance);
    }
    return instance;
}

TPatientChangeNotifier::TPatientChangeNotifier()
{
    FAnonDetails.Editable().setDefaults();
}

TPatientChangeNotifier::~TPatientChangeNotifier()
{
    // The registry may be gone or replaced by now. FController is used only if it is still the one
    // in place, since the pointer could otherwise dangle.
    if (FController && HasFileController() && &FileController() == FController)
        FController->UnregisterClient(*this);
}

void TPatientChangeNotifier::newPatient(int32_t internetPatientId)
{
    newPatient(internetPatientId, nullptr, nullptr);
}

void TPatientChangeNotifier::newPatient(int32_t internetPatientId,
    const TInternetPersonalDetails* personalDetails, const TAnonymousPatientDetailsReadOnly* anonDetails)
{
    // -1 stands for no patient; the current one then stays.
    if (internetPatientId == -1)
        return;
    FInternetPatientID = internetPatientId;
    FValidDetails = false;
    // With nobody to tell, only the id is kept and the load, which may call the server, is put
    // off. Details passed in are not stored; registerClient later loads them through newPatient.
    if (FList.empty()) {
        FUpdateRequired = true;
        return;
    }
    FUpdateRequired = false;
    forceNewPatient(internetPatientId, personalDetails, anonDetails);
    notifyClients();
}

// Loads without regard to whether clients exist, and does not notify them; newPatient does that
// afterwards. Details passed in are copied, so the caller keeps its own objects.
void TPatientChangeNotifier::forceNewPatient(int32_t internetPatientId,
    const TInternetPersonalDetails* personalDetails, const TAnonymousPatientDetailsReadOnly* anonDetails)
{
    if (internetPatientId == -1)
        return;
    FInternetPatientID = internetPatientId;
    FValidDetails = true;
    if (personalDetails)
        FPersonalDetails.Copy(*personalDetails);
    if (anonDetails)
        FAnonDetails.Editable().Copy(*anonDetails);
    if (!personalDetails) {
        // An open record of the patient is preferred, so the file is read only when there is none.
        const std::vector<TSpirometryRecordContainer*> records = OpenRecords();
        const auto open =
            std::find_if(records.begin(), records.end(), [&](TSpirometryRecordContainer* record) {
                return record->Locked().Demographic().InternetPatientID() == internetPatientId;
            });
        if (open != records.end())
            FPersonalDetails.readFromSpirometryRecord((*open)->Locked());
        else
            FValidDetails = ReadPatientFromFile();
    }
    // The server is asked only once the personal details are there, because the call is given them
    // as well. A failure on either side leaves FValidDetails false.
    if (FValidDetails && !anonDetails)
        FValidDetails = FetchAnonDetails();
}

// Looks for FInternetPatientID, so that must be set before the call. On failure FPersonalDetails
// keeps its former content, and the false result marks it as not valid.
bool TPatientChangeNotifier::ReadPatientFromFile()
{
    const IProcessUserMessagePtr popups = PopupUserMessages();
    PersonalDetailsFileExists(ProgramOptions().InternetPersonalDetailsFilename(), popups.get());
    const std::unique_ptr<TInternetPersonalDetailsList> patients = LoadPersonalDetailsPatients(popups.get());
    if (!patients)
        return false;
    const int index = patients->indexOfInternetPatientId(FInternetPatientID);
    if (index < 0) {
        ShowServerMessageAndUrl(QStringLiteral("Could not load details"),
            QStringLiteral("Could not find this patient in the patient details file."), QString());
        return false;
    }
    // The loaded list ends with this method, so the details are copied and not pointed to.
    FPersonalDetails.Copy(*patients->getByIndex(index));
    return true;
}

bool TPatientChangeNotifier::FetchAnonDetails()
{
    TTarvoServerAsyncCall call(PopupUserMessages(), TTarvoServerServiceLocator::MessageFormat(),
        TTarvoServerServiceLocator::MessageChannel(),
        std::make_shared<TCallOpenPatientAnonymousDetailsAndCreatePersonalDetails>(
            FAnonDetails, FPersonalDetails),
        std::make_shared<TServiceTarvoProxy>());
    // No owner: the wait window centres over the window active at the time.
    call.callMessage(nullptr);
    // Read straight after callMessage, so this relies on the reply having been dealt with by the
    // time that returns.
    return call.WasCallSuccessfull();
}

void TPatientChangeNotifier::patientChanged(TInternetPatientChangeType changeType,
    const TInternetPersonalDetails* personalDetails, const TAnonymousPatientDetailsReadOnly* anonDetails)
{
    // False while this object itself writes into open records. Those writes can come back through
    // OneRecordChanged, and without this check they would start another round of writing.
    if (!FAcceptingChanges)
        return;
    // The "WithData" kinds copy what the caller passes and leave a part alone when its pointer is
    // null; the other two fetch their part again from the file or the server.
    switch (changeType) {
    case ipctAllDetailsWithData:
        if (personalDetails)
            FPersonalDetails.Copy(*personalDetails);
        if (anonDetails)
            FAnonDetails.Editable().Copy(*anonDetails);
        break;
    case ipctPersonalDetailsWithData:
        if (personalDetails)
            FPersonalDetails.Copy(*personalDetails);
        break;
    case ipctAnonDetailsWithData:
        if (anonDetails)
            FAnonDetails.Editable().Copy(*anonDetails);
        break;
    case ipctpersonalDetails: {
        const IProcessUserMessagePtr popups = PopupUserMessages();
        PersonalDetailsFileExists(ProgramOptions().InternetPersonalDetailsFilename(), popups.get());
        if (FValidDetails)
            FValidDetails = LoadOnePersonalDetails(FPersonalDetails, popups.get());
        break;
    }
    case ipctAnonDetails:
        FValidDetails = FetchAnonDetails();
        break;
    }
    // Anonymous details are not written into the records, so a change to them alone skips this
    // step.
    if (changeType == ipctPersonalDetailsWithData || changeType == ipctpersonalDetails
        || changeType == ipctAllDetailsWithData)
        EnforcePatientDetailsConsistencyInOpenInternetFiles(FPersonalDetails, FChangedRecordID);
    // Cleared so that the next change reaches all matching records again. This also discards an id
    // that OneRecordChanged set during the writing above.
    FChangedRecordID = -1;
    notifyClients();
}

// leaveOut is passed by value, so FChangedRecordID may change during the loop without effect here.
// Say patient 12 is open in records 5, 6 and 7, all in the database, 7 is read-only and the edit
// was made in 5: only 6 is written.
void TPatientChangeNotifier::EnforcePatientDetailsConsistencyInOpenInternetFiles(
    const TInternetPersonalDetails& personalDetails, int32_t leaveOut)
{
    FAcceptingChanges = false;
    // Restores acceptance on the early return and on an exception too; otherwise all later changes
    // would be ignored.
    const TFinally accepting([this] { FAcceptingChanges = true; });
    if (personalDetails.InternetPatientId < 0)
        return;
    for (TSpirometryRecordContainer* record : OpenRecords()) {
        const TSpirometryRecordReadOnly& locked = record->Locked();
        if (locked.Demographic().InternetPatientID() == personalDetails.InternetPatientId
            && locked.Demographic().InInternetDatabase() && !locked.IsReadOnly()
            && locked.Demographic().InternetRecordID() != leaveOut)
            personalDetails.writePatientToSpirometryRecord(record->Editable());
    }
}

IPatientChangeNotifier::TToken TPatientChangeNotifier::registerClient(TPatientCallback callback)
{
    const TToken token = FNextToken++;
    // Added before the check below, so that newPatient finds a non-empty list. After
    // newPatient(12) without clients, the first registration loads patient 12 and is called with
    // 12; otherwise only the new client is called. Either way the callback runs before the caller
    // has its token.
    FList.push_back({token, std::move(callback)});
    if (FUpdateRequired)
        newPatient(FInternetPatientID);
    else
        FList.back().Callback(FInternetPatientID);
    return token;
}

void TPatientChangeNotifier::unRegisterClient(TToken token)
{
    const auto found = std::find_if(
        FList.begin(), FList.end(), [token](const TRegistration& r) { return r.Token == token; });
    // Unknown tokens raise, and so does unregistering the same token twice.
    if (found == FList.end())
        throw Exception(ClassName() + QStringLiteral(".UnregisterClient: This client is not in the list"));
    FList.erase(found);
}

void TPatientChangeNotifier::notifyClients()
{
    // A callback may register or unregister others: call those registered now.
    const std::vector<TRegistration> clients = FList;
    for (const TRegistration& client : clients)
        client.Callback(FInternetPatientID);
}

QString TPatientChangeNotifier::DescribeCurrentPatient() const
{
    return FPersonalDetails.DescribePatient();
}

void TPatientChangeNotifier::OneRecordChanged(TSpirometryRecordContainer& record)
{
    const TSpirometryRecordReadOnly& locked = record.Locked();
    // Edits to records of other patients are ignored, as are all edits while the current id is
    // negative.
    if (FInternetPatientID < 0 || locked.Demographic().InternetPatientID() != FInternetPatientID)
        return;
    TInternetPersonalDetails details;
    details.readFromSpirometryRecord(locked);
    // Must be set before patientChanged, which passes it on so that the edited record is not
    // written back to.
    FChangedRecordID = locked.Demographic().InternetRecordID();
    patientChanged(ipctPersonalDetailsWithData, &details, nullptr);
}
