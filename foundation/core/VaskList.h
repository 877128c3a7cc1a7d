#pragma once

#include "foundation/core/ClassReference.h"
#include "foundation/core/ListNotification.h"
#include "foundation/core/VaskListExceptions.h"
#include "foundation/core/VaskListObjects.h"
#include "foundation/core/VaskNotifier.h"

#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

// The observable list framework. One list is five objects sharing one
// storage, all created and freed together by a TVaskListContainer:
//
//   TVaskListBaseReadOnly  the family's duplicate test (EqualTo) and the list's flags
//   TVaskListBase          the family's copy maker and the open item edit
//   TVaskListReadOnly      the read-only view handed to consumers
//   TVaskList              the editable list: every change, with notification
//   TVaskListContainer     the owner of the storage and of the four parts
//
// Rules every list keeps:
// - An owning list (FreeObjects) frees a container when it is deleted,
//   replaced or cleared and when the list goes; it becomes the parent list of
//   every container it takes in. A non-owning list shares containers with
//   their owner and never frees or adopts them.
// - A list that refuses duplicates (AllowDuplicates false) refuses an item
//   EqualTo a stored one: with DuplicateExceptions it raises
//   EVaskListDuplicateException, otherwise it returns quietly; either way the
//   list is unchanged and the refused container stays the caller's.
// - Every change reaches the clients through the list's TNotifier (see the
//   table at TVaskList). A sorted list re-sorts after each change made outside
//   an update bracket, and at the end of the outermost bracket.
// - A list that belongs to an item (ParentAccessListObject) makes every change
//   of its own one edit of that item.
//
// Domain families are declared with the templates of VaskListFamily.h.

using TVaskStorage = std::vector<TVaskContainerListObject*>;

// Orders two stored containers: negative when a goes first, positive when it
// goes after, 0 for equal keys. It must not change the list or any item.
using TVaskListCompare =
    std::function<int(const TVaskContainerListObject& a, const TVaskContainerListObject& b)>;

// The family's comparison and search policy, and the list's flags.
class TVaskListBaseReadOnly : public TObject
{
public:
    TVaskListBaseReadOnly() = default;
    TVaskListBaseReadOnly(const TVaskListBaseReadOnly&) = delete;
    TVaskListBaseReadOnly& operator=(const TVaskListBaseReadOnly&) = delete;

    // Whether two items of the family count as duplicates.
    virtual bool EqualTo(const TVaskAccessListObject& a, const TVaskAccessListObject& b) const = 0;
    // Whether an item matches the search key put into this object's fields beforehand.
    virtual bool MatchesSearch(const TVaskAccessListObject& a) const;

protected:
    TVaskStorage* FList = nullptr;

private:
    friend class TVaskListReadOnly;
    friend class TVaskList;
    friend class TVaskListContainer;
    friend class TVaskReadOnlyObjectListContainer;
    bool FFreeObjects = true;
    bool FAllowDuplicates = true;
    bool FDuplicateExceptions = true;
    bool FSorted = false;
};

// The family's copy maker, and the state of the item edit open on the list.
class TVaskListBase : public TObject
{
public:
    TVaskListBase() = default;
    TVaskListBase(const TVaskListBase&) = delete;
    TVaskListBase& operator=(const TVaskListBase&) = delete;
    ~TVaskListBase() override;

    // A new container of the family holding a copy of item a's data.
    virtual std::unique_ptr<TVaskContainerListObject> CreateCopy(const TVaskAccessListObject& a) const = 0;

protected:
    TVaskStorage* FList = nullptr;

private:
    friend class TVaskList;
    friend class TVaskListContainer;
    std::unique_ptr<TVaskContainerListObject> FEditingObject; // snapshot of the edited item
    int FEditingIndex = 0;
    int FEditingUpdateCount = 0;
};

// Read-only view of a list: counting, reading, searching, comparing.
class TVaskListReadOnly : public TObject
{
public:
    TVaskListReadOnly() = default;
    TVaskListReadOnly(const TVaskListReadOnly&) = delete;
    TVaskListReadOnly& operator=(const TVaskListReadOnly&) = delete;

    int Count() const { return FList ? static_cast<int>(FList->size()) : 0; }
    bool FreeObjects() const { return FReadOnlyBase->FFreeObjects; }
    bool AllowDuplicates() const { return FReadOnlyBase->FAllowDuplicates; }
    bool DuplicateExceptions() const { return FReadOnlyBase->FDuplicateExceptions; }
    bool Sorted() const { return FReadOnlyBase->FSorted; }

