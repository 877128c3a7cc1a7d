/*
 * Fits the generic single-value list templates to six element types. For each type, a value object
 * supplies the stored type and a static Compare that defines its order, and thin list classes add
 * accessors with typed names that forward to getValue and setValue. Storage and change handling
 * come from the templates, so what differs between the families is mainly the comparison, the
 * accessor names and a few extra Add overloads. Dates stop at the read-only list.
 */
#pragma once

#include "foundation/core/DateTime.h"
#include "foundation/core/RealNumbers.h"
#include "foundation/core/SingleValueListsOf.h"
#include "foundation/core/VaskTypes.h"

#include <cstdint>

// Ready-made single-value lists of integers, integer pairs, extended values,
// booleans and three-state values, and a read-only view for lists of dates.
// Each family is a value object, a read-only base, a base, a read-only list,
// an editable list and a container (Locked: the read-only list, Editable: the
// editable one). They allow duplicates and are unsorted until asked.

namespace SingleValueOrder {
// Gives 1, 0 or -1 by subtracting two truth values: 5 against 3 is 1 - 0 = 1, and 3 against 5 is 0
// - 1 = -1. Subtracting the values themselves could overflow for integers far apart, such as the
// smallest int32_t and 1.
template <class T> int Sign(T a, T b)
{
    return (a > b) - (a < b);
}
} // namespace SingleValueOrder

// --- Integers (ascending) -----------------------------------------------------

class TIntegerObject : public TValueObjectOf<int32_t>
{
public:
    using TValueObjectOf::TValueObjectOf;
    // Negative when a sorts before b, 0 when they are equal. Both pointers are read without a
    // check and must not be null; the same holds for the other Compare functions below.
    static int Compare(const TIntegerObject* a, const TIntegerObject* b)
    {
        return SingleValueOrder::Sign(a->Value, b->Value);
    }
};

class TIntegerListBaseReadOnly : public TSingleValueListBaseReadOnlyOf<TIntegerObject>
{
public:
    using TSingleValueListBaseReadOnlyOf::TSingleValueListBaseReadOnlyOf;
};

class TIntegerListBase : public TSingleValueListBaseOf<TIntegerObject>
{
public:
    using TSingleValueListBaseOf::TSingleValueListBaseOf;
};

// The class passes itself as the second template argument, so the template can name the concrete
// read-only type. The inherited constructors are the only way to build it besides what the
// language supplies.
class TIntegerListReadOnly : public TSingleValueListReadOnlyOf<TIntegerObject, TIntegerListReadOnly>
{
public:
    using TSingleValueListReadOnlyOf::TSingleValueListReadOnlyOf;
    int32_t getInteger(int i) const { return getValue(i); }
};

// The second template argument is the read-only partner, not this class. Declaring an Add here
// hides the template's overloads of that name, so the using declaration is needed to keep them
// callable beside the one that takes a whole list.
class TIntegerList : public TSingleValueListOf<TIntegerObject, TIntegerListReadOnly>
{
public:
    using TSingleValueListOf::TSingleValueListOf;
    int32_t getInteger(int i) const { return getValue(i); }
    // Only forwards to setValue and adds no Notify of its own, in contrast to setTwoIntegers.
    void setInteger(int i, int32_t value) { setValue(i, value); }
    using TSingleValueListOf::Add;
    // Appends all of v's integers.
    void Add(const TIntegerListReadOnly& v) { AddValues(v); }
};

// The argument order matters: read-only base, base, read-only list, editable list. The containers
// below follow the same order.
class TIntegerListContainer : public TSingleValueListContainerOf<TIntegerListBaseReadOnly, TIntegerListBase,
                                  TIntegerListReadOnly, TIntegerList>
{ };

// --- Integer pairs (by integer1, then integer2) -----------------------------

struct TTwoIntegers
{
    // Must be declared, because the two-argument constructor suppresses the implicit one. It
    // leaves the pair at (0, 0) through the member initializers.
    TTwoIntegers() = default;
    TTwoIntegers(int32_t i1, int32_t i2)
        : integer1(i1)
        , integer2(i2)
    { }
    // Compares both members, so two pairs are equal exactly when TTwoIntegersObject::Compare
    // returns 0. A new member would join this test by itself but would have to be added to Compare
    // by hand.
    friend bool operator==(const TTwoIntegers&, const TTwoIntegers&) = default;

