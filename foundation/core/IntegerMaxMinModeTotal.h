#pragma once

#include "foundation/core/VaskSimpleList.h"
#include "foundation/core/VerySimpleList.h"

#include <cstdint>

// One record of the mode accumulator: a value and how often it was seen.
class TIntegerModeRec : public TObject
{
public:
    TIntegerModeRec(int32_t value_, int32_t count_)
        : value(value_)
        , count(count_)
    { }

    int32_t value;
    int32_t count;
};

// Owning list of mode records, in the order their values were first seen
// unless a sort is called. Copy, while owning, makes its own copies.
class TIntegerModeRecList : public TVerySimpleListOf<TIntegerModeRec, TVerySimpleListWithCopy>
{
public:
    // Descending value.
    void SortByValue();
    // Descending count: the most frequent first; equal counts keep their order.
    void SortByCount();
    void Sort() override;

protected:
    TObject* FCreateObjectAndAssign(const TObject* a) const override;

private:
    enum TSortMode { smValue, smCount };
    TSortMode FSortMode = smValue;
};

// Accumulator of whole numbers with their mode: minimum, maximum, total and
// count (32-bit, overflow raises EIntOverflow) and one record per distinct
// value. Use: Initialise, Update per value, Finalise (sets Mode), then read.

class TIntegerMaxMinModeTotalBase : public TVaskSimpleBaseListObject
{
public:
    TIntegerMaxMinModeTotalBase();

    TIntegerModeRecList fModeData;
    int32_t fmax = 0;
    int32_t fmin = 0;
    int32_t ftotal = 0;
    int32_t fMode = 0;
    int32_t fCount = 0;
};

class TIntegerMaxMinModeTotalReadOnly : public TVaskSimpleAccessListObject
{
public:
    explicit TIntegerMaxMinModeTotalReadOnly(TIntegerMaxMinModeTotalBase* base)
        : FBase(base)
    { }

    int32_t Max() const { return FBase->fmax; }
    int32_t Min() const { return FBase->fmin; }
    int32_t Mode() const { return FBase->fMode; }
    int32_t Count() const { return FBase->fCount; }
    int32_t Total() const { return FBase->ftotal; }

    // The number of records (distinct values seen).
    int32_t RecordCount() const { return FBase->fModeData.Count(); }
    // Value and count of record i (first-seen order); a bad index raises the
    // list's index error.
    int32_t getValue(int i) const { return FBase->fModeData.getByIndex(i)->value; }
    int32_t getCounts(int i) const { return FBase->fModeData.getByIndex(i)->count; }
    // Record i's count as a fraction of Count (0 to 1, not a percentage).
    float Percentage(int i) const;

protected:
    TIntegerMaxMinModeTotalBase* FBase;
};

class TIntegerMaxMinModeTotal : public TIntegerMaxMinModeTotalReadOnly
{
public:
    using TIntegerMaxMinModeTotalReadOnly::TIntegerMaxMinModeTotalReadOnly;

    // Frees the records; Min 2147483647, Max -2147483648, Mode, Total, Count 0.
    void Initialise();
    void Update(int32_t Value);
    // Mode := the value of the first record with the highest count.
    void Finalise();
    // Takes over the source's figures and its own copies of its records.
    void Copy(const TIntegerMaxMinModeTotalReadOnly& source);
};

// Owns the data and both accessors; created initialised.
class TIntegerMaxMinModeTotalContainer : public TVaskSimpleContainerListObjectOf<TIntegerMaxMinModeTotalBase,
                                             TIntegerMaxMinModeTotalReadOnly, TIntegerMaxMinModeTotal>
{ };
