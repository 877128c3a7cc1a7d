/*
 * Defines a complete small list family for tests: an item with a name and a value, its read-only
 * and editable faces, the container that owns the fields, and the matching list types. Reading
 * goes through Fields() and changes through SetField, while the list layer supplies the duplicate
 * test and the sort order. Contents turns a list into one string, so that a test can compare items
 * and order at once.
 */
#pragma once

// A small list family, declared the way every domain family is: pairs of a
// name (the duplicate key) and a value, sorted by name (mode -1) or by value
// (mode 1).

#include "foundation/core/VaskListFamily.h"

#include <QString>
#include <QStringList>

class TPairBase : public TVaskBaseListObject
{
public:
    QString FName;
    int FValue = 0;
};
class TPairReadOnly : public TVaskItemReadOnly<TPairBase>
{
public:
    QString Name() const { return Fields().FName; }
    int Value() const { return Fields().FValue; }
};
class TPair : public TVaskItem<TPairReadOnly>
{
public:
    void SetName(const QString& v) { SetField(&TPairBase::FName, v); }
    void SetValue(int v) { SetField(&TPairBase::FValue, v); }
};
class TPairContainer : public TVaskItemContainer<TPair>
{
public:
    using TVaskItemContainer::TVaskItemContainer;
    // Fills the fields directly, without going through the setters of TPair.
    TPairContainer(const QString& name, int value)
    {
        Fields().FName = name;
        Fields().FValue = value;
    }
};

class TPairListBaseReadOnly : public TVaskFamilyListBaseReadOnly<TPairContainer>
{
public:
    // Only the name counts, and case matters: a=1 and a=2 are equal here, a=1 and A=1 are not.
    bool Equal(const TPairReadOnly& a, const TPairReadOnly& b) const override { return a.Name() == b.Name(); }
};
class TPairListBase : public TVaskFamilyListBase<TPairContainer>
{ };
class TPairListReadOnly : public TVaskFamilyListReadOnly<TPairListBaseReadOnly, TPairListBase>
{ };
class TPairList : public TVaskFamilyList<TPairListReadOnly>
{
public:
    enum { smByValue = 1 };
    // This overload would hide the inherited Add, which is why the call is qualified and the using
    // declaration below brings the other forms back.
    bool Add(const QString& name, int value)
    {
        return TVaskFamilyList::Add(std::make_unique<TPairContainer>(name, value));
    }
    using TVaskFamilyList::Add;

protected:
    // Sort modes other than smByValue fall back to the order by name.
    void DoSort() override { SortBy(FSortMode == smByValue ? &CompareValue : &CompareName); }
    static int CompareName(const TPairReadOnly& a, const TPairReadOnly& b)
    {
        return a.Name().compare(b.Name());
    }
    static int CompareValue(const TPairReadOnly& a, const TPairReadOnly& b)
    {
        // Gives -1, 0 or 1 without subtracting the values, which could overflow for ints far
        // apart. For 3 and 5 it is 0 - 1 = -1.
        return (a.Value() > b.Value()) - (a.Value() < b.Value());
    }
};
class TPairListContainer : public TVaskFamilyListContainer<TPairList>
{ };

// "name=value,name=value" of a list, in order.
inline QString Contents(const TPairListReadOnly& list)
{
    QStringList items;
    for (int i = 0; i < list.Count(); ++i)
        items << QStringLiteral("%1=%2").arg(list.ReadOnlyItem(i).Name()).arg(list.ReadOnlyItem(i).Value());
    return items.join(u',');
}