    int32_t integer1 = 0;
    int32_t integer2 = 0;
};

class TTwoIntegersObject : public TValueObjectOf<TTwoIntegers>
{
public:
    using TValueObjectOf::TValueObjectOf;
    static int Compare(const TTwoIntegersObject* a, const TTwoIntegersObject* b)
    {
        // integer2 counts only when integer1 ties: (1, 9) against (2, 0) gives -1 at once, while
        // (1, 9) against (1, 4) ties first and then gives 1.
        const int first = SingleValueOrder::Sign(a->Value.integer1, b->Value.integer1);
        return first != 0 ? first : SingleValueOrder::Sign(a->Value.integer2, b->Value.integer2);
    }
};

class TTwoIntegersListBaseReadOnly : public TSingleValueListBaseReadOnlyOf<TTwoIntegersObject>
{
public:
    using TSingleValueListBaseReadOnlyOf::TSingleValueListBaseReadOnlyOf;
};

class TTwoIntegersListBase : public TSingleValueListBaseOf<TTwoIntegersObject>
{
public:
    using TSingleValueListBaseOf::TSingleValueListBaseOf;
};

class TTwoIntegersListReadOnly
    : public TSingleValueListReadOnlyOf<TTwoIntegersObject, TTwoIntegersListReadOnly>
{
public:
    using TSingleValueListReadOnlyOf::TSingleValueListReadOnlyOf;
    TTwoIntegers getTwoIntegers(int i) const { return getValue(i); }
};

class TTwoIntegersList : public TSingleValueListOf<TTwoIntegersObject, TTwoIntegersListReadOnly>
{
public:
    using TSingleValueListOf::TSingleValueListOf;
    TTwoIntegers getTwoIntegers(int i) const { return getValue(i); }
    // Unlike the other typed setters, notifies: a sorted list re-sorts
    // (lntBatch), an unsorted one sends lntEdit.
    void setTwoIntegers(int i, const TTwoIntegers& value)
    {
        // The value is stored before Notify, so clients that read the list when called find the
        // new pair. Notify follows even when the pair equals the old one.
        setValue(i, value);
        Notify(lntEdit);
    }
    using TSingleValueListOf::Add;
    // The inner call takes one pair and reaches the template's Add through the using declaration
    // above; without it, this two-integer overload would hide that Add and the call would not
    // compile.
    void Add(int32_t i1, int32_t i2) { Add(TTwoIntegers(i1, i2)); }
};

class TTwoIntegersListContainer : public TSingleValueListContainerOf<TTwoIntegersListBaseReadOnly,
                                      TTwoIntegersListBase, TTwoIntegersListReadOnly, TTwoIntegersList>
{ };

// --- Extended values (ascending; equal only when exactly equal) ----------------

class TExtendedObject : public TValueObjectOf<Extended>
{
public:
    using TValueObjectOf::TValueObjectOf;
    static int Compare(const TExtendedObject* a, const TExtendedObject* b)
    {
        // No tolerance is applied, so values that differ only in the last bit still get a fixed
        // order. Values must be ordered: a NaN is neither greater nor less and would give 0
        // against any number.
        return SingleValueOrder::Sign(a->Value, b->Value);
    }
};

class TExtendedListBaseReadOnly : public TSingleValueListBaseReadOnlyOf<TExtendedObject>
{
public:
    using TSingleValueListBaseReadOnlyOf::TSingleValueListBaseReadOnlyOf;
};

class TExtendedListBase : public TSingleValueListBaseOf<TExtendedObject>
{
public:
    using TSingleValueListBaseOf::TSingleValueListBaseOf;
};

class TExtendedListReadOnly : public TSingleValueListReadOnlyOf<TExtendedObject, TExtendedListReadOnly>
{
public:
    using TSingleValueListReadOnlyOf::TSingleValueListReadOnlyOf;
    Extended getExtended(int i) const { return getValue(i); }
};

class TExtendedList : public TSingleValueListOf<TExtendedObject, TExtendedListReadOnly>
{
public:
    using TSingleValueListOf::TSingleValueListOf;
    Extended getExtended(int i) const { return getValue(i); }
    void setExtended(int i, Extended value) { setValue(i, value); }
};

class TExtendedListContainer : public TSingleValueListContainerOf<TExtendedListBaseReadOnly,
                                   TExtendedListBase, TExtendedListReadOnly, TExtendedList>
{ };

