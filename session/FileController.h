#pragma once

#include "foundation/core/KnowsObject.h"
#include "foundation/core/ScopedHook.h"
#include "record/SpirometryRecordClient.h"
#include "record/SpirometryRecordList.h"
#include "session/BatchSteps.h"
#include "session/OpenRecordList.h"
#include "session/PatientChangeNotifier.h"

#include <QString>

#include <memory>
#include <vector>

class IOpenRecordsClient;
class IProcessUserMessage;

// The one registry of every open record. It owns each open record as an item
// of one of two lists: SrcList ("Don't use these files:") and DstList ("Use
// these files:", the records chosen for the next operation), which the record
// chooser shows. It decides whether a record may be opened, warns of a clash
// with an open record of the same patient, follows every open record as its
// client and tells its own clients (IOpenRecordsClient) when the set of open
// records or one open record changes. It runs operations over the chosen
// records (the Do... operations, through TDoAll) and owns the patient change
// notifier.
class TFileController : public TIKnowsObject, public ISerialSpirometryRecordClient
{
public:
    // Takes a patient change notifier from the registered factory, if any.
    TFileController();
    TFileController(const TFileController&) = delete;
    TFileController& operator=(const TFileController&) = delete;
    // Closes the records still open, with the question, then releases the notifier.
    ~TFileController() override;

    TOpenRecordList& SrcList() { return *FSrcList; }
    TOpenRecordList& DstList() { return *FDstList; }

    // --- Admission.
    // Whether the record may be opened. A duplicate of an open record gives
    // "This record has already been opened" and false; a record of the
    // external record database gives "This file is in the Tarvo Database and
    // is not to be modified externally." and false unless lo allows it;
    // otherwise true, after reporting the first clash with an open record.
    bool CanAdd(
        const TSpirometryRecordReadOnly& rec, IProcessUserMessage* messageprocessor, TTarvoLoadingOptions lo);
    // A server record is a duplicate of an open one with the same server
    // record id of 0 or more; any other record of an open one whose bare file
    // name (no folder, no extension) is the same, case counting. A record
    // without a file name never is.
    bool DuplicateRecord(const TSpirometryRecordReadOnly& rec) const;
    // Reports the first open record (SrcList, then DstList) that clashes with rec.
    bool ClashesWithOpenRecords(const TSpirometryRecordReadOnly& rec, IProcessUserMessage* processor) const;
    // Same patient (two server records: the same server patient; otherwise the
    // same non-empty patient ID and the same non-empty name, case counting)
    // over overlapping dates: "Data for the same patient during the same dates
    // has already been loaded. Clashes with " + the open record's description.
    static bool RecordsClash(const TSpirometryRecordReadOnly& open, const TSpirometryRecordReadOnly& rec,
        IProcessUserMessage* processor);
    // CanAdd with every message discarded; an admitted record is taken out of
    // p into DstList and the open-records notification goes out. A refused
    // record stays with the caller.
    bool AddRecord(std::unique_ptr<TSpirometryRecordContainer>& p, TTarvoLoadingOptions lo);
    // Follows every listed record afresh (after callers added records to a
    // list themselves); one open-records notification at the end.
    void UpdateFiles();
    // Whether an open record has exactly this file name.
    bool DuplicateFilename(const QString& Filename) const;

    // --- Closing (see RecordClosing.h).
    // Closes the record after the question; false when the user kept it or it is not open.
    bool CloseRecord(const TSpirometryRecordContainer& p);
    // Chooses every record, then closes the chosen ones with (without) the question.
    void CloseAll();
    void CloseAllNoCloseQuery();
    // Closes the chosen records with (without) the question, then selects the first left.
    void CloseDstFiles();
    void CloseDstFilesNoQueryClose();
    // The delete key on a list: closes its selected records with the question
    // and selects the item at the first selected index.
    void DeleteSelected(TOpenRecordList& list);

    // --- Choosing (the chooser's four moves).
    // The selected items of SrcList go to DstList (ExcludeBtnClick: the other
    // way); the item at the first selected index of the source is selected.
    void IncludeBtnClick();
    void ExcludeBtnClick();
    // Every item of SrcList goes to DstList (ExcAllBtnClick: the other way).
    void IncAllBtnClick();
    void ExcAllBtnClick();
    // Selects the first item of SrcList.
    void UpdateLists();
    // Asks the user to choose records for an operation through the chooser.
    // No open record: the CheckNoTotal message and false. One open record: it
    // is chosen and the answer is true at once. Otherwise the chooser's answer.
    bool ShowModal(const QString& Title, const QString& Yes, const QString& No);
    // "You have not loaded any files" ... and false when nothing is open.
    bool CheckNoTotal();
    // "You have not selected any files" ... and false when nothing is chosen.
    bool CheckNoDest();

