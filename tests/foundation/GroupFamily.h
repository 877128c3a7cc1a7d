#pragma once

// A family whose items hold a list of their own: named groups of pairs. A
// change of a group's pairs counts as an edit of the group.

#include "PairFamily.h"

#include <memory>

class TGroupBase : public TVaskBaseListObject
{
public:
    TGroupBase() = default;
    TGroupBase(const TGroupBase& other)
        : TVaskBaseListObject(other)
        , FName(other.FName)
    {
        FPairs->Editable().Copy(other.FPairs->Locked());
    }
    // The name first: the pairs' copy then runs as an edit of a group that is
    // already back under its own name.
    TGroupBase& operator=(const TGroupBase& other)
    {
        FName = other.FName;
        FPairs->Editable().Copy(other.FPairs->Locked());
        return *this;
    }

    QString FName;
    std::unique_ptr<TPairListContainer> FPairs = std::make_unique<TPairListContainer>();
};
class TGroupReadOnly : public TVaskItemReadOnly<TGroupBase>
{
public:
    QString Name() const { return Fields().FName; }
    const TPairListReadOnly& Pairs() const { return Fields().FPairs->Locked(); }
};
class TGroup : public TVaskItem<TGroupReadOnly>
{
public:
    void SetName(const QString& v) { SetField(&TGroupBase::FName, v); }
    TPairList& Pairs() { return EditableFields().FPairs->Editable(); }
    void LinkChildLists() override { Pairs().SetParentAccessListObject(this); }
};
class TGroupContainer : public TVaskItemContainer<TGroup>
{
public:
    using TVaskItemContainer::TVaskItemContainer;
    explicit TGroupContainer(const QString& name) { Fields().FName = name; }
};

class TGroupListBaseReadOnly : public TVaskFamilyListBaseReadOnly<TGroupContainer>
{
public:
    bool Equal(const TGroupReadOnly& a, const TGroupReadOnly& b) const override
    {
        return a.Name() == b.Name();
    }
};
class TGroupListBase : public TVaskFamilyListBase<TGroupContainer>
{ };
class TGroupListReadOnly : public TVaskFamilyListReadOnly<TGroupListBaseReadOnly, TGroupListBase>
{ };
class TGroupList : public TVaskFamilyList<TGroupListReadOnly>
{
protected:
    void DoSort() override
    {
        SortBy([](const TGroupReadOnly& a, const TGroupReadOnly& b) { return a.Name().compare(b.Name()); });
    }
};
// Groups refuse duplicate names.
class TGroupListContainer : public TVaskFamilyListContainer<TGroupList>
{
public:
    TGroupListContainer() { Editable().SetAllowDuplicates(false); }
};
