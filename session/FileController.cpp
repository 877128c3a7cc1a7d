/*
 * Open records are owned as items of two lists, one for records left out and one for those chosen,
 * and moving an item between lists is what chooses it. A record is first checked for duplicates,
 * then added to the chosen list. Two sorted or filtered views of plain pointers are rebuilt from
 * the lists before clients hear of a changed set. Changes to a single record arrive through the
 * record's client call and are passed on, unless an update bracket is open. The program reaches
 * the current registry through a single replaceable pointer.
 */
#include "session/FileController.h"

#include "foundation/core/DateRoutines.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/FileNames.h"
#include "foundation/core/TellUser.h"
#include "foundation/core/UpdateBracket.h"
#include "foundation/core/UserMessageSuppress.h"
#include "record/ModelMessages.h"
#include "record/OpenRecordsClient.h"
#include "session/RecordClosing.h"
#include "session/SessionDialogs.h"

#include <QtDebug>

#include <algorithm>
#include <utility>

namespace {

// Returns a reference to the pointer itself, so the accessors at the end of the file can both read
// and replace it. The registry it points to is not owned here.
TFileController*& Current()
{
    static TFileController* controller = nullptr;
    return controller;
}

bool IsServerRecord(const TSpirometryRecordReadOnly& record)
{
    return record.Demographic().InInternetDatabase();
}

} // namespace

TFileController::TFileController()
    : FSrcList(std::make_unique<TOpenRecordList>(*this, [this] { RebuildViews(); }))
    , FDstList(std::make_unique<TOpenRecordList>(*this, [this] { RebuildViews(); }))
    , FPatientNotifier(AcquirePatientChangeNotifier())
{ }

TFileController::~TFileController()
{
    // Destruction must not let an exception out, since that would end the program. A failure while
    // asking is logged, and the loop below still empties both lists.
    try {
        DeleteObjects(*FSrcList);
        DeleteObjects(*FDstList);
    } catch (const std::exception& error) {
        qWarning().noquote() << "Closing the open records:" << error.what();
    }
    // What the user kept open goes with the program.
    for (TOpenRecordList* list : {FSrcList.get(), FDstList.get()})
        while (list->Count() > 0)
            DeleteOneFromListNoQueryClose(*list, list->Count() - 1);
    // The lists are emptied in this body because their callbacks rebuild the views, and the views,
    // declared later, are destroyed before the lists.
    FPatientNotifier.reset();
}

// --- Admission.

bool TFileController::CanAdd(
    const TSpirometryRecordReadOnly& rec, IProcessUserMessage* messageprocessor, TTarvoLoadingOptions lo)
{
    // A duplicate is refused before the database check, so loAllowInDatabase cannot admit a record
    // that is already open.
    if (DuplicateRecord(rec)) {
        TellUser(messageprocessor, QStringLiteral("This record has already been opened"));
        return false;
    }
    if (!rec.Demographic().InDatabase() || lo.Contains(loAllowInDatabase)) {
        // The result is dropped because a clash only warns; the record is still admitted.
        ClashesWithOpenRecords(rec, messageprocessor);
        return true;
    }
    TellUser(messageprocessor,
        QStringLiteral("This file is in the Tarvo Database and is not to be modified externally."));
    return false;
}

bool TFileController::DuplicateRecord(const TSpirometryRecordReadOnly& rec) const
{
    const std::vector<TSpirometryRecordContainer*> open = OpenRecords();
    if (IsServerRecord(rec)) {
        // A server record is matched by id alone and its file name is not looked at. Id 7 matches
        // an open record with id 7, while a negative id matches nothing.
        const int32_t id = rec.Demographic().InternetRecordID();
        return id >= 0 && std::any_of(open.begin(), open.end(), [id](const TSpirometryRecordContainer* o) {
            return o->Locked().Demographic().InternetRecordID() == id;
        });
    }
    if (rec.Filename().isEmpty())
        return false;
    // Folder and extension are dropped from both names, so "a/x1.dat" counts as a duplicate of an
    // open "b/x1.txt".
    const QString bare = ExtractBareFileName(rec.Filename());
    return std::any_of(open.begin(), open.end(), [&bare](const TSpirometryRecordContainer* o) {
        return ExtractBareFileName(o->Locked().Filename()) == bare;
    });
}

