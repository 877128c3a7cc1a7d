/*
 * Creates the six statistics of a set and runs initialising, finalising and copying over all of
 * them, so that no group is left in a different state from the others.
 */
#include "analysis/MeanExtendedByShift.h"

// Fills every pointer, because the accessors of the views dereference them without a null check.
TMeanExtendedByShiftBase::TMeanExtendedByShiftBase()
    : FWholeRecord(std::make_unique<TExtendedMaxMinMeanTotalSDContainer>())
    , FWork(std::make_unique<TExtendedMaxMinMeanTotalSDContainer>())
    , FDay(std::make_unique<TExtendedMaxMinMeanTotalSDContainer>())
    , FAfternoon(std::make_unique<TExtendedMaxMinMeanTotalSDContainer>())
    , FNight(std::make_unique<TExtendedMaxMinMeanTotalSDContainer>())
    , FRest(std::make_unique<TExtendedMaxMinMeanTotalSDContainer>())
{ }

// Const here covers only the view: the statistics reached through FBase do change.
void TMeanExtendedByShift::Initialise() const
{
    for (TExtendedMaxMinMeanTotalSD* s : {&WholeRecord(), &Work(), &Day(), &Afternoon(), &Night(), &Rest()})
        s->Initialise();
}

void TMeanExtendedByShift::Finalise() const
{
    for (TExtendedMaxMinMeanTotalSD* s : {&WholeRecord(), &Work(), &Day(), &Afternoon(), &Night(), &Rest()})
        s->Finalise();
}

// Copies group by group into the existing objects, so references to this set's statistics stay
// valid.
void TMeanExtendedByShift::AssignData(const TMeanExtendedByShiftReadOnly& other) const
{
    Rest().Copy(other.Rest());
    WholeRecord().Copy(other.WholeRecord());
    Work().Copy(other.Work());
    Day().Copy(other.Day());
    Afternoon().Copy(other.Afternoon());
    Night().Copy(other.Night());
}
