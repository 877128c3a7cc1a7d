#pragma once

#include "foundation/core/VaskList.h"

#include <memory>
#include <typeinfo>

// Reference lists: views such as the comments that are not deleted or the
// readings of one analysed day. A reference list refers to items that other
// lists own, through their containers, and reads them through their
// read-only accessors. It never owns or frees an item, never notifies anybody,
// never refuses anything and opens no edit of an owning item. Searching and
// comparing work as on any list, through the family's read-only base.
//
// The referenced items must outlive the reference list's use of them: a list
// rebuilt with its owner (an analysis, a record) is the safe pattern.

// Read-only view of a reference list (there is no editable base).
class TVaskSupportsReadOnlyObjectListReadOnly : public TVaskListReadOnly
{
public:
    // Checks the read-only base ("FReadOnlyBase is of class ...") and the
    // read-only accessor of every stored item ("The object at position <p> is
    // of class ..."); generic form: TVaskListBaseReadOnly, TVaskAccessListObject.
    void CheckClasses() const override;
    template <class CRBase, class CObjects> void CheckClasses() const;

private:
    friend class TVaskReadOnlyObjectListContainer;
    void Attach(TVaskStorage* list, TVaskListBaseReadOnly* readOnlyBase);
};

// The editable side of a reference list.
class TVaskReadOnlyObjectList : public TVaskSupportsReadOnlyObjectListReadOnly
{
public:
    // Empty the list, or remove one position; nothing is freed.
    void Clear();
    void Delete(int index);
    // Refer to c's item at the end, at index (0 ... Count), or in place of
    // the item at index; no check of any kind.
    void AddObject(TVaskContainerListObject* c);
    void InsertObject(int index, TVaskContainerListObject* c);
    void SetObject(int index, TVaskContainerListObject* c);
    // Clears, then refers to every item of other in order (other may be an
    // owning list or another reference list).
    void CopyObjects(const TVaskListReadOnly& other);

    // Sorts with a comparer of two stored items (see TVaskListCompare).
    void SortWithCompare(const TVaskListCompare& compare);
    // Sorts in the family's default order.
    void Sort();
    // Sorts in the current mode (FSortMode) through DoSort.
    void ApplySort() { DoSort(); }

protected:
    // Sorts with the family's comparer for FSortMode (-1: the default order).
    virtual void DoSort() = 0;

    int FSortMode = -1;
};

// Owns a reference list's storage, read-only base and both views (never the
// items). Frees the editable list, the read-only list, the read-only base and
// the storage, in this order.
class TVaskReadOnlyObjectListContainer : public TObject
{
public:
    TVaskReadOnlyObjectListContainer(const TVaskReadOnlyObjectListContainer&) = delete;
    TVaskReadOnlyObjectListContainer& operator=(const TVaskReadOnlyObjectListContainer&) = delete;
    ~TVaskReadOnlyObjectListContainer() override;

    int Count() const { return static_cast<int>(FList->size()); }

    // Checks, in this order, the read-only base, the read-only list
    // ("FReadonly is of class ..."), the editable list ("FEditable is of
    // class ...") and every stored item's read-only accessor. The generic form
    // uses TVaskListBaseReadOnly, TVaskSupportsReadOnlyObjectListReadOnly,
    // TVaskReadOnlyObjectList and TVaskAccessListObject.
    virtual void CheckClasses() const;
    template <class CRBase, class CReadOnly, class CEditable, class CObjects> void CheckClasses() const;

protected:
    TVaskReadOnlyObjectListContainer();
    // Takes the parts, which the family built in this order.
    void SetParts(std::unique_ptr<TVaskListBaseReadOnly> readOnlyBase,
        std::unique_ptr<TVaskSupportsReadOnlyObjectListReadOnly> readOnly,
        std::unique_ptr<TVaskReadOnlyObjectList> editable);

    // Declared so that they are freed in the order editable list, read-only
    // list, read-only base, storage.
    std::unique_ptr<TVaskStorage> FList;
    std::unique_ptr<TVaskListBaseReadOnly> FReadOnlyBase;
    std::unique_ptr<TVaskSupportsReadOnlyObjectListReadOnly> FReadOnly;
    std::unique_ptr<TVaskReadOnlyObjectList> FEditable;
};

template <class CRBase, class CObjects> void TVaskSupportsReadOnlyObjectListReadOnly::CheckClasses() const
{
    CheckClassOf(QStringLiteral("FReadOnlyBase"), FReadOnlyBase, TClassReference::Of<CRBase>());
    for (int p = 0; p < Count(); ++p) {
        if (const TVaskContainerListObject* c = (*FList)[static_cast<size_t>(p)])
            CheckClassOf(QStringLiteral("The object at position %1").arg(p), c->ReadOnly(),
                TClassReference::Of<CObjects>());
    }
}