bool TFileController::ClashesWithOpenRecords(
    const TSpirometryRecordReadOnly& rec, IProcessUserMessage* processor) const
{
    const std::vector<TSpirometryRecordContainer*> open = OpenRecords();
    // The search stops at the first clash, so the user gets at most one message however many open
    // records overlap.
    return std::any_of(open.begin(), open.end(),
        [&](const TSpirometryRecordContainer* o) { return RecordsClash(o->Locked(), rec, processor); });
}

bool TFileController::RecordsClash(const TSpirometryRecordReadOnly& open,
    const TSpirometryRecordReadOnly& rec, IProcessUserMessage* processor)
{
    const TDemographicReadOnly& a = open.Demographic();
    const TDemographicReadOnly& b = rec.Demographic();
    // Server patient ids are compared only when both records come from the server; a mixed pair
    // falls back to ID and name. Testing one side for emptiness is enough, because equality then
    // covers the other.
    const bool samePatient = IsServerRecord(open) && IsServerRecord(rec)
        ? a.InternetPatientID() == b.InternetPatientID()
        : !a.ID().isEmpty() && a.ID() == b.ID() && !a.PatientName().isEmpty()
            && a.PatientName() == b.PatientName();
    if (!samePatient
        || !DateRangesOverlap(open.Container().StartDate(), open.Container().EndDate(),
            rec.Container().StartDate(), rec.Container().EndDate()))
        return false;
    TellUser(processor,
        QStringLiteral(
            "Data for the same patient during the same dates has already been loaded. Clashes with ")
            + open.Description());
    return true;
}

bool TFileController::AddRecord(std::unique_ptr<TSpirometryRecordContainer>& p, TTarvoLoadingOptions lo)
{
    TProcessMessageSupress discard;
    if (!CanAdd(p->Locked(), &discard, lo))
        return false;
    // The description is read while p still holds the record; after the move p can no longer be
    // used for it.
    const QString text = p->Locked().Description();
    FDstList->Add(text, std::move(p));
    NotifyClientsOpenRecordsChanged();
    return true;
}

void TFileController::UpdateFiles()
{
    // The bracket holds back single-record changes during the loop and gives one notification when
    // it ends.
    const TUpdateBracket updates(*this);
    for (TSpirometryRecordContainer* record : OpenRecords()) {
        // Unregistering first keeps a record that is already followed from having this client
        // registered twice.
        record->Locked().UnregisterClient(*this);
        record->Locked().RegisterClient(*this);
    }
}

bool TFileController::DuplicateFilename(const QString& Filename) const
{
    const std::vector<TSpirometryRecordContainer*> open = OpenRecords();
    return std::any_of(open.begin(), open.end(),
        [&Filename](const TSpirometryRecordContainer* o) { return o->Locked().Filename() == Filename; });
}

// --- Closing.

bool TFileController::CloseRecord(const TSpirometryRecordContainer& p)
{
    bool closed = false;
    for (TOpenRecordList* list : {FSrcList.get(), FDstList.get()}) {
        const int index = list->IndexOf(p);
        if (index >= 0) {
            // A record sits in only one list, so the search ends here. The record may be gone
            // after this call, so p must not be read again.
            closed = DeleteOneFromList(*list, index);
            break;
        }
    }
    // Clients are told even when the user kept the record or it was not found.
    NotifyClientsOpenRecordsChanged();
    return closed;
}

void TFileController::CloseAll()
{
    // Everything is moved to the chosen list first, so records the user decides to keep end up
    // chosen, wherever they were before.
    IncAllBtnClick();
    CloseDstFiles();
}

void TFileController::CloseAllNoCloseQuery()
{
    IncAllBtnClick();
    CloseDstFilesNoQueryClose();
}

