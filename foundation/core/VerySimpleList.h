#pragma once

#include "foundation/core/TObject.h"

#include <functional>
#include <vector>

// A plain list of objects with bounds-checked access and an optional sort
// hook; no notification and no duplicate rule. By default it owns its
// objects and frees them when they leave it (Delete, SetItem, Clear, the
// destructor).
//
// CopyItems makes a *sharing* copy: the list stops owning and refers to the
// other list's objects, which stay the other list's. Such a copy must not
// outlive the list it was copied from: once that list frees its objects the
// copy's references dangle.
class TVerySimpleList : public TObject
{
public:
    TVerySimpleList() = default;
    TVerySimpleList(const TVerySimpleList&) = delete;
    TVerySimpleList& operator=(const TVerySimpleList&) = delete;
    ~TVerySimpleList() override;

    int Count() const { return static_cast<int>(FList.size()); }

    bool FreeObjects() const { return FFreeObjects; }
    void SetFreeObjects(bool value) { FFreeObjects = value; }

    bool Sorted() const { return FSorted; }
    // Switching the flag on sorts at once.
    void SetSorted(bool value);

    // Appends o (taken over when owning), then sorts when the sorted flag is on.
    virtual void AddItem(TObject* o);
    // Inserts o at i (0 ... Count); never sorts.
    void InsertItem(int i, TObject* o);
    // The object at i; outside 0 ... Count - 1 raises EVaskListException
    // "<class> item <i> is not available, possible range is 0 to <Count - 1>".
    TObject* GetItem(int i) const;
    // Puts o at i, freeing the object it replaces when owning (unless it is
    // o itself); never sorts.
    void SetItem(int i, TObject* o);
    void Delete(int i);
    virtual void Clear();

    // Empties the list, takes other's sorted flag, stops owning and shares
    // other's objects (see the class comment). No sort.
    virtual void CopyItems(const TVerySimpleList& other);

    // Puts the objects in the descendant's order; nothing here.
    virtual void Sort() { }

protected:
    // Sorts the storage: compare answers < 0 when a goes before b, > 0 when
    // after, 0 for equal keys. Equal keys keep their order.
    void SortWithCompare(const std::function<int(const TObject*, const TObject*)>& compare);

private:
    void FreeAll();

    std::vector<TObject*> FList;
    bool FFreeObjects = true;
    bool FSorted = false;
};

// A very simple list whose CopyItems, while it owns its objects, makes its
// own copies through FCreateObjectAndAssign instead of sharing.
class TVerySimpleListWithCopy : public TVerySimpleList
{
public:
    // Owning: Clear, then AddItem a new copy of each of other's objects in
    // order (keeping this list's own ownership and sorted flag). Not
    // owning: the sharing copy of TVerySimpleList.
    void CopyItems(const TVerySimpleList& other) override;

protected:
    // A new object of the list's item class holding a copy of a.
    virtual TObject* FCreateObjectAndAssign(const TObject* a) const = 0;
};

// The typed forwards every descendant offers, for items of class T.
template <class T, class Base = TVerySimpleList> class TVerySimpleListOf : public Base
{
public:
    void Add(T* v) { this->AddItem(v); }
    void Insert(int i, T* v) { this->InsertItem(i, v); }
    void Copy(const TVerySimpleListOf& inlist) { this->CopyItems(inlist); }
    T* getByIndex(int index) const { return static_cast<T*>(this->GetItem(index)); }
    void setByIndex(int index, T* v) { this->SetItem(index, v); }

protected:
    void SortWithCompare(int (*compare)(const T*, const T*))
    {
        Base::SortWithCompare([compare](const TObject* a, const TObject* b) {
            return compare(static_cast<const T*>(a), static_cast<const T*>(b));
        });
    }
};