    // Positions outside 0 .. Count-1 raise EListError.
    virtual const TVaskAccessListObject* getReadOnlyObject(int i) const;
    TVaskContainerListObject* getItem(int i) const;
    const TVaskStorage& getBaseList() const { return *FList; }

    // The first position p >= firstIndex whose item is EqualTo a; -1 when none.
    int IndexOfObject(const TVaskAccessListObject& a, int firstIndex = 0) const;
    int IndexOfContainer(const TVaskContainerListObject& c) const;
    // The first position p >= firstIndex whose item MatchesSearch; -1 when none.
    int IndexOfMatch(int firstIndex = 0) const;
    // Identity searches: the container itself, or its read-only accessor itself.
    int PointerIndexOf(const TVaskContainerListObject* a, int firstIndex = 0) const;
    int PointerIndexOfReadOnly(const TVaskAccessListObject* a, int firstIndex = 0) const;
    bool hasDuplicates() const;
    // Same count, and other's item p EqualTo this list's item p for every p.
    bool ItemsEqual(const TVaskListReadOnly& other) const;

    // Class self-check against the family's own classes; raises a plain
    // Exception naming the first part or position of another class.
    virtual void CheckClasses() const;
    template <class CRBase, class CEBase, class CObjects> void CheckClasses() const;

protected:
    void CheckIndex(qsizetype i, qsizetype count) const;

    TVaskStorage* FList = nullptr;
    TVaskListBaseReadOnly* FReadOnlyBase = nullptr;
    TVaskListBase* FEditableBase = nullptr;

private:
    friend class TVaskListContainer;
};

// The editable list. What its clients receive, outside any update bracket:
//
//   AddObject / InsertObject / SetObject   lntAdd / lntInsert / lntEdit
//   end of an item edit                    lntEdit
//   Delete                                 lntDelete (no re-sort)
//   Clear, CopyItems                       one lntBatch, even when nothing changed
//   Sort, ApplySort, SortWithCompare       one lntBatch
//   Sorted switched on                     lntBatch of the immediate sort
//   other flag setters                     nothing
//   destruction                            lntFreeing, before any container is freed
//
// A sorted list re-sorts before the add, insert, replace and edit
// notifications, so its clients first receive the lntBatch of the sort. Inside
// an update bracket nothing is sent and nothing re-sorted until the outermost
// EndUpdates, which sends one lntBatch.
class TVaskList : public TVaskListReadOnly, public INotifier
{
public:
    TVaskList();
    ~TVaskList() override;

    // Take container c in under the duplicate rule; true when it was taken in
    // (an owning list then owns it), false when it was quietly refused.
    bool AddObject(TVaskContainerListObject* c);
    bool InsertObject(int index, TVaskContainerListObject* c); // index may be Count
    // Refuses a container equal to the very item it replaces as well.
    bool SetObject(int index, TVaskContainerListObject* c);
    virtual void Delete(int index);
    void Clear();
    // Replaces the contents by other's items and takes other's flags. An owning
    // list takes in copies (under its own duplicate rule), a non-owning list
    // shares other's containers.
    void CopyItems(const TVaskListReadOnly& other);

    // Sorts once in the default order, or in one of the family's modes.
    void Sort();
    void Sort(int sortMode);
    void ApplySort();
    void SortWithCompare(const TVaskListCompare& compare);

    void SetAllowDuplicates(bool value);
    void SetDuplicateExceptions(bool value);
    void SetSorted(bool value);
    void SetFreeObjects(bool value);
    // The item this list belongs to: every change of the list is one edit of it.
    void SetParentAccessListObject(TVaskAccessListObject* item) { FParentAccessListObject = item; }

    void RegisterClient(const TListNotificationFunction& v) override;
    void UnRegisterClient(const TListNotificationFunction& v) override;
    void BeginUpdates() override;
    void EndUpdates() override;

