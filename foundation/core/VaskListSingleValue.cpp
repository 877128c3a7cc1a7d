/*
 * Implements lists of owned value objects that share one vector of raw pointers between a reading
 * and an editing view. The comparison object decides equality and holds the flags, and the copy
 * maker supplies new values for bulk copies. An added value passes the duplicate check, enters the
 * vector and is then reported, or triggers a re-sort when the list is sorted. The container clears
 * the values through the editable list before it frees the parts that list points to.
 */
#include "foundation/core/VaskListSingleValue.h"

#include "foundation/core/ListIndexError.h"
#include "foundation/core/UpdateBracket.h"
#include "foundation/core/VaskListExceptions.h"

#include <algorithm>

TVaskListSingleValueReadOnly::TVaskListSingleValueReadOnly(TVaskSingleValueStorage* list,
    TVaskListSingleValueBase* editableBase, TVaskListSingleValueBaseReadOnly* readOnlyBase)
    : FList(list)
    , FReadOnlyBase(readOnlyBase)
    , FEditableBase(editableBase)
{ }

const TObject* TVaskListSingleValueReadOnly::ValueObject(int i) const
{
    CheckListIndex(i, Count());
    return (*FList)[static_cast<size_t>(i)];
}

bool TVaskListSingleValueReadOnly::hasDuplicates() const
{
    const TVaskSingleValueStorage& list = *FList;
    for (size_t p = 0; p < list.size(); ++p) {
        // Starting q after p tests each pair once: four values need at most six comparisons.
        for (size_t q = p + 1; q < list.size(); ++q) {
            if (FReadOnlyBase->EqualTo(list[p], list[q]))
                return true;
        }
    }
    return false;
}

bool TVaskListSingleValueReadOnly::ItemsEqual(const TVaskListSingleValueReadOnly& other) const
{
    if (Count() != other.Count())
        return false;
    for (int p = 0; p < Count(); ++p) {
        if (!FReadOnlyBase->EqualTo(ValueObject(p), other.ValueObject(p)))
            return false;
    }
    return true;
}

int TVaskListSingleValueReadOnly::IndexOfObject(const TObject* probe, int FirstIndex) const
{
    // A negative start searches from 0; a start at or past Count gives -1.
    for (int p = std::max(FirstIndex, 0); p < Count(); ++p) {
        if (FReadOnlyBase->EqualTo(probe, (*FList)[static_cast<size_t>(p)]))
            return p;
    }
    return -1;
}

TVaskListSingleValue::TVaskListSingleValue(TVaskSingleValueStorage* list,
    TVaskListSingleValueBase* editableBase, TVaskListSingleValueBaseReadOnly* readOnlyBase)
    : TVaskListSingleValueReadOnly(list, editableBase, readOnlyBase)
    , FNotifier(std::make_unique<TNotifier>())
{ }

TVaskListSingleValue::~TVaskListSingleValue()
{
    FNotifier->NotifyClients(lntFreeing);
}

void TVaskListSingleValue::SetAllowDuplicates(bool value)
{
    if (value == AllowDuplicates())
        return;
    // Checked before the flag changes, so a refused switch leaves the list as it was.
    if (!value && hasDuplicates())
        throw EVaskListException(
            ClassName() + QStringLiteral(".setDuplicates: List already has duplicates."));
    FReadOnlyBase->FAllowDuplicates = value;
}

void TVaskListSingleValue::SetSorted(bool value)
{
    if (value == Sorted())
        return;
    FReadOnlyBase->FSorted = value;
    if (value)
        Sort();
}

bool TVaskListSingleValue::Refuses(const TObject* v) const
{
    return !AllowDuplicates() && IndexOfObject(v, 0) >= 0;
}

void TVaskListSingleValue::AddObject(TObject* v, bool freeIfRefused)
{
    if (Refuses(v)) {
        if (freeIfRefused)
            delete v;
        if (DuplicateExceptions())
            throw EVaskListDuplicateException(
                ClassName() + QStringLiteral(": This list does not allow duplicates."));
        return;
    }
    // Holds v while push_back may raise for lack of memory; released once the vector has it.
    std::unique_ptr<TObject> taken(v);
    FList->push_back(v);
    taken.release();
    Notify(lntAdd);
}