// --- Booleans (false before true) ---------------------------------------------

class TBooleanObject : public TValueObjectOf<bool>
{
public:
    using TValueObjectOf::TValueObjectOf;
    static int Compare(const TBooleanObject* a, const TBooleanObject* b)
    {
        // In the comparison false counts as 0 and true as 1, so false against true gives 0 - 1 =
        // -1.
        return SingleValueOrder::Sign(a->Value, b->Value);
    }
};

class TBooleanListBaseReadOnly : public TSingleValueListBaseReadOnlyOf<TBooleanObject>
{
public:
    using TSingleValueListBaseReadOnlyOf::TSingleValueListBaseReadOnlyOf;
};

class TBooleanListBase : public TSingleValueListBaseOf<TBooleanObject>
{
public:
    using TSingleValueListBaseOf::TSingleValueListBaseOf;
};

class TBooleanListReadOnly : public TSingleValueListReadOnlyOf<TBooleanObject, TBooleanListReadOnly>
{
public:
    using TSingleValueListReadOnlyOf::TSingleValueListReadOnlyOf;
    bool getBoolean(int i) const { return getValue(i); }
};

class TBooleanList : public TSingleValueListOf<TBooleanObject, TBooleanListReadOnly>
{
public:
    using TSingleValueListOf::TSingleValueListOf;
    bool getBoolean(int i) const { return getValue(i); }
    void setBoolean(int i, bool value) { setValue(i, value); }
};

class TBooleanListContainer : public TSingleValueListContainerOf<TBooleanListBaseReadOnly, TBooleanListBase,
                                  TBooleanListReadOnly, TBooleanList>
{ };

// --- Three-state values (by ordinal: not sure, yes, no) -----------------------

class TT3SObject : public TValueObjectOf<T3S>
{
public:
    using TValueObjectOf::TValueObjectOf;
    static int Compare(const TT3SObject* a, const TT3SObject* b)
    {
        // The order follows the numeric values of T3S, so renumbering its enumerators would change
        // how these lists sort.
        return SingleValueOrder::Sign(static_cast<int>(a->Value), static_cast<int>(b->Value));
    }
};

class TT3SListBaseReadOnly : public TSingleValueListBaseReadOnlyOf<TT3SObject>
{
public:
    using TSingleValueListBaseReadOnlyOf::TSingleValueListBaseReadOnlyOf;
};

class TT3SListBase : public TSingleValueListBaseOf<TT3SObject>
{
public:
    using TSingleValueListBaseOf::TSingleValueListBaseOf;
};

class TT3SListReadOnly : public TSingleValueListReadOnlyOf<TT3SObject, TT3SListReadOnly>
{
public:
    using TSingleValueListReadOnlyOf::TSingleValueListReadOnlyOf;
    T3S getT3S(int i) const { return getValue(i); }
};

class TT3SList : public TSingleValueListOf<TT3SObject, TT3SListReadOnly>
{
public:
    using TSingleValueListOf::TSingleValueListOf;
    T3S getT3S(int i) const { return getValue(i); }
    void setT3S(int i, T3S value) { setValue(i, value); }
};

class TT3SListContainer
    : public TSingleValueListContainerOf<TT3SListBaseReadOnly, TT3SListBase, TT3SListReadOnly, TT3SList>
{ };

// --- Dates: a read-only view only ---------------------------------------------

class TDateObject : public TValueObjectOf<TDateTime>
{
public:
    using TValueObjectOf::TValueObjectOf;
    static int Compare(const TDateObject* a, const TDateObject* b)
    {
        // The whole TDateTime is compared, with nothing rounded to the day first.
        return SingleValueOrder::Sign(a->Value, b->Value);
    }
};

// The comparison a single-value list of TDateObject needs for its views.
class TDateListBaseReadOnly : public TSingleValueListBaseReadOnlyOf<TDateObject>
{
public:
    using TSingleValueListBaseReadOnlyOf::TSingleValueListBaseReadOnlyOf;
};

// Offers reading only: no editable date list or container is declared beside it, so there is no
// typed setter to match getDateTime.
class TDateListReadOnly : public TSingleValueListReadOnlyOf<TDateObject, TDateListReadOnly>
{
public:
    using TSingleValueListReadOnlyOf::TSingleValueListReadOnlyOf;
    TDateTime getDateTime(int i) const { return getValue(i); }
};