    // The item edit transaction, driven by the items' StartEdit/EndEdit/AbortEdit.
    // The outermost StartEdit of a list that refuses duplicates snapshots the
    // item; the outermost EndEdit puts the snapshot back when the item now
    // equals a sibling (raising EVaskListDuplicateException when
    // DuplicateExceptions is on) and otherwise notifies lntEdit. Only one item
    // of a list is edited at a time; the same item's edits nest.
    void StartEdit(TVaskAccessListObject& obj);
    void EndEdit(TVaskAccessListObject& obj);
    void AbortEdit(TVaskAccessListObject& obj);

protected:
    // Re-sorts a sorted list, then notifies, unless an update bracket is open.
    void Notify(TListNotificationType lnt);
    virtual void ResortAndNotify(TListNotificationType lnt);
    // Sorts with the family's comparer for FSortMode (-1: the default order),
    // by calling SortWithCompare.
    virtual void DoSort() = 0;

    // The list's notifier, for a family that changes its own items silently
    // while it keeps itself in order (see TFreezeBracket).
    TNotifier& ListNotifier() const { return *FNotifier; }

    TVaskListReadOnly* FReadOnlyList = nullptr;
    int FSortMode = -1;

private:
    friend class TVaskListContainer;
    class TParentEdit;
    bool Refuses(const TVaskContainerListObject& c, const char* message) const;
    void Adopt(TVaskContainerListObject* c);
    // Ends the open item edit: drops the snapshot, resets the count and
    // closes the owning item's edit (ending it, or aborting it silently).
    void CloseEdit(bool endParent);

    std::unique_ptr<TNotifier> FNotifier;
    TVaskAccessListObject* FParentAccessListObject = nullptr;
};

// Owner of a list's storage, its two bases and its two lists. A family's
// container builds them (see TVaskFamilyListContainer) and publishes Locked
// (the read-only list) and Editable (the editable list).
class TVaskListContainer : public TObject
{
public:
    TVaskListContainer(const TVaskListContainer&) = delete;
    TVaskListContainer& operator=(const TVaskListContainer&) = delete;
    ~TVaskListContainer() override;

    bool FreeObjects() const { return FReadOnly->FreeObjects(); }
    int Count() const { return FReadOnly->Count(); }
    bool AllowDuplicates() const { return FReadOnly->AllowDuplicates(); }
    bool DuplicateExceptions() const { return FReadOnly->DuplicateExceptions(); }

    void RegisterClient(const TListNotificationFunction& v) { FEditable->RegisterClient(v); }
    void UnregisterClient(const TListNotificationFunction& v) { FEditable->UnRegisterClient(v); }

    // Checks the classes of the two lists, then has the editable list check
    // its bases and items against its family's own classes.
    virtual void CheckClasses() const;
    template <class CRBase, class CEBase, class CReadOnly, class CEditable, class CObjects>
    void CheckClasses() const;

protected:
    TVaskListContainer();
    // Takes the parts, which the family created in this order, and has them all share Storage().
    void SetParts(std::unique_ptr<TVaskListBaseReadOnly> readOnlyBase,
        std::unique_ptr<TVaskListBase> editableBase, std::unique_ptr<TVaskListReadOnly> readOnly,
        std::unique_ptr<TVaskList> editable);

    // Declared so that they are freed in the order editable list, read-only
    // list, read-only base, editable base, storage.
    std::unique_ptr<TVaskStorage> FList;
    std::unique_ptr<TVaskListBase> FEditableBase;
    std::unique_ptr<TVaskListBaseReadOnly> FReadOnlyBase;
    std::unique_ptr<TVaskListReadOnly> FReadOnly;
    std::unique_ptr<TVaskList> FEditable;
};

template <class CRBase, class CEBase, class CObjects> void TVaskListReadOnly::CheckClasses() const
{
    CheckClassOf(QStringLiteral("FEditableBase"), FEditableBase, TClassReference::Of<CEBase>());
    CheckClassOf(QStringLiteral("FReadOnlyBase"), FReadOnlyBase, TClassReference::Of<CRBase>());
    for (qsizetype i = 0; i < qsizetype(FList->size()); ++i) {
        if (const TVaskContainerListObject* c = (*FList)[i])
            CheckClassOf(
                QStringLiteral("The object at position %1").arg(i), c, TClassReference::Of<CObjects>());
    }
}

template <class CRBase, class CEBase, class CReadOnly, class CEditable, class CObjects>
void TVaskListContainer::CheckClasses() const
{
    CheckClassOf(QStringLiteral("FReadonly"), FReadOnly.get(), TClassReference::Of<CReadOnly>());
    CheckClassOf(QStringLiteral("FEditable"), FEditable.get(), TClassReference::Of<CEditable>());
    FEditable->CheckClasses();
}
