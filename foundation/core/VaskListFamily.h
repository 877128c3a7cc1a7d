#pragma once

#include "foundation/core/VaskList.h"

#include <QtGlobal>

#include <memory>
#include <utility>

// Templates that declare a domain family of the list framework: four item
// classes and five list classes, each a named class (messages and class
// checks print their names). A family supplies only its fields, getters,
// setters, duplicate test and sort orders; the templates supply the rest.
//
//   // ---- items: data, read-only accessor, editable accessor, owner
//   class TPairBase : public TVaskBaseListObject
//   {
//   public:
//       QString FName;
//       int FValue = 0;
//   };
//   class TPairReadOnly : public TVaskItemReadOnly<TPairBase>
//   {
//   public:
//       QString Name() const { return Fields().FName; }
//       int Value() const { return Fields().FValue; }
//   };
//   class TPair : public TVaskItem<TPairReadOnly>
//   {
//   public:
//       void SetName(const QString& v) { SetField(&TPairBase::FName, v); }
//   };
//   class TPairContainer : public TVaskItemContainer<TPair>
//   {
//   public:
//       using TVaskItemContainer::TVaskItemContainer;
//       TPairContainer(const QString& name, int value) { Fields().FName = name; Fields().FValue = value; }
//   };
//   // ---- lists: duplicate test, copy maker, views, sort orders, owner
//   class TPairListBaseReadOnly : public TVaskFamilyListBaseReadOnly<TPairContainer>
//   {
//   public:
//       bool Equal(const TPairReadOnly& a, const TPairReadOnly& b) const override
//       {
//           return a.Name() == b.Name();
//       }
//   };
//   class TPairListBase : public TVaskFamilyListBase<TPairContainer>
//   { };
//   class TPairListReadOnly : public TVaskFamilyListReadOnly<TPairListBaseReadOnly, TPairListBase>
//   { };
//   class TPairList : public TVaskFamilyList<TPairListReadOnly>
//   {
//   protected:
//       // The comparer of the current FSortMode; -1 is the default order.
//       void DoSort() override { SortBy(&CompareName); }
//       static int CompareName(const TPairReadOnly& a, const TPairReadOnly& b)
//       {
//           return a.Name().compare(b.Name());
//       }
//   };
//   class TPairListContainer : public TVaskFamilyListContainer<TPairList>
//   {
//   public:
//       TPairListContainer() { Editable().SetAllowDuplicates(false); } // the family's defaults, if any
//   };
//
// Worked examples: tests/foundation/PairFamily.h (a plain family) and
// GroupFamily.h (items that hold a list of their own).
//
// Contract for a family:
// - XBase holds the fields and is copy-constructible and copy-assignable:
//   the copy makes the edit snapshot, the assignment is AssignData (put back
//   on a refused edit). Fields that are lists (an XListContainer held by
//   unique_ptr) get a copy constructor and assignment that copy the items,
//   and the editable accessor overrides LinkChildLists to make itself the
//   inner lists' ParentAccessListObject.
// - Setters go through SetField (or a TVaskEditGuard around several writes),
//   so an item that sits in a list is checked and reported.
// - Equal decides duplicates; it reads both items through their getters.
// - Comparers order two items: negative, 0 or positive, never changing anything.

// ---------------------------------------------------------------- items

// Read-only accessor of a family whose data object is XBase.
template <class XBase> class TVaskItemReadOnly : public TVaskAccessListObject
{
public:
    using BaseType = XBase;

    // The item's data, read-only.
    const XBase& Fields() const { return static_cast<const XBase&>(*FBase); }

    void AssignData(const TVaskAccessListObject& other) override
    {
        Q_ASSERT(dynamic_cast<const TVaskItemReadOnly*>(&other));
        static_cast<XBase&>(*FBase) = static_cast<const TVaskItemReadOnly&>(other).Fields();
    }
};

// Editable accessor: XReadOnly's getters plus the setters a family writes with SetField.
template <class XReadOnly> class TVaskItem : public XReadOnly
{
public:
    using ReadOnlyType = XReadOnly;
    using BaseType = typename XReadOnly::BaseType;

    // Takes every value of another item in one edit.
    void Copy(const XReadOnly& other)
    {
        TVaskEditGuard edit(*this);
        this->AssignData(other);
        edit.Commit();
    }

protected:
    // Writes one field inside an edit of the item.
    template <class T, class V> void SetField(T BaseType::*field, V&& value)
    {
        TVaskEditGuard edit(*this);
        EditableFields().*field = std::forward<V>(value);
        edit.Commit();
    }

    // The item's data, for writes made inside an edit (see TVaskEditGuard).
    BaseType& EditableFields() { return static_cast<BaseType&>(*this->FBase); }
};

// Owner of one item of the family whose editable accessor is X.
template <class X> class TVaskItemContainer : public TVaskContainerListObject
{
public:
    using ReadOnlyType = typename X::ReadOnlyType;
    using EditableType = X;
    using BaseType = typename X::BaseType;

    // A new item with the data object's default values.
    TVaskItemContainer()
        : TVaskContainerListObject(
            std::make_unique<BaseType>(), std::make_unique<ReadOnlyType>(), std::make_unique<X>())
    { }
    // A new item holding a copy of other's values.
    explicit TVaskItemContainer(const ReadOnlyType& other)
        : TVaskContainerListObject(std::make_unique<BaseType>(other.Fields()),
            std::make_unique<ReadOnlyType>(), std::make_unique<X>())
    { }

    const ReadOnlyType& ReadOnlyItem() const { return static_cast<const ReadOnlyType&>(*ReadOnly()); }
    X& EditableItem() const { return static_cast<X&>(*Editable()); }

protected:
    // The data, for constructors that set the first values (no edit, no check).
    BaseType& Fields() const { return static_cast<BaseType&>(*Base()); }
};