    // --- Clients.
    // Appends the client and calls its OpenRecordsChanged at once.
    void RegisterClient(IOpenRecordsClient& Client);
    void UnregisterClient(IOpenRecordsClient& Client);
    // Nestable; inside, changes of single records are ignored and the outermost
    // EndUpdates sends the open-records notification.
    void BeginUpdates();
    void EndUpdates();
    // Rebuilds AllRecords and DestRecords and tells every client (also inside a bracket).
    void NotifyClientsOpenRecordsChanged();
    void NotifyClientsRecordChanged(TSpirometryRecordContainer& serialspirom);
    // As the records' client: outside a bracket, every item's text becomes its
    // record's description (in place) and the clients hear of the record.
    void RecordChanged(TSpirometryRecordContainer& serialspirom, TRecordChangeType ChangeType) override;

    // --- The open records.
    int DestCount() const { return FDstList->Count(); }
    int SrcCount() const { return FSrcList->Count(); }
    int TotalCount() const { return SrcCount() + DestCount(); }
    // Every open record sorted by name, ID and latest start first; the chosen
    // records in DstList's order. Rebuilt at every open-records notification.
    const TSpirometryRecordListReadOnly& AllRecords() const { return FAllRecords.Locked(); }
    const TSpirometryRecordListReadOnly& DestRecords() const { return FDestRecords.Locked(); }
    TSpirometryRecordContainer& getDestRecord(int i) const;
    TSpirometryRecordContainer& getAllRecord(int i) const;
    // The current server patient notifier; none without a factory.
    IPatientChangeNotifier* PatientNotifier() const { return FPatientNotifier.get(); }

    // --- Runs over the records (TDoAll). Each runs to its end before returning.
    // One record: the start question about it, then the operation.
    void DoOne(TSpirometryRecordContainer& P, TFinishFn VCLFinish, TFinishFn Finish,
        TProcessOnePatientStarter VCLStart, TStartFn Start, TProcessManyPatients Handler);
    void DoOneNoStart(TSpirometryRecordContainer& P, TFinishFn VCLFinish, TFinishFn Finish, TStartFn Start,
        TProcessManyPatients Handler);
    // The chosen records (every open record for DoAllNoStart), with the wait bar.
    void DoManyNoStart(TFinishFn VCLFinish, TFinishFn Finish, TStartFn Start, TProcessManyPatients Handler);
    void DoAllNoStart(TFinishFn VCLFinish, TFinishFn Finish, TStartFn Start, TProcessManyPatients Handler);
    // The start question, then the chosen records; false when none is chosen.
    bool DoMany(TFinishFn VCLFinish, TFinishFn Finish, TStartFn Start, TProcessManyPatientsStarter Starter,
        TProcessManyPatients Handler);
    // Single when exactly one record is chosen, else Multiple over the chosen records.
    void DoAnyNoStart(TFinishFn VCLFinish, TFinishFn Finish, TStartFn Start, TProcessManyPatients Multiple,
        TProcessOnePatient Single);
    bool DoAny(TFinishFn VCLFinish, TFinishFn Finish, TStartFn Start, TProcessManyPatientsStarter StarterMany,
        TProcessOnePatientStarter StarterOne, TProcessManyPatients Multiple, TProcessOnePatient Single);

private:
    // AllRecords and DestRecords from the lists, telling nobody.
    void RebuildViews();
    void MoveSelected(TOpenRecordList& from, TOpenRecordList& to);
    void MoveAll(TOpenRecordList& from, TOpenRecordList& to);
    // The listed records of SrcList then DstList.
    std::vector<TSpirometryRecordContainer*> OpenRecords() const;
    std::vector<TSpirometryRecordContainer*> ChosenRecords() const;

    std::unique_ptr<TOpenRecordList> FSrcList;
    std::unique_ptr<TOpenRecordList> FDstList;
    TSpirometryRecordListContainer FAllRecords{false};
    TSpirometryRecordListContainer FDestRecords{false};
    std::vector<IOpenRecordsClient*> ClientList;
    int UpdateCount = 0;
    // Declared last: released first, before the lists.
    IPatientChangeNotifierPtr FPatientNotifier;
};

// The program's registry, put in place by start-up; raises when there is none.
TFileController& FileController();
// Whether a registry is in place.
bool HasFileController();
// Puts a registry in place (none removes it); answers the previous one.
TFileController* SetFileController(TFileController* controller);

// Puts a registry in place for the life of the scope (tests).
class TScopedFileController : public TScopedHook<TFileController*, SetFileController>
{
public:
    explicit TScopedFileController(TFileController& controller)
        : TScopedHook(&controller)
    { }
};
