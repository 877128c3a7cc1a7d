#pragma once

#include "foundation/core/KnowsObject.h"
#include "record/OpenRecordsClient.h"
#include "server/AnonymousPatientDetails.h"
#include "server/InternetPersonalDetails.h"
#include "session/PatientChangeNotifier.h"

#include <cstdint>
#include <memory>
#include <vector>

class TFileController;

// What changed of the current patient, for patientChanged.
enum TInternetPatientChangeType {
    ipctPersonalDetailsWithData, // new personal details are given
    ipctAnonDetailsWithData, // new anonymous details are given
    ipctpersonalDetails, // the personal details changed in the file: read them again
    ipctAnonDetails, // the anonymous details changed on the server: fetch them again
    ipctAllDetailsWithData, // new personal and anonymous details are given
};

// The program's one current server patient, with the patient's identity
// (from an open record or the personal-details file) and anonymous audit
// details (from the server). Windows that follow the current patient register
// a callback and are called, in registration order, whenever the patient or
// its details change. The notifier also keeps the patient half of the
// identity the same in every open server record of the patient.
//
// There is one shared instance (Acquire); every user holds a reference while
// it needs the notifier, and all of them see the same state. On first use it
// becomes a client of the open-records registry (when one is in place); the
// last release leaves it. Details are loaded only once a client is
// registered. Main thread only.
class TPatientChangeNotifier : public TIKnowsObject, public IPatientChangeNotifier, public IOpenRecordsClient
{
public:
    // The shared instance, made on first use.
    static std::shared_ptr<TPatientChangeNotifier> Acquire();
    ~TPatientChangeNotifier() override;
    TPatientChangeNotifier(const TPatientChangeNotifier&) = delete;
    TPatientChangeNotifier& operator=(const TPatientChangeNotifier&) = delete;

    int32_t InternetPatientId() const { return FInternetPatientID; }
    // The details belong to the current patient and were loaded.
    bool ValidDetails() const { return FValidDetails; }
    const TInternetPersonalDetails& PersonalDetails() const { return FPersonalDetails; }
    // A patient was made current while no client was registered.
    bool UpdateRequired() const { return FUpdateRequired; }
    bool IsReadOnly() const { return FPersonalDetails.ReadOnlyPatient; }
    const TAnonymousPatientDetailsReadOnly& AnonDetails() const { return FAnonDetails.Locked(); }

    // Makes the patient current: -1 changes nothing; with no client
    // registered the patient is only remembered; otherwise forceNewPatient,
    // then every client is called.
    void newPatient(int32_t internetPatientId) override;
    void newPatient(int32_t internetPatientId, const TInternetPersonalDetails* personalDetails,
        const TAnonymousPatientDetailsReadOnly* anonDetails);
    // Loads the patient's details without any check: the ones given, else the
    // identity from an open record of the patient or from the personal-details
    // file, and the anonymous details from the server. ValidDetails tells
    // whether both could be had. -1 changes nothing.
    void forceNewPatient(int32_t internetPatientId, const TInternetPersonalDetails* personalDetails,
        const TAnonymousPatientDetailsReadOnly* anonDetails);
    // Takes changed details of the current patient, passes a change of the
    // identity on to the patient's other open records, and calls every
    // client. Ignored while the notifier itself writes into open records.
    void patientChanged(TInternetPatientChangeType changeType,
        const TInternetPersonalDetails* personalDetails, const TAnonymousPatientDetailsReadOnly* anonDetails);
    // Writes the patient half of the details into every open server record of
    // that patient that is not read-only, except the one of server record id
    // leaveOut.
    void EnforcePatientDetailsConsistencyInOpenInternetFiles(
        const TInternetPersonalDetails& personalDetails, int32_t leaveOut);

    // Appends the callback; then loads a patient made current while no client
    // was registered (calling every client), or else calls the new callback at
    // once with the current id. Answers the token that unregisters it.
    TToken registerClient(TPatientCallback callback) override;
    // Raises "TPatientChangeNotifier.UnregisterClient: This client is not in
    // the list" for a token that is not registered.
    void unRegisterClient(TToken token) override;
    void notifyClients();

    int32_t CurrentPatientId() const override { return FInternetPatientID; }
    QString DescribeCurrentPatient() const override;

    // As a client of the open-records registry.
    void OpenRecordsChanged() override { }
    void OneRecordChanged(TSpirometryRecordContainer& record) override;

private:
    TPatientChangeNotifier();
    // Fetches the anonymous details of the current patient from the server;
    // answers whether the call succeeded.
    bool FetchAnonDetails();
    // Reads the current patient's identity from the personal-details file;
    // answers whether it was there.
    bool ReadPatientFromFile();

    struct TRegistration
    {
        TToken Token;
        TPatientCallback Callback;
    };
    std::vector<TRegistration> FList;
    TToken FNextToken = 1;
    TInternetPersonalDetails FPersonalDetails;
    TAnonymousPatientDetailsContainer FAnonDetails;
    bool FValidDetails = false;
    int32_t FInternetPatientID = -1;
    int32_t FChangedRecordID = 0;
    bool FAcceptingChanges = true;
    bool FUpdateRequired = false;
    // The registry this notifier is a client of; none when there was none.
    TFileController* FController = nullptr;
};
