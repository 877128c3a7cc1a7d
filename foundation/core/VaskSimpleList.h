#pragma once

#include "foundation/core/ClassReference.h"
#include "foundation/core/TObject.h"

#include <memory>
#include <utility>
#include <vector>

// The simple list family: the container/view shape of the observable lists
// (base, read-only view, editable list, container; item data, accessors,
// item container) without notification, edit transactions, duplicate checks
// or sorting. Statistics and analysis results are built on it.

// Base of an item's data.
class TVaskSimpleBaseListObject : public TObject
{ };

// Base of an item's accessors (read-only and editable).
class TVaskSimpleAccessListObject : public TObject
{ };

// Base of item containers, and of result objects that need no accessors.
class TVaskSimpleContainerListObjectReadOnly : public TObject
{ };

// Owns one item's data and its two accessors; frees the read-only accessor,
// the editable accessor and the data, in this order.
class TVaskSimpleContainerListObject : public TVaskSimpleContainerListObjectReadOnly
{
public:
    ~TVaskSimpleContainerListObject() override;

protected:
    TVaskSimpleContainerListObject() = default;

    std::unique_ptr<TVaskSimpleBaseListObject> FBase;
    std::unique_ptr<TVaskSimpleAccessListObject> FReadOnly;
    std::unique_ptr<TVaskSimpleAccessListObject> FEditable;
};

// An item container of data TData with the accessors TReadOnly and TEditable,
// each constructed on a pointer to the data. The constructor's arguments go
// to TData.
template <class TData, class TReadOnly, class TEditable>
class TVaskSimpleContainerListObjectOf : public TVaskSimpleContainerListObject
{
public:
    template <class... Args> explicit TVaskSimpleContainerListObjectOf(Args&&... args)
    {
        auto data = std::make_unique<TData>(std::forward<Args>(args)...);
        FReadOnly = std::make_unique<TReadOnly>(data.get());
        FEditable = std::make_unique<TEditable>(data.get());
        FBase = std::move(data);
    }

    TReadOnly* Locked() const { return static_cast<TReadOnly*>(FReadOnly.get()); }
    TEditable* Editable() const { return static_cast<TEditable*>(FEditable.get()); }
};

// The storage shared by a simple list's base and views; owned by the container.
using TVaskSimpleStorage = std::vector<TObject*>;

// Holds the storage (not owned) and the ownership flag.
class TVaskSimpleListBase : public TObject
{
public:
    explicit TVaskSimpleListBase(TVaskSimpleStorage* baselist)
        : FList(baselist)
    { }
    TVaskSimpleListBase(const TVaskSimpleListBase&) = delete;
    TVaskSimpleListBase& operator=(const TVaskSimpleListBase&) = delete;

    TVaskSimpleStorage* FList;
    bool FFreeObjects = true;
};

// Read-only view of a simple list.
class TVaskSimpleListReadOnly : public TObject
{
public:
    explicit TVaskSimpleListReadOnly(TVaskSimpleListBase* base)
        : FBase(base)
    { }
    TVaskSimpleListReadOnly(const TVaskSimpleListReadOnly&) = delete;
    TVaskSimpleListReadOnly& operator=(const TVaskSimpleListReadOnly&) = delete;

    int Count() const { return static_cast<int>(FBase->FList->size()); }
    bool FreeObjects() const { return FBase->FFreeObjects; }
    TVaskSimpleListBase* getBaseList() const { return FBase; }

    // The object at i; outside 0 ... Count - 1 raises "List index out of bounds".
    TObject* getObject(int i) const;

    // Class self-check with the family's classes; the generic form checks the
    // base against TVaskSimpleListBase and the objects against
    // TVaskSimpleContainerListObjectReadOnly. Raises the plain exception
    // "FBase is of class ..." or "The object at position <p> is of class ...".
    virtual void CheckClasses() const;
    void CheckClasses(const TClassReference& cbase, const TClassReference& cobjects) const;

protected:
    TVaskSimpleListBase* FBase;
};

// Editable simple list. Frees its objects when owning; the storage itself
// belongs to the container.
class TVaskSimpleList : public TVaskSimpleListReadOnly
{
public:
    using TVaskSimpleListReadOnly::TVaskSimpleListReadOnly;
    ~TVaskSimpleList() override;

    void AddObject(TObject* o);
    void InsertObject(int i, TObject* o);
    void Delete(int i);
    void Clear();
    void SetFreeObjects(bool value) { FBase->FFreeObjects = value; }
};

// Owns the storage, the base and the two views: frees the read-only list,
// the editable list, the base and the storage, in this order.
class TVaskSimpleListContainer : public TObject
{
public:
    TVaskSimpleListContainer(const TVaskSimpleListContainer&) = delete;
    TVaskSimpleListContainer& operator=(const TVaskSimpleListContainer&) = delete;
    ~TVaskSimpleListContainer() override;

    int Count() const { return static_cast<int>(FList->size()); }

    // Checks the read-only list ("FReadonly is of class ..."), the editable
    // list ("FEditable is of class ...") and then lets the editable list run
    // its own check. The generic form uses TVaskSimpleListReadOnly and
    // TVaskSimpleList.
    virtual void CheckClasses() const;
    void CheckClasses(const TClassReference& creadonly, const TClassReference& ceditable) const;

protected:
    TVaskSimpleListContainer();

    std::unique_ptr<TVaskSimpleStorage> FList;
    std::unique_ptr<TVaskSimpleListBase> FBase;
    std::unique_ptr<TVaskSimpleListReadOnly> FReadOnly;
    std::unique_ptr<TVaskSimpleList> FEditable;
};

// A simple list container whose parts are TBase, TReadOnly and TEditable,
// built in the order storage, base, read-only list, editable list.
template <class TReadOnly, class TEditable, class TBase = TVaskSimpleListBase>
class TVaskSimpleListContainerOf : public TVaskSimpleListContainer
{
public:
    TVaskSimpleListContainerOf()
    {
        FBase = std::make_unique<TBase>(FList.get());
        FReadOnly = std::make_unique<TReadOnly>(FBase.get());
        FEditable = std::make_unique<TEditable>(FBase.get());
    }

    TReadOnly* Locked() const { return static_cast<TReadOnly*>(FReadOnly.get()); }
    TEditable* Editable() const { return static_cast<TEditable*>(FEditable.get()); }
    TBase* Base() const { return static_cast<TBase*>(FBase.get()); }

    using TVaskSimpleListContainer::CheckClasses;
    void CheckClasses() const override
    {
        TVaskSimpleListContainer::CheckClasses(
            TClassReference::Of<TReadOnly>(), TClassReference::Of<TEditable>());
    }
};
