#pragma once

#include "foundation/core/TObject.h"
#include "foundation/core/VaskNotifier.h"

#include <functional>
#include <memory>
#include <vector>

// Single-value lists: lists of plain values (integers, pairs, floating values,
// booleans, three-state values), each wrapped in a small value object that
// the list always owns. They keep the duplicate rule, the sorted flag and a
// notifier, but have no item accessors and no edit transactions. The typed
// families are in VaskTypedLists.h.
//
// Notification differs from the observable lists: every change is reported
// at once (lntAdd, lntInsert...), except that a sorted list re-sorts on every
// addition, even inside an update bracket, and its clients then receive
// lntBatch instead.

// The storage shared by the parts of one list; the container owns it.
using TVaskSingleValueStorage = std::vector<TObject*>;

// The family's comparison and the list's flags.
class TVaskListSingleValueBaseReadOnly : public TObject
{
public:
    explicit TVaskListSingleValueBaseReadOnly(TVaskSingleValueStorage* list)
        : FList(list)
    { }
    TVaskListSingleValueBaseReadOnly(const TVaskListSingleValueBaseReadOnly&) = delete;
    TVaskListSingleValueBaseReadOnly& operator=(const TVaskListSingleValueBaseReadOnly&) = delete;

    // Whether two value objects hold equal values.
    virtual bool EqualTo(const TObject* a, const TObject* b) const = 0;

    TVaskSingleValueStorage* FList;
    bool FAllowDuplicates = true;
    bool FDuplicateExceptions = true;
    bool FSorted = false;
};

// The family's copy maker.
class TVaskListSingleValueBase : public TObject
{
public:
    explicit TVaskListSingleValueBase(TVaskSingleValueStorage* list)
        : FList(list)
    { }
    TVaskListSingleValueBase(const TVaskListSingleValueBase&) = delete;
    TVaskListSingleValueBase& operator=(const TVaskListSingleValueBase&) = delete;

    // A new value object holding the same value as a.
    virtual TObject* CreateCopy(const TObject* a) const = 0;

    TVaskSingleValueStorage* FList;
};

// Read-only view: counting, reading, searching and comparing.
class TVaskListSingleValueReadOnly : public TObject
{
public:
    TVaskListSingleValueReadOnly(TVaskSingleValueStorage* list, TVaskListSingleValueBase* editableBase,
        TVaskListSingleValueBaseReadOnly* readOnlyBase);
    TVaskListSingleValueReadOnly(const TVaskListSingleValueReadOnly&) = delete;
    TVaskListSingleValueReadOnly& operator=(const TVaskListSingleValueReadOnly&) = delete;

    int Count() const { return static_cast<int>(FList->size()); }
    bool AllowDuplicates() const { return FReadOnlyBase->FAllowDuplicates; }
    bool DuplicateExceptions() const { return FReadOnlyBase->FDuplicateExceptions; }
    bool Sorted() const { return FReadOnlyBase->FSorted; }

    // The value object at i; outside 0 ... Count - 1 raises EVaskListException
    // "List index out of bounds (<i>)".
    const TObject* ValueObject(int i) const;

    // True when two stored values are equal.
    bool hasDuplicates() const;
    // Same Count and equal values position by position.
    bool ItemsEqual(const TVaskListSingleValueReadOnly& other) const;
    // The first position >= FirstIndex whose value equals probe's; -1 when none.
    int IndexOfObject(const TObject* probe, int FirstIndex) const;

protected:
    TVaskSingleValueStorage* FList;
    TVaskListSingleValueBaseReadOnly* FReadOnlyBase;
    TVaskListSingleValueBase* FEditableBase;
};

// Editable list: every change, with notification through its own notifier.
class TVaskListSingleValue : public TVaskListSingleValueReadOnly, public INotifier
{
public:
    TVaskListSingleValue(TVaskSingleValueStorage* list, TVaskListSingleValueBase* editableBase,
        TVaskListSingleValueBaseReadOnly* readOnlyBase);
    // Sends lntFreeing. The values are freed by the container's Clear.
    ~TVaskListSingleValue() override;

    TNotifier& Notifier() { return *FNotifier; }
    void RegisterClient(const TListNotificationFunction& v) override { FNotifier->RegisterClient(v); }
    void UnRegisterClient(const TListNotificationFunction& v) override { FNotifier->UnRegisterClient(v); }
    void BeginUpdates() override { FNotifier->BeginUpdates(); }
    void EndUpdates() override { FNotifier->EndUpdates(); }

    // Switching duplicates off while the list holds duplicates raises
    // EVaskListException "<class>.setDuplicates: List already has duplicates.".
    void SetAllowDuplicates(bool value);
    void SetDuplicateExceptions(bool value) { FReadOnlyBase->FDuplicateExceptions = value; }
    // Switching the flag on sorts at once.
    void SetSorted(bool value);

    // Appends v under the duplicate rule, then notifies lntAdd. A refused v is
    // freed when freeIfRefused is true and otherwise stays the caller's; it
    // raises EVaskListDuplicateException "<class>: This list does not allow
    // duplicates." when DuplicateExceptions is on.
    void AddObject(TObject* v, bool freeIfRefused);
    // Inserts v at index (0 ... Count) under the duplicate rule, then notifies
    // lntInsert. The list takes v over: a refused v is freed.
    void InsertObject(int index, TObject* v);
    // Frees and removes the value at i; lntDelete.
    void Delete(int i);
    // Frees every value; lntBatch.
    void Clear();

    // Takes other's flags (AllowDuplicates through its setter, so this raises
    // before anything changes when this list holds duplicates and other
    // refuses them), then replaces the contents with copies of other's
    // values; one lntBatch.
    void CopyValues(const TVaskListSingleValueReadOnly& other);
    // Appends copies of all of other's values; one lntBatch.
    void AddValues(const TVaskListSingleValueReadOnly& other);

    // Appends default values or deletes from the end until Count is n.
    virtual void SetCount(int n) = 0;
    // Puts the values in the family's order; lntBatch.
    virtual void Sort() = 0;

protected:
    // Sorts the storage (compare < 0: a before b) and sends lntBatch.
    void SortWithCompare(const std::function<int(const TObject*, const TObject*)>& compare);
    // A sorted list re-sorts (its clients receive lntBatch); otherwise lnt.
    void Notify(TListNotificationType lnt);

    // The value object at i, to overwrite its value in place.
    TObject* MutableValueObject(int i);

private:
    bool Refuses(const TObject* v) const;

    std::unique_ptr<TNotifier> FNotifier;
};

// Owns the storage, both bases and both lists. Its destructor frees the
// read-only list, clears the editable list (lntBatch), frees it (lntFreeing),
// then the bases and the storage.
class TVaskListSingleValueContainer : public TObject
{
public:
    TVaskListSingleValueContainer(const TVaskListSingleValueContainer&) = delete;
    TVaskListSingleValueContainer& operator=(const TVaskListSingleValueContainer&) = delete;
    ~TVaskListSingleValueContainer() override;

    int Count() const { return static_cast<int>(FList->size()); }

protected:
    TVaskListSingleValueContainer();

    std::unique_ptr<TVaskSingleValueStorage> FList;
    std::unique_ptr<TVaskListSingleValueBaseReadOnly> FReadOnlyBase;
    std::unique_ptr<TVaskListSingleValueBase> FEditableBase;
    std::unique_ptr<TVaskListSingleValueReadOnly> FReadOnly;
    std::unique_ptr<TVaskListSingleValue> FEditable;
};
