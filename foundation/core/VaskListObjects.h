#pragma once

#include "foundation/core/TObject.h"

#include <memory>

class TVaskList;

// The data object of one list item: a family's XBase derives from it and
// holds the item's fields, nothing else.
class TVaskBaseListObject : public TObject
{ };

// An accessor of one item: a view onto the item's data object. Every item has
// a read-only accessor (getters only) and an editable one (adds the setters);
// both read the same data object, which their container owns. Accessors never
// free anything.
class TVaskAccessListObject : public TObject
{
public:
    TVaskAccessListObject() = default;
    TVaskAccessListObject(const TVaskAccessListObject&) = delete;
    TVaskAccessListObject& operator=(const TVaskAccessListObject&) = delete;

    // Copies every data field of another item of the family into this item's
    // data, without an edit and without notifying anyone.
    virtual void AssignData(const TVaskAccessListObject& other) = 0;
    // Called by an owning list right after it became this item's parent list.
    // An item whose data hold lists of their own makes itself their
    // ParentAccessListObject here, so that their changes count as edits of it.
    virtual void LinkChildLists() { }
    // The edit bracket of the list that owns the item (nothing when the item is
    // in no owning list). Every setter runs inside one; see TVaskEditGuard. A
    // holder that is in no list overrides EndEdit to call this one and then
    // notify its own clients with lntEdit.
    virtual void StartEdit();
    virtual void EndEdit();
    // Closes an edit that failed part way: the outermost abort puts back the
    // values the item had when the edit began and tells no one.
    virtual void AbortEdit();

    // The editable list that owns this item, or null.
    TVaskList* ParentList() const { return FParentList; }

protected:
    TVaskBaseListObject* FBase = nullptr;

private:
    friend class TVaskContainerListObject;
    friend class TVaskList;
    TVaskList* FParentList = nullptr;
};

// The owner of one item: its data object and its two accessors. This is what
// lists store, copy and free.
class TVaskContainerListObject : public TObject
{
public:
    TVaskContainerListObject(const TVaskContainerListObject&) = delete;
    TVaskContainerListObject& operator=(const TVaskContainerListObject&) = delete;
    ~TVaskContainerListObject() override;

    const TVaskAccessListObject* ReadOnly() const { return FReadOnly.get(); }
    TVaskAccessListObject* Editable() const { return FEditable.get(); }

protected:
    // Points both accessors at the data object and takes all three.
    TVaskContainerListObject(std::unique_ptr<TVaskBaseListObject> base,
        std::unique_ptr<TVaskAccessListObject> readOnly, std::unique_ptr<TVaskAccessListObject> editable);

    TVaskBaseListObject* Base() const { return FBase.get(); }

private:
    std::unique_ptr<TVaskBaseListObject> FBase;
    std::unique_ptr<TVaskAccessListObject> FReadOnly;
    std::unique_ptr<TVaskAccessListObject> FEditable;
};

// Keeps an item edit open for its own lifetime. Commit() ends the edit (the
// owning list checks for duplicates and notifies); leaving the scope without
// Commit(), by an exception, aborts it: the item gets its old values back and
// no one is told. A composite change is one guard around several setters:
//
//   TVaskEditGuard edit(item);
//   item.SetStart(start);
//   item.SetEnd(end);
//   edit.Commit();
class TVaskEditGuard
{
public:
    explicit TVaskEditGuard(TVaskAccessListObject& item);
    TVaskEditGuard(const TVaskEditGuard&) = delete;
    TVaskEditGuard& operator=(const TVaskEditGuard&) = delete;
    ~TVaskEditGuard();

    void Commit();

private:
    TVaskAccessListObject& FItem;
    bool FOpen = true;
};
