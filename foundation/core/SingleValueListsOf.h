#pragma once

#include "foundation/core/VaskListExceptions.h"
#include "foundation/core/VaskListSingleValue.h"

#include <memory>

// Building blocks of the typed single-value families (VaskTypedLists.h). A
// value object class TObj has a public field Value, a constructor from a value
// and a static Compare(a, b) giving the family's order (< 0: a goes first).
// Values compare equal with ==.

template <class V> class TValueObjectOf : public TObject
{
public:
    using ValueType = V;
    explicit TValueObjectOf(V value)
        : Value(value)
    { }
    V Value;
};

template <class TObj> class TSingleValueListBaseReadOnlyOf : public TVaskListSingleValueBaseReadOnly
{
public:
    using TVaskListSingleValueBaseReadOnly::TVaskListSingleValueBaseReadOnly;
    bool EqualTo(const TObject* a, const TObject* b) const override
    {
        return static_cast<const TObj*>(a)->Value == static_cast<const TObj*>(b)->Value;
    }
};

template <class TObj> class TSingleValueListBaseOf : public TVaskListSingleValueBase
{
public:
    using TVaskListSingleValueBase::TVaskListSingleValueBase;
    // A value object of another class raises EInvalidCast.
    TObject* CreateCopy(const TObject* a) const override
    {
        const auto* value = dynamic_cast<const TObj*>(a);
        if (!value)
            throw EInvalidCast(QStringLiteral("Invalid class typecast"));
        return new TObj(value->Value);
    }
};

// The typed read-only view; TSelf is the family's read-only class.
template <class TObj, class TSelf> class TSingleValueListReadOnlyOf : public TVaskListSingleValueReadOnly
{
public:
    using V = typename TObj::ValueType;
    using TVaskListSingleValueReadOnly::TVaskListSingleValueReadOnly;

    V getValue(int i) const { return static_cast<const TObj*>(ValueObject(i))->Value; }
    bool Equal(const TSelf& l) const { return ItemsEqual(l); }
    // The first position >= FirstIndex holding v; -1 when none.
    int IndexOf(V v, int FirstIndex) const
    {
        const TObj probe(v);
        return IndexOfObject(&probe, FirstIndex);
    }
};

// The typed editable list; TReadOnly is the family's read-only class.
template <class TObj, class TReadOnly> class TSingleValueListOf : public TVaskListSingleValue
{
public:
    using V = typename TObj::ValueType;
    using TVaskListSingleValue::TVaskListSingleValue;

    V getValue(int i) const { return static_cast<const TObj*>(ValueObject(i))->Value; }
    int IndexOf(V v, int FirstIndex) const
    {
        const TObj probe(v);
        return IndexOfObject(&probe, FirstIndex);
    }

    // A new value under the duplicate rule (a refused one is dropped).
    void Add(V v) { AddObject(new TObj(v), true); }
    void Insert(int index, V v) { InsertObject(index, new TObj(v)); }
    void Copy(const TReadOnly& list) { CopyValues(list); }
    // Overwrites the value at i in place: no duplicate check, no
    // notification, no re-sort.
    void setValue(int i, V v) { static_cast<TObj*>(MutableValueObject(i))->Value = v; }

    void Sort() override
    {
        SortWithCompare([](const TObject* a, const TObject* b) {
            return TObj::Compare(static_cast<const TObj*>(a), static_cast<const TObj*>(b));
        });
    }

    // Grows by Add of default values, one by one (each under the duplicate
    // rule and notified), or shrinks by Delete from the end.
    void SetCount(int n) override
    {
        if (n < 0)
            throw EVaskListException(QStringLiteral("List count out of bounds (%1)").arg(n));
        for (int k = n - Count(); k > 0; --k)
            Add(V{});
        while (Count() > n)
            Delete(Count() - 1);
    }
};

// The typed container: builds the storage, the read-only base, the base, the
// editable list and the read-only list, in this order.
template <class TBaseReadOnly, class TBase, class TReadOnly, class TList>
class TSingleValueListContainerOf : public TVaskListSingleValueContainer
{
public:
    TSingleValueListContainerOf()
    {
        FReadOnlyBase = std::make_unique<TBaseReadOnly>(FList.get());
        FEditableBase = std::make_unique<TBase>(FList.get());
        FEditable = std::make_unique<TList>(FList.get(), FEditableBase.get(), FReadOnlyBase.get());
        FReadOnly = std::make_unique<TReadOnly>(FList.get(), FEditableBase.get(), FReadOnlyBase.get());
    }

    TList& Editable() const { return static_cast<TList&>(*FEditable); }
    const TReadOnly& Locked() const { return static_cast<const TReadOnly&>(*FReadOnly); }
};
