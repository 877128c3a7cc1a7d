/*
 * Reads, searches, changes and sorts a list of container pointers and tells its clients about each
 * change. An added container passes the duplicate test, is stored inside an edit of the parent
 * item, is adopted by an owning list, and is then announced. The editable and the read-only list
 * of one container work on the same storage and flags, so a change made through one is visible
 * through the other. SetParts has to link the parts before either list is used, because storage
 * and flags are reached through those pointers.
 */
#include "foundation/core/VaskList.h"

#include "foundation/core/Finally.h"
#include "foundation/core/UpdateBracket.h"

#include <QtGlobal>

#include <algorithm>
#include <utility>

EListError::EListError(qsizetype index)
    : EVaskListException(QStringLiteral("List index out of bounds (%1)").arg(index))
{ }

// ---- TVaskListBaseReadOnly, TVaskListBase

bool TVaskListBaseReadOnly::MatchesSearch(const TVaskAccessListObject&) const
{
    // Without an override no item matches, so IndexOfMatch gives -1 for a list whose positions are
    // in range.
    return false;
}

TVaskListBase::~TVaskListBase() = default;

// ---- TVaskListReadOnly

void TVaskListReadOnly::CheckIndex(qsizetype i, qsizetype count) const
{
    // The limit is a parameter because inserting allows one position more than reading does.
    if (i < 0 || i >= count)
        throw EListError(i);
}

const TVaskAccessListObject* TVaskListReadOnly::getReadOnlyObject(int i) const
{
    return getItem(i)->ReadOnly();
}

TVaskContainerListObject* TVaskListReadOnly::getItem(int i) const
{
    CheckIndex(i, Count());
    return (*FList)[i];
}

int TVaskListReadOnly::IndexOfObject(const TVaskAccessListObject& a, int firstIndex) const
{
    // A start at or past the end gives -1 instead of raising, so a search resumed at p + 1 after a
    // hit on the last item simply ends. A negative start raises EListError.
    if (firstIndex >= Count())
        return -1;
    CheckIndex(firstIndex, Count());
    for (int p = firstIndex; p < Count(); ++p)
        if (FReadOnlyBase->EqualTo(a, *(*FList)[p]->ReadOnly()))
            return p;
    return -1;
}

int TVaskListReadOnly::IndexOfContainer(const TVaskContainerListObject& c) const
{
    return IndexOfObject(*c.ReadOnly(), 0);
}

int TVaskListReadOnly::IndexOfMatch(int firstIndex) const
{
    if (firstIndex >= Count())
        return -1;
    CheckIndex(firstIndex, Count());
    for (int p = firstIndex; p < Count(); ++p)
        if (FReadOnlyBase->MatchesSearch(*(*FList)[p]->ReadOnly()))
            return p;
    return -1;
}

int TVaskListReadOnly::PointerIndexOf(const TVaskContainerListObject* a, int firstIndex) const
{
    // A negative start counts as 0 here, unlike in IndexOfObject.
    for (int p = std::max(firstIndex, 0); p < Count(); ++p)
        if ((*FList)[p] == a)
            return p;
    return -1;
}

int TVaskListReadOnly::PointerIndexOfReadOnly(const TVaskAccessListObject* a, int firstIndex) const
{
    for (int p = std::max(firstIndex, 0); p < Count(); ++p)
        if ((*FList)[p]->ReadOnly() == a)
            return p;
    return -1;
}

bool TVaskListReadOnly::hasDuplicates() const
{
    // Compares each pair once, without relying on the sort order: 100 items without duplicates
    // take 4950 comparisons.
    for (int p = 0; p < Count(); ++p)
        for (int q = p + 1; q < Count(); ++q)
            if (FReadOnlyBase->EqualTo(*(*FList)[p]->ReadOnly(), *(*FList)[q]->ReadOnly()))
                return true;
    return false;
}

bool TVaskListReadOnly::ItemsEqual(const TVaskListReadOnly& other) const
{
    if (other.Count() != Count())
        return false;
    for (int p = 0; p < Count(); ++p)
        if (!FReadOnlyBase->EqualTo(*other.getReadOnlyObject(p), *(*FList)[p]->ReadOnly()))
            return false;
    return true;
}

void TVaskListReadOnly::CheckClasses() const
{
    CheckClasses<TVaskListBaseReadOnly, TVaskListBase, TVaskContainerListObject>();
}

// ---- TVaskList

// The parent item bracket: while it is open, the list's change counts as one
// edit of the item the list belongs to. It closes with the item's EndEdit also
// when the change fails, so the owning item reports the edit.
class TVaskList::TParentEdit
{
public:
    // If StartEdit throws, FClose is never built and no EndEdit follows. The parent is remembered
    // here, so the same item is closed even if the list's parent pointer changes meanwhile.
    explicit TParentEdit(TVaskList& list)
        : FClose(End{Open(list.FParentAccessListObject)})
    { }

private:
    static TVaskAccessListObject* Open(TVaskAccessListObject* parent)
    {
        if (parent)
            parent->StartEdit();
        return parent;
    }
    struct End
    {
        TVaskAccessListObject* parent;
        void operator()() const
        {
            if (parent)
                parent->EndEdit();
        }
    };
    TFinally<End> FClose;
};