void TFileController::CloseDstFiles()
{
    {
        // The inner block ends the bracket, and with it the final notification, before an item is
        // selected.
        const TUpdateBracket updates(*this);
        DeleteObjects(*FDstList);
        NotifyClientsOpenRecordsChanged();
    }
    FDstList->SetItem(0);
}

void TFileController::CloseDstFilesNoQueryClose()
{
    {
        const TUpdateBracket updates(*this);
        DeleteObjectsNoQueryClose(*FDstList);
        NotifyClientsOpenRecordsChanged();
    }
    FDstList->SetItem(0);
}

void TFileController::DeleteSelected(TOpenRecordList& list)
{
    // The index is kept from before the deletion. If items 1 and 2 of five are deleted, the former
    // item 3 is now at 1 and becomes selected.
    const int first = list.FirstSelected();
    if (first < 0)
        return;
    DeleteSelectedFromList(list);
    list.SetItem(first);
    NotifyClientsOpenRecordsChanged();
}

// --- Choosing.

void TFileController::MoveSelected(TOpenRecordList& from, TOpenRecordList& to)
{
    const int first = from.FirstSelected();
    const std::vector<int> selected = from.SelectedIndexes();
    // Indexes are taken from the highest down, because taking an item shifts those after it. With
    // 1 and 3 selected, 3 goes first and 1 still points to the right item.
    for (auto i = selected.rbegin(); i != selected.rend(); ++i) {
        // The text is copied before Take removes the item; within a single call the order of the
        // two arguments would not be fixed.
        const QString text = from.Text(*i);
        to.Add(text, from.Take(*i));
    }
    from.SetItem(first);
}

void TFileController::MoveAll(TOpenRecordList& from, TOpenRecordList& to)
{
    // The index is not advanced, since each Take brings the next item to position 0 and lowers the
    // count until the loop ends.
    for (int i = 0; i < from.Count();) {
        const QString text = from.Text(i);
        to.Add(text, from.Take(i));
    }
    from.SetItem(0);
}

void TFileController::IncludeBtnClick()
{
    MoveSelected(*FSrcList, *FDstList);
}

void TFileController::ExcludeBtnClick()
{
    MoveSelected(*FDstList, *FSrcList);
}

void TFileController::IncAllBtnClick()
{
    MoveAll(*FSrcList, *FDstList);
}

void TFileController::ExcAllBtnClick()
{
    MoveAll(*FDstList, *FSrcList);
}

void TFileController::UpdateLists()
{
    FSrcList->SetItem(0);
}

bool TFileController::ShowModal(const QString& Title, const QString& Yes, const QString& No)
{
    if (!CheckNoTotal())
        return false;
    if (TotalCount() == 1) {
        // A lone record that is already chosen needs no move.
        if (SrcCount() == 1) {
            const QString text = FSrcList->Text(0);
            FDstList->Add(text, FSrcList->Take(0));
        }
        return true;
    }
    return ChooseRecords(*this, Title, Yes, No);
}

bool TFileController::CheckNoTotal()
{
    // True means the caller may go on, despite the name; the message appears only on the false
    // path.
    if (TotalCount() > 0)
        return true;
    ShowModelMessage(
        QStringLiteral("You have not loaded any files\n\nUse 'File - Open from Tarvo Server' to load some"));
    return false;
}

bool TFileController::CheckNoDest()
{
    if (DestCount() > 0)
        return true;
    ShowModelMessage(QStringLiteral(
        "You have not selected any files\n\nUse the '<<', '>>', '<' and '>' buttons to choose files"));
    return false;
}

// --- Clients.

void TFileController::RegisterClient(IOpenRecordsClient& Client)
{
    // Only the address is kept, so a client must unregister before it is destroyed. Registering
    // twice makes it hear everything twice, and one unregistration removes one entry.
    ClientList.push_back(&Client);
    Client.OpenRecordsChanged();
}

void TFileController::UnregisterClient(IOpenRecordsClient& Client)
{
    const auto found = std::find(ClientList.begin(), ClientList.end(), &Client);
    if (found != ClientList.end())
        ClientList.erase(found);
}

void TFileController::BeginUpdates()
{
    ++UpdateCount;
}

