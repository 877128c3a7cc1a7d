/*
 * Gathers PEF and diurnal variation by the position of a day within its work or rest period and
 * within its run of equal shifts. TAverageDayOfPeriodByShift sends each day to at most two of its
 * five lists, and a list grows until it has an entry for that position. A calculation runs
 * Initialise, one Update per day and then Finalise, which finishes the three statistics of every
 * entry.
 */
#include "analysis/AverageDayOfPeriod.h"

#include "analysis/ShiftMembers.h"
#include "foundation/core/ListIndexError.h"

namespace {

// The cast is unchecked: it relies on the list holding nothing but these containers, which
// CheckEntryClasses can verify.
TAverageDayOfPeriodContainer* EntryAt(const TVaskSimpleListReadOnly& list, int i)
{
    return static_cast<TAverageDayOfPeriodContainer*>(list.getObject(i));
}

void CheckEntryClasses(const TVaskSimpleListReadOnly& list)
{
    list.CheckClasses(
        TClassReference::Of<TVaskSimpleListBase>(), TClassReference::Of<TAverageDayOfPeriodContainer>());
}

// Turns a position counted from 1 into an index counted from 0. Position 0 becomes -1 and raises
// the index error, unless the mean PEF is 0.
void UpdateList(TAverageDayOfPeriodListContainer& list, int position, const TDVTypes& DV, Extended MeanPEF)
{
    list.Editable()->Update(position - 1, DV, MeanPEF);
}

} // namespace

TAverageDayOfPeriodBase::TAverageDayOfPeriodBase()
    : FPef(std::make_unique<TExtendedMaxMinMeanTotalSDContainer>())
    , FMeanDVP(std::make_unique<TExtendedMaxMinMeanTotalSDContainer>())
    , FMeanDVWR(std::make_unique<TExtendedMaxMinMeanTotalSDContainer>())
{ }

TAverageDayOfPeriodReadOnly* TAverageDayOfPeriodListReadOnly::getByIndex(int i) const
{
    return EntryAt(*this, i)->Locked();
}

void TAverageDayOfPeriodListReadOnly::CheckClasses() const
{
    CheckEntryClasses(*this);
}

TAverageDayOfPeriod* TAverageDayOfPeriodList::getByIndex(int i) const
{
    return EntryAt(*this, i)->Editable();
}

void TAverageDayOfPeriodList::Add(TAverageDayOfPeriodContainer* entry)
{
    AddObject(entry);
}

void TAverageDayOfPeriodList::Insert(int i, TAverageDayOfPeriodContainer* entry)
{
    InsertObject(i, entry);
}

void TAverageDayOfPeriodList::Update(int Index, const TDVTypes& DV, Extended MeanPEF)
{
    // Tested before the index, so a day without a mean PEF neither lengthens the list nor raises
    // an error.
    if (MeanPEF == 0)
        return;
    if (Index < 0)
        CheckListIndex(Index, Count());
    // Index 2 on an empty list adds three entries; the first two keep a day count of 0 until days
    // of their own arrive.
    while (Count() <= Index)
        Add(new TAverageDayOfPeriodContainer());
    TAverageDayOfPeriod& day = *getByIndex(Index);
    day.CountDay();
    day.MeanDVP().Update(DV.P);
    day.MeanDVWR().Update(DV.WR);
    day.Pef().Update(MeanPEF);
}

// Resets the statistics but keeps the entries and their day counts, unlike
// TAverageDayOfPeriodByShift::Initialise, which empties the lists.
void TAverageDayOfPeriodList::Initialise() const
{
    for (int i = 0; i < Count(); ++i) {
        TAverageDayOfPeriod& day = *getByIndex(i);
        day.Pef().Initialise();
        day.MeanDVP().Initialise();
        day.MeanDVWR().Initialise();
    }
}

void TAverageDayOfPeriodList::Finalise() const
{
    for (int i = 0; i < Count(); ++i) {
        TAverageDayOfPeriod& day = *getByIndex(i);
        day.Pef().Finalise();
        day.MeanDVP().Finalise();
        day.MeanDVWR().Finalise();
    }
}

void TAverageDayOfPeriodList::CheckClasses() const
{
    CheckEntryClasses(*this);
}

TAverageDayOfPeriodByShift::TAverageDayOfPeriodByShift()
    : FWork(std::make_unique<TAverageDayOfPeriodListContainer>())
    , FRest(std::make_unique<TAverageDayOfPeriodListContainer>())
    , FDay(std::make_unique<TAverageDayOfPeriodListContainer>())
    , FAfternoon(std::make_unique<TAverageDayOfPeriodListContainer>())
    , FNight(std::make_unique<TAverageDayOfPeriodListContainer>())
{ }

void TAverageDayOfPeriodByShift::Initialise()
{
    // The entries of an earlier calculation go, day counts and all, so that
    // calculating again counts each day once.
    for (auto* list : {FWork.get(), FRest.get(), FDay.get(), FAfternoon.get(), FNight.get()})
        list->Editable()->Clear();
}

void TAverageDayOfPeriodByShift::Update(T3S working, int dayInPeriod, const TDVTypes& DV, Extended MeanPEF,
    int dayInShiftRun, TarvoShiftType shift)
{
    // A day that is neither tsYes nor tsNo enters neither list, but can still count for its shift
    // below.
    if (working == tsYes)
        UpdateList(*FWork, dayInPeriod, DV, MeanPEF);
    else if (working == tsNo)
        UpdateList(*FRest, dayInPeriod, DV, MeanPEF);
    // Independent of the choice above: the third day of a work period that is the second night in
    // a row goes to entry 2 of FWork and entry 1 of FNight. A null result means the shift has no
    // list.
    if (auto* list = OfShift(shift, FDay, FAfternoon, FNight))
        UpdateList(**list, dayInShiftRun, DV, MeanPEF);
}

void TAverageDayOfPeriodByShift::Finalise()
{
    for (auto* list : {FWork.get(), FRest.get(), FDay.get(), FAfternoon.get(), FNight.get()})
        list->Editable()->Finalise();
}