TVaskList::TVaskList()
    : FNotifier(std::make_unique<TNotifier>())
{ }

TVaskList::~TVaskList()
{
    // The parent is detached first, so nothing a client does on lntFreeing opens an edit on it.
    // The containers still exist during that notice, and the notifier is gone before they are
    // deleted.
    FParentAccessListObject = nullptr;
    FNotifier->NotifyClients(lntFreeing);
    FNotifier.reset();
    if (FreeObjects())
        for (TVaskContainerListObject*& c : *FList)
            delete std::exchange(c, nullptr);
    FList->clear();
}

bool TVaskList::Refuses(const TVaskContainerListObject& c, const char* message) const
{
    if (AllowDuplicates() || IndexOfContainer(c) < 0)
        return false;
    if (DuplicateExceptions())
        throw EVaskListDuplicateException(ClassName() + QLatin1String(message));
    return true;
}

void TVaskList::Adopt(TVaskContainerListObject* c)
{
    if (!FreeObjects())
        return;
    c->Editable()->FParentList = this;
    c->Editable()->LinkChildLists();
}

bool TVaskList::AddObject(TVaskContainerListObject* c)
{
    Q_ASSERT(c);
    // Tested before the parent edit opens, so a refused container causes no edit of the owning
    // item.
    if (Refuses(*c, ": This list does not allow duplicates."))
        return false;
    TParentEdit parent(*this);
    // An owning list holding one container twice would free it twice.
    Q_ASSERT(!FreeObjects() || PointerIndexOf(c) < 0);
    FList->push_back(c);
    Adopt(c);
    Notify(lntAdd);
    return true;
}

bool TVaskList::InsertObject(int index, TVaskContainerListObject* c)
{
    Q_ASSERT(c);
    if (Refuses(*c, ": This list does not allow duplicates."))
        return false;
    TParentEdit parent(*this);
    // With 3 items, index 3 appends and index 4 raises before the storage is touched.
    CheckIndex(index, Count() + 1);
    Q_ASSERT(!FreeObjects() || PointerIndexOf(c) < 0);
    FList->insert(FList->begin() + index, c);
    Adopt(c);
    Notify(lntInsert);
    return true;
}

bool TVaskList::SetObject(int index, TVaskContainerListObject* c)
{
    Q_ASSERT(c);
    TParentEdit parent(*this);
    CheckIndex(index, Count());
    if (Refuses(*c, ".SetObject: This class does not allow duplicates"))
        return false;
    TVaskContainerListObject*& stored = (*FList)[index];
    // Storing the container that is already there must not delete it; it is only adopted and
    // announced again.
    if (stored != c) {
        Q_ASSERT(!FreeObjects() || PointerIndexOf(c) < 0);
        if (FreeObjects())
            delete std::exchange(stored, nullptr);
        stored = c;
    }
    Adopt(c);
    Notify(lntEdit);
    return true;
}

void TVaskList::Delete(int index)
{
    TParentEdit parent(*this);
    CheckIndex(index, Count());
    if (FreeObjects())
        delete std::exchange((*FList)[index], nullptr);
    FList->erase(FList->begin() + index);
    // Goes to the notifier directly, since removing an item leaves the others in order and needs
    // no sort.
    FNotifier->NotifyClients(lntDelete);
}

void TVaskList::Clear()
{
    TParentEdit parent(*this);
    // Closing this bracket is what sends the lntBatch, for an empty list too. Declared after the
    // parent edit, it closes before it.
    TUpdateBracket<TVaskList> bracket(*this);
    if (FreeObjects())
        for (TVaskContainerListObject*& c : *FList)
            delete std::exchange(c, nullptr);
    FList->clear();
}

void TVaskList::CopyItems(const TVaskListReadOnly& other)
{
    TParentEdit parent(*this);
    TUpdateBracket<TVaskList> bracket(*this);
    // The contents go before other is read, so other must have storage of its own. The bracket
    // above absorbs the notices of this nested Clear and of each AddObject.
    Clear();
    if (FreeObjects()) {
        for (int p = 0; p < other.Count(); ++p) {
            std::unique_ptr<TVaskContainerListObject> copy =
                FEditableBase->CreateCopy(*other.getReadOnlyObject(p));
            // A quietly refused copy stays with the unique_ptr and is freed; one that was taken in
            // belongs to the list.
            if (AddObject(copy.get()))
                copy.release();
        }
    } else {
        // The pointers are shared as they are, with no duplicate test and no adoption.
        FList->insert(FList->end(), other.getBaseList().begin(), other.getBaseList().end());
    }
    // The flags come last, so the copies above were added under this list's own rule. SetSorted
    // does not sort inside the open bracket; closing the bracket does.
    SetAllowDuplicates(other.AllowDuplicates());
    SetDuplicateExceptions(other.DuplicateExceptions());
    SetSorted(other.Sorted());
}

void TVaskList::Sort()
{
    Sort(-1);
}

void TVaskList::Sort(int sortMode)
{
    // The mode is kept, so later automatic re-sorts use it as well, until Sort() sets it back to
    // -1.
    FSortMode = sortMode;
    ApplySort();
}