// ---------------------------------------------------------------- lists

// Duplicate test (and searches) of the family whose item owner is XContainer.
template <class XContainer> class TVaskFamilyListBaseReadOnly : public TVaskListBaseReadOnly
{
public:
    using ContainerType = XContainer;
    using ReadOnlyType = typename XContainer::ReadOnlyType;

    // Whether a and b count as duplicates.
    virtual bool Equal(const ReadOnlyType& a, const ReadOnlyType& b) const = 0;

    bool EqualTo(const TVaskAccessListObject& a, const TVaskAccessListObject& b) const final
    {
        Q_ASSERT(dynamic_cast<const ReadOnlyType*>(&a) && dynamic_cast<const ReadOnlyType*>(&b));
        return Equal(static_cast<const ReadOnlyType&>(a), static_cast<const ReadOnlyType&>(b));
    }
};

// Copy maker of the family: copies through XContainer's copying constructor.
template <class XContainer> class TVaskFamilyListBase : public TVaskListBase
{
public:
    using ContainerType = XContainer;
    using ReadOnlyType = typename XContainer::ReadOnlyType;

    // Raises EInvalidCast for an item of another family.
    std::unique_ptr<TVaskContainerListObject> CreateCopy(const TVaskAccessListObject& a) const override
    {
        const auto* item = dynamic_cast<const ReadOnlyType*>(&a);
        if (!item)
            throw EInvalidCast(QStringLiteral("Invalid class typecast"));
        return std::make_unique<XContainer>(*item);
    }
};

// Typed reading, shared by the read-only and the editable list of a family.
template <class TList, class XListBaseReadOnly, class XListBase> class TVaskFamilyReading : public TList
{
public:
    using ListBaseReadOnlyType = XListBaseReadOnly;
    using ListBaseType = XListBase;
    using ContainerType = typename XListBase::ContainerType;
    using ReadOnlyType = typename ContainerType::ReadOnlyType;
    using EditableType = typename ContainerType::EditableType;

    const ReadOnlyType& ReadOnlyItem(int i) const
    {
        return static_cast<const ReadOnlyType&>(*this->getReadOnlyObject(i));
    }
    ContainerType* Container(int i) const { return static_cast<ContainerType*>(this->getItem(i)); }
    int IndexOf(const ReadOnlyType& a, int firstIndex = 0) const
    {
        return this->IndexOfObject(a, firstIndex);
    }
    bool Equal(const TVaskListReadOnly& other) const { return this->ItemsEqual(other); }

    using TList::CheckClasses;
    void CheckClasses() const override
    {
        this->template CheckClasses<XListBaseReadOnly, XListBase, ContainerType>();
    }
};

// Read-only list of a family.
template <class XListBaseReadOnly, class XListBase>
class TVaskFamilyListReadOnly : public TVaskFamilyReading<TVaskListReadOnly, XListBaseReadOnly, XListBase>
{ };

// Editable list of a family; XListReadOnly is the family's read-only list.
template <class XListReadOnly>
class TVaskFamilyList : public TVaskFamilyReading<TVaskList, typename XListReadOnly::ListBaseReadOnlyType,
                            typename XListReadOnly::ListBaseType>
{
    using Reading = TVaskFamilyReading<TVaskList, typename XListReadOnly::ListBaseReadOnlyType,
        typename XListReadOnly::ListBaseType>;

public:
    using ListReadOnlyType = XListReadOnly;
    using typename Reading::ContainerType;
    using typename Reading::EditableType;
    using typename Reading::ReadOnlyType;

    EditableType& EditableItem(int i) const { return this->Container(i)->EditableItem(); }
    const XListReadOnly& Locked() const { return static_cast<const XListReadOnly&>(*this->FReadOnlyList); }

    // Take c in under the duplicate rule (see TVaskList::AddObject).
    bool Add(ContainerType* c) { return this->AddObject(c); }
    bool Insert(int index, ContainerType* c) { return this->InsertObject(index, c); }
    bool Set(int index, ContainerType* c) { return this->SetObject(index, c); }
    // For an owning list: a refused container is freed, never leaked.
    bool Add(std::unique_ptr<ContainerType> c)
    {
        Q_ASSERT(this->FreeObjects());
        if (!this->AddObject(c.get()))
            return false;
        c.release();
        return true;
    }
    void Copy(const TVaskListReadOnly& other) { this->CopyItems(other); }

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

// Owner of a family's list: builds the storage, the two bases and the two
// lists, and publishes Locked (read-only) and Editable.
template <class XList> class TVaskFamilyListContainer : public TVaskListContainer
{
public:
    using ListType = XList;
    using ListReadOnlyType = typename XList::ListReadOnlyType;
    using ListBaseReadOnlyType = typename XList::ListBaseReadOnlyType;
    using ListBaseType = typename XList::ListBaseType;

    TVaskFamilyListContainer()
    {
        SetParts(std::make_unique<ListBaseReadOnlyType>(), std::make_unique<ListBaseType>(),
            std::make_unique<ListReadOnlyType>(), std::make_unique<XList>());
    }

    const ListReadOnlyType& Locked() const { return static_cast<const ListReadOnlyType&>(*FReadOnly); }
    XList& Editable() const { return static_cast<XList&>(*FEditable); }

    using TVaskListContainer::CheckClasses;
    void CheckClasses() const override
    {
        TVaskListContainer::CheckClasses<ListBaseReadOnlyType, ListBaseType, ListReadOnlyType, XList,
            typename XList::ContainerType>();
    }
};