template <class CRBase, class CReadOnly, class CEditable, class CObjects>
void TVaskReadOnlyObjectListContainer::CheckClasses() const
{
    CheckClassOf(QStringLiteral("FReadOnlyBase"), FReadOnlyBase.get(), TClassReference::Of<CRBase>());
    CheckClassOf(QStringLiteral("FReadonly"), FReadOnly.get(), TClassReference::Of<CReadOnly>());
    CheckClassOf(QStringLiteral("FEditable"), FEditable.get(), TClassReference::Of<CEditable>());
    FEditable->TVaskSupportsReadOnlyObjectListReadOnly::CheckClasses<CRBase, CObjects>();
}

// ---------------------------------------------------------------- families

// Typed reading of a reference list whose items belong to the family of
// XListBaseReadOnly (a TVaskFamilyListBaseReadOnly).
template <class TList, class XListBaseReadOnly> class TVaskReferenceReading : public TList
{
public:
    using ListBaseReadOnlyType = XListBaseReadOnly;
    using ContainerType = typename XListBaseReadOnly::ContainerType;
    using ReadOnlyType = typename ContainerType::ReadOnlyType;

    const ReadOnlyType& ReadOnlyItem(int i) const
    {
        return static_cast<const ReadOnlyType&>(*this->getReadOnlyObject(i));
    }
    // The container of the item at i, which stays its owner's.
    ContainerType* Container(int i) const { return static_cast<ContainerType*>(this->getItem(i)); }
    int IndexOf(const ReadOnlyType& a, int firstIndex = 0) const
    {
        return this->IndexOfObject(a, firstIndex);
    }
    bool Equal(const TVaskListReadOnly& other) const { return this->ItemsEqual(other); }

    using TList::CheckClasses;
    void CheckClasses() const override
    {
        TVaskSupportsReadOnlyObjectListReadOnly::CheckClasses<XListBaseReadOnly, ReadOnlyType>();
    }
};

// Read-only view of a family's reference list.
template <class XListBaseReadOnly>
class TVaskReferenceListReadOnly
    : public TVaskReferenceReading<TVaskSupportsReadOnlyObjectListReadOnly, XListBaseReadOnly>
{ };

// Editable reference list of a family; XListReadOnly is its read-only view.
template <class XListReadOnly>
class TVaskReferenceList
    : public TVaskReferenceReading<TVaskReadOnlyObjectList, typename XListReadOnly::ListBaseReadOnlyType>
{
    using Reading =
        TVaskReferenceReading<TVaskReadOnlyObjectList, typename XListReadOnly::ListBaseReadOnlyType>;

public:
    using ListReadOnlyType = XListReadOnly;
    using typename Reading::ContainerType;
    using typename Reading::ReadOnlyType;

    void Add(ContainerType* c) { this->AddObject(c); }
    void Insert(int index, ContainerType* c) { this->InsertObject(index, c); }
    void Set(int index, ContainerType* c) { this->SetObject(index, c); }
    void Copy(const TVaskListReadOnly& other) { this->CopyObjects(other); }

protected:
    // Sorts with a comparer of two items of the family (for DoSort).
    void SortBy(int (*compare)(const ReadOnlyType& a, const ReadOnlyType& b))
    {
        this->SortWithCompare(
            [compare](const TVaskContainerListObject& a, const TVaskContainerListObject& b) {
                return compare(static_cast<const ReadOnlyType&>(*a.ReadOnly()),
                    static_cast<const ReadOnlyType&>(*b.ReadOnly()));
            });
    }
};

// Owner of a family's reference list: builds the storage, the read-only base
// and both views; Locked is the read-only view, Editable the list.
template <class XList> class TVaskReferenceListContainer : public TVaskReadOnlyObjectListContainer
{
public:
    using ListType = XList;
    using ListReadOnlyType = typename XList::ListReadOnlyType;
    using ListBaseReadOnlyType = typename XList::ListBaseReadOnlyType;

    TVaskReferenceListContainer()
    {
        SetParts(std::make_unique<ListBaseReadOnlyType>(), std::make_unique<ListReadOnlyType>(),
            std::make_unique<XList>());
    }

    const ListReadOnlyType& Locked() const { return static_cast<const ListReadOnlyType&>(*FReadOnly); }
    XList& Editable() const { return static_cast<XList&>(*FEditable); }

    using TVaskReadOnlyObjectListContainer::CheckClasses;
    void CheckClasses() const override
    {
        TVaskReadOnlyObjectListContainer::CheckClasses<ListBaseReadOnlyType, ListReadOnlyType, XList,
            typename XList::ReadOnlyType>();
    }
};