void TFileController::EndUpdates()
{
    // A surplus call is ignored, so the count cannot go below zero. With two nested brackets, the
    // inner end takes 2 to 1 silently and the outer takes 1 to 0 and notifies.
    if (UpdateCount == 0)
        return;
    if (--UpdateCount == 0)
        NotifyClientsOpenRecordsChanged();
}

void TFileController::NotifyClientsOpenRecordsChanged()
{
    // The views come first, so that clients reading AllRecords or DestRecords during the call see
    // the new set.
    RebuildViews();
    // A client may unregister itself while it is told.
    const std::vector<IOpenRecordsClient*> clients = ClientList;
    // The loop runs over a copy, and each client is looked up again before the call, as an earlier
    // one may have removed it. A client added meanwhile is not in the copy but was told on
    // registration.
    for (IOpenRecordsClient* client : clients)
        if (std::find(ClientList.begin(), ClientList.end(), client) != ClientList.end())
            client->OpenRecordsChanged();
}

void TFileController::NotifyClientsRecordChanged(TSpirometryRecordContainer& serialspirom)
{
    // The same copy and lookup as for the open-records notification, but without rebuilding the
    // views here.
    const std::vector<IOpenRecordsClient*> clients = ClientList;
    for (IOpenRecordsClient* client : clients)
        if (std::find(ClientList.begin(), ClientList.end(), client) != ClientList.end())
            client->OneRecordChanged(serialspirom);
}

void TFileController::RecordChanged(TSpirometryRecordContainer& serialspirom, TRecordChangeType ChangeType)
{
    // A closing record is skipped because the closing methods send the open-records notification
    // themselves.
    if (UpdateCount > 0 || ChangeType == cClosing)
        return;
    for (TOpenRecordList* list : {FSrcList.get(), FDstList.get()})
        for (int i = 0; i < list->Count(); ++i)
            list->SetText(i, list->Record(i).Locked().Description());
    NotifyClientsRecordChanged(serialspirom);
}

// --- The open records.

TSpirometryRecordContainer& TFileController::getDestRecord(int i) const
{
    return *FDestRecords.Editable().getSpirometryRecordContainer(i);
}

TSpirometryRecordContainer& TFileController::getAllRecord(int i) const
{
    // The index follows the sorted view, not the order of the two lists.
    return *FAllRecords.Editable().getSpirometryRecordContainer(i);
}

void TFileController::RebuildViews()
{
    // The views hold pointers to records the lists own, so they must be rebuilt after a record
    // leaves, before anyone reads them. Clearing first avoids repeated entries.
    TSpirometryRecordList& all = FAllRecords.Editable();
    all.Clear();
    for (TSpirometryRecordContainer* record : OpenRecords())
        all.Add(record);
    all.Sort(rsmNamePidDateDesc);
    TSpirometryRecordList& chosen = FDestRecords.Editable();
    chosen.Clear();
    for (TSpirometryRecordContainer* record : ChosenRecords())
        chosen.Add(record);
}

std::vector<TSpirometryRecordContainer*> TFileController::OpenRecords() const
{
    // A snapshot of pointers, valid only while those records stay open. Its order also decides
    // which clash is reported first.
    std::vector<TSpirometryRecordContainer*> records;
    for (const TOpenRecordList* list : {FSrcList.get(), FDstList.get()})
        for (int i = 0; i < list->Count(); ++i)
            records.push_back(&list->Record(i));
    return records;
}

std::vector<TSpirometryRecordContainer*> TFileController::ChosenRecords() const
{
    std::vector<TSpirometryRecordContainer*> records;
    for (int i = 0; i < FDstList->Count(); ++i)
        records.push_back(&FDstList->Record(i));
    return records;
}

// --- The program's registry.

TFileController& FileController()
{
    if (!Current())
        throw Exception(QStringLiteral("The open records are not available."));
    return *Current();
}

bool HasFileController()
{
    return Current() != nullptr;
}

TFileController* SetFileController(TFileController* controller)
{
    // Handing back the previous pointer lets a scoped hook restore it afterwards; neither registry
    // is deleted here.
    return std::exchange(Current(), controller);
}