void TVaskListSingleValue::InsertObject(int index, TObject* v)
{
    std::unique_ptr<TObject> taken(v);
    // Count() + 1 lets index equal Count, which appends: with three values, 0 to 3 pass and 4
    // raises. The value is already held, so it is freed on a bad index.
    CheckListIndex(index, Count() + 1);
    if (Refuses(v)) {
        taken.reset();
        if (DuplicateExceptions())
            throw EVaskListDuplicateException(
                ClassName() + QStringLiteral(": This list does not allow duplicates."));
        return;
    }
    FList->insert(FList->begin() + index, v);
    taken.release();
    Notify(lntInsert);
}

void TVaskListSingleValue::Delete(int i)
{
    CheckListIndex(i, Count());
    // The slot is removed before the value is freed, so the vector never holds a pointer to a
    // freed object.
    std::unique_ptr<TObject> freed((*FList)[static_cast<size_t>(i)]);
    FList->erase(FList->begin() + i);
    freed.reset();
    // Removing a value keeps the others in order, so no re-sort is needed.
    FNotifier->NotifyClients(lntDelete);
}

void TVaskListSingleValue::Clear()
{
    for (TObject*& slot : *FList) {
        TObject* o = slot;
        slot = nullptr;
        delete o;
    }
    FList->clear();
    FNotifier->NotifyClients(lntBatch);
}

void TVaskListSingleValue::CopyValues(const TVaskListSingleValueReadOnly& other)
{
    // Copying from itself would clear the values before they are read.
    if (&other == this)
        return;
    // Comes first because it can raise, while the contents and other flags are still untouched.
    SetAllowDuplicates(other.AllowDuplicates());
    SetDuplicateExceptions(other.DuplicateExceptions());
    // Set directly, since SetSorted would sort values that are about to be cleared.
    FReadOnlyBase->FSorted = other.Sorted();
    TUpdateBracket bracket(*this);
    Clear();
    for (int p = 0; p < other.Count(); ++p)
        AddObject(FEditableBase->CreateCopy(other.ValueObject(p)), true);
}

void TVaskListSingleValue::AddValues(const TVaskListSingleValueReadOnly& other)
{
    TUpdateBracket bracket(*this);
    // Fixed before the loop, because other may be this list and grow with each addition. An
    // unsorted list of three that allows duplicates ends with six.
    const int count = other.Count();
    for (int p = 0; p < count; ++p)
        AddObject(FEditableBase->CreateCopy(other.ValueObject(p)), true);
}

void TVaskListSingleValue::SortWithCompare(const std::function<int(const TObject*, const TObject*)>& compare)
{
    // Values that compare as 0 keep their relative order.
    std::stable_sort(FList->begin(), FList->end(),
        [&compare](const TObject* a, const TObject* b) { return compare(a, b) < 0; });
    // Goes straight to the notifier: on a sorted list Notify would call Sort again, without end.
    FNotifier->NotifyClients(lntBatch);
}

void TVaskListSingleValue::Notify(TListNotificationType lnt)
{
    if (Sorted())
        Sort();
    else
        FNotifier->NotifyClients(lnt);
}

TObject* TVaskListSingleValue::MutableValueObject(int i)
{
    CheckListIndex(i, Count());
    return (*FList)[static_cast<size_t>(i)];
}

TVaskListSingleValueContainer::TVaskListSingleValueContainer()
    : FList(std::make_unique<TVaskSingleValueStorage>())
{ }

TVaskListSingleValueContainer::~TVaskListSingleValueContainer()
{
    FReadOnly.reset();
    if (FEditable) {
        // Clear still needs the storage and notifier, so both must outlive it.
        FEditable->Clear();
        FEditable.reset();
    }
    FEditableBase.reset();
    FReadOnlyBase.reset();
    FList.reset();
}