void TVaskList::ApplySort()
{
    // The owning item's edit encloses the bracket, so it is reported after this list's lntBatch.
    TParentEdit parent(*this);
    // The bracket is on the notifier, not on the list: closing the list's own outermost bracket
    // would sort a sorted list a second time.
    TUpdateBracket<TNotifier> bracket(*FNotifier);
    DoSort();
}

void TVaskList::SortWithCompare(const TVaskListCompare& compare)
{
    TParentEdit parent(*this);
    // A stable merge sort: equal keys keep their order, and a faulty comparer
    // cannot take it outside the storage.
    std::stable_sort(FList->begin(), FList->end(),
        [&compare](const TVaskContainerListObject* a, const TVaskContainerListObject* b) {
            // std::stable_sort needs a strict "goes before", so 0 for equal keys must yield false.
            return compare(*a, *b) < 0;
        });
    FNotifier->NotifyClients(lntBatch);
}

void TVaskList::SetAllowDuplicates(bool value)
{
    if (value == AllowDuplicates())
        return;
    // Existing duplicates raise before the flag changes, so the list goes on allowing them.
    if (!value && hasDuplicates())
        throw EVaskListException(
            ClassName() + QStringLiteral(".setDuplicates: List already has duplicates."));
    TParentEdit parent(*this);
    FReadOnlyBase->FAllowDuplicates = value;
}

void TVaskList::SetDuplicateExceptions(bool value)
{
    TParentEdit parent(*this);
    FReadOnlyBase->FDuplicateExceptions = value;
}

void TVaskList::SetSorted(bool value)
{
    if (value == Sorted())
        return;
    TParentEdit parent(*this);
    FReadOnlyBase->FSorted = value;
    // Inside an update bracket the sort is left to the outermost EndUpdates. Switching the flag
    // off keeps the current order.
    if (value && FNotifier->UpdateCount() == 0)
        DoSort();
}

void TVaskList::SetFreeObjects(bool value)
{
    TParentEdit parent(*this);
    FReadOnlyBase->FFreeObjects = value;
}

void TVaskList::RegisterClient(const TListNotificationFunction& v)
{
    FNotifier->RegisterClient(v);
}

void TVaskList::UnRegisterClient(const TListNotificationFunction& v)
{
    FNotifier->UnRegisterClient(v);
}

void TVaskList::BeginUpdates()
{
    FNotifier->BeginUpdates();
}

void TVaskList::EndUpdates()
{
    // At a count of 2 or more an inner bracket closes, which only counts down.
    if (FNotifier->UpdateCount() != 1) {
        FNotifier->EndUpdates();
        return;
    }
    // The outermost bracket closes: re-sort while still silent, then the one lntBatch.
    TFinally end([this] { FNotifier->EndUpdates(); });
    // The notifier's bracket is still open here; the guard above closes it even when the sort
    // throws.
    ResortAndNotify(lntBatch);
}

void TVaskList::Notify(TListNotificationType lnt)
{
    if (FNotifier->UpdateCount() > 0)
        return;
    ResortAndNotify(lnt);
}

void TVaskList::ResortAndNotify(TListNotificationType lnt)
{
    // Sorting first lets clients find the final positions when lnt arrives. A container just added
    // may therefore no longer be last.
    if (Sorted())
        DoSort();
    FNotifier->NotifyClients(lnt);
}

// ---- TVaskListContainer

TVaskListContainer::TVaskListContainer()
    : FList(std::make_unique<TVaskStorage>())
{ }

TVaskListContainer::~TVaskListContainer()
{
    // The editable list goes first because its destructor still reads the FreeObjects flag from
    // the read-only base and walks the storage.
    FEditable.reset();
    FReadOnly.reset();
    FReadOnlyBase.reset();
    FEditableBase.reset();
    FList.reset();
}

void TVaskListContainer::SetParts(std::unique_ptr<TVaskListBaseReadOnly> readOnlyBase,
    std::unique_ptr<TVaskListBase> editableBase, std::unique_ptr<TVaskListReadOnly> readOnly,
    std::unique_ptr<TVaskList> editable)
{
    FReadOnlyBase = std::move(readOnlyBase);
    FEditableBase = std::move(editableBase);
    FReadOnly = std::move(readOnly);
    FEditable = std::move(editable);
    FReadOnlyBase->FList = FList.get();
    FEditableBase->FList = FList.get();
    // Both lists get the same storage and bases. The cast gives the two pointers one type for the
    // braced list.
    for (TVaskListReadOnly* list : {FReadOnly.get(), static_cast<TVaskListReadOnly*>(FEditable.get())}) {
        list->FList = FList.get();
        list->FReadOnlyBase = FReadOnlyBase.get();
        list->FEditableBase = FEditableBase.get();
    }
    FEditable->FReadOnlyList = FReadOnly.get();
}

void TVaskListContainer::CheckClasses() const
{
    CheckClasses<TVaskListBaseReadOnly, TVaskListBase, TVaskListReadOnly, TVaskList,
        TVaskContainerListObject>();
}
