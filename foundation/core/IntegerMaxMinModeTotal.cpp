/*
 * Keeps running figures together with a list that holds one record per distinct value. Update
 * adjusts both, and Finalise derives the mode from the records. The accessors hold only a pointer
 * to the data, so accessors on the same data see each other's changes.
 */
#include "foundation/core/IntegerMaxMinModeTotal.h"

#include "foundation/core/CheckedInt.h"

#include <limits>
#include <vector>

namespace {

// Descending order, compared directly (no subtraction that could overflow).
int Descending(int32_t a, int32_t b)
{
    return (a > b) ? -1 : (a < b ? 1 : 0);
}

} // namespace

void TIntegerModeRecList::SortByValue()
{
    FSortMode = smValue;
    Sort();
}

void TIntegerModeRecList::SortByCount()
{
    FSortMode = smCount;
    Sort();
}

void TIntegerModeRecList::Sort()
{
    // Repeats the order chosen last; before any choice that is by value.
    if (FSortMode == smValue)
        SortWithCompare([](const TIntegerModeRec* a, const TIntegerModeRec* b) {
            return Descending(a->value, b->value);
        });
    else
        SortWithCompare([](const TIntegerModeRec* a, const TIntegerModeRec* b) {
            return Descending(a->count, b->count);
        });
}

TObject* TIntegerModeRecList::FCreateObjectAndAssign(const TObject* a) const
{
    // The cast is unchecked, so the list must hold nothing but TIntegerModeRec objects.
    const auto* rec = static_cast<const TIntegerModeRec*>(a);
    return new TIntegerModeRec(rec->value, rec->count);
}

TIntegerMaxMinModeTotalBase::TIntegerMaxMinModeTotalBase()
    : fmax(std::numeric_limits<int32_t>::min())
    , fmin(std::numeric_limits<int32_t>::max())
{ }

float TIntegerMaxMinModeTotalReadOnly::Percentage(int i) const
{
    // Divides as double, since an integer division would give 0 for any share below 1: 3 of 4
    // values gives 0.75.
    return static_cast<float>(static_cast<double>(getCounts(i)) / Count());
}

void TIntegerMaxMinModeTotal::Initialise()
{
    FBase->fModeData.Clear();
    FBase->fmin = std::numeric_limits<int32_t>::max();
    FBase->fmax = std::numeric_limits<int32_t>::min();
    FBase->fMode = 0;
    FBase->ftotal = 0;
    FBase->fCount = 0;
}

void TIntegerMaxMinModeTotal::Update(int32_t Value)
{
    if (Value < FBase->fmin)
        FBase->fmin = Value;
    if (Value > FBase->fmax)
        FBase->fmax = Value;
    // Total and Count are added before the records are touched, so an overflow here leaves the
    // records as they were, though Min and Max may already have moved.
    FBase->ftotal = CheckedAdd(FBase->ftotal, Value);
    FBase->fCount = CheckedAdd(FBase->fCount, 1);
    TIntegerModeRecList& records = FBase->fModeData;
    // A linear search, so the cost of each value grows with the number of distinct values seen so
    // far.
    for (int i = 0; i < records.Count(); ++i) {
        TIntegerModeRec* rec = records.getByIndex(i);
        if (rec->value == Value) {
            rec->count = CheckedAdd(rec->count, 1);
            return;
        }
    }
    records.Add(new TIntegerModeRec(Value, 1));
}

void TIntegerMaxMinModeTotal::Finalise()
{
    // Replaces the extreme start values when nothing was added. Call Initialise before adding
    // values after this, or Min and Max would start from 0.
    if (FBase->fCount == 0) {
        FBase->fmax = 0;
        FBase->fmin = 0;
        FBase->fMode = 0;
    }
    const TIntegerModeRecList& records = FBase->fModeData;
    int32_t highest = 0;
    for (int i = 0; i < records.Count(); ++i) {
        const TIntegerModeRec* rec = records.getByIndex(i);
        // The strict comparison lets the earlier record win a tie: 7, 3, 3, 7 gives Mode 7.
        // Sorting the records beforehand changes which one comes first.
        if (rec->count > highest) {
            highest = rec->count;
            FBase->fMode = rec->value;
        }
    }
}

void TIntegerMaxMinModeTotal::Copy(const TIntegerMaxMinModeTotalReadOnly& source)
{
    // Read the source's records first: it may be the other accessor of this
    // accumulator.
    std::vector<TIntegerModeRec> copies;
    for (int i = 0; i < source.RecordCount(); ++i)
        copies.emplace_back(source.getValue(i), source.getCounts(i));
    // The figures are taken as they stand, so a source that was not finalised still needs Finalise
    // here to get its Mode.
    FBase->fmax = source.Max();
    FBase->fmin = source.Min();
    FBase->fMode = source.Mode();
    FBase->fCount = source.Count();
    FBase->ftotal = source.Total();
    TIntegerModeRecList& records = FBase->fModeData;
    records.Clear();
    for (const TIntegerModeRec& rec : copies)
        records.Add(new TIntegerModeRec(rec.value, rec.count));
}
