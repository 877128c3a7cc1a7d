/*
 * Splits the spread of grouped values into a part between the groups and a part within them, then
 * derives an F ratio and its probability. Update feeds only the group accumulators; Finalise reads
 * them and fills the result fields of the shared FBase object, which the read accessors return.
 * Initialise must create the groups before values arrive, and again after a Finalise that dropped
 * them.
 */
#include "foundation/core/OneWayAnova.h"

#include "foundation/core/CheckedInt.h"
#include "foundation/core/Distributions.h"
#include "foundation/core/Exceptions.h"

TOneWayAnovaBase::TOneWayAnovaBase()
    : fgroups(std::make_unique<TExtendedMaxMinMeanTotalSDListContainer>())
{ }

// Leaves the group list alone, so Finalise can reset the figures without losing the accumulated
// values.
void TOneWayAnova::ClearResults()
{
    FBase->ftotalss = 0;
    FBase->famongss = 0;
    FBase->fwithinss = 0;
    FBase->famongdf = 0;
    FBase->fwithindf = 0;
    FBase->famongms = 0;
    FBase->fwithinms = 0;
    FBase->famongf = 0;
    FBase->famongprob = 0;
    FBase->ftotalobservations = 0;
}

void TOneWayAnova::Initialise(int32_t groups)
{
    ClearResults();
    // The parameter hides the method of the same name, hence this->.
    TExtendedMaxMinMeanTotalSDList* list = this->groups();
    list->Clear();
    for (int32_t i = 0; i < groups; ++i)
        list->Add(new TExtendedMaxMinMeanTotalSDContainer());
}

void TOneWayAnova::Update(int32_t group, Extended val)
{
    groups()->getByIndex(group)->Update(val);
}

void TOneWayAnova::Finalise()
{
    TExtendedMaxMinMeanTotalSDList* list = groups();
    const int32_t groupCount = list->Count();
    if (groupCount < 2) {
        Initialise(0);
        return;
    }

    // The sums start from zero on every call, so finalising twice gives the
    // same figures.
    ClearResults();
    Extended grandTotal = 0;
    Extended lowest = 0;
    Extended highest = 0;
    bool everyGroupConstant = true;
    for (int32_t i = 0; i < groupCount; ++i) {
        TExtendedMaxMinMeanTotalSD* group = list->getByIndex(i);
        group->Finalise();
        FBase->ftotalobservations = CheckedAdd(FBase->ftotalobservations, group->Count());
        FBase->ftotalss += group->SumOfSquares();
        // An empty group must stop the loop here, before its count becomes a divisor. This also
        // keeps counts such as 2 and 0 from passing as one value per group below.
        if (group->Count() == 0) {
            Initialise(0);
            throw EVaskDiv0(QStringLiteral("TOneWayAnova.Finalise: Group %1 has no data.").arg(i));
        }
        FBase->famongss += group->Total() * group->Total() / group->Count();
        grandTotal += group->Total();
        // The first group seeds both bounds; a start from 0 would stay the minimum of data wholly
        // above 0.
        if (i == 0 || group->Min() < lowest)
            lowest = group->Min();
        if (i == 0 || group->Max() > highest)
            highest = group->Max();
        everyGroupConstant = everyGroupConstant && group->Min() == group->Max();
    }

    const int32_t n = FBase->ftotalobservations;
    // Each group holds at least one value by now, so equality means exactly one each and no
    // degrees of freedom within the groups.
    if (n == groupCount) {
        Initialise(0);
        return;
    }

    // Groups {1, 2} and {3, 4}: the correction is 10 * 10 / 4 = 25, so the sums 30 and 29 become 5
    // and 4, leaving 1 within. With 1 and 2 degrees of freedom the mean squares are 4 and 0.5, and
    // F is 8.
    const Extended correction = grandTotal * grandTotal / n;
    FBase->ftotalss -= correction;
    FBase->famongss -= correction;
    FBase->fwithinss = FBase->ftotalss - FBase->famongss;
    FBase->famongdf = groupCount - 1;
    FBase->fwithindf = n - groupCount;
    FBase->famongms = FBase->famongss / FBase->famongdf;
    FBase->fwithinms = FBase->fwithindf == 0 ? 0 : FBase->fwithinss / FBase->fwithindf;
    FBase->famongf = FBase->fwithinms == 0 ? 0 : FBase->famongms / FBase->fwithinms;

    // The tail probability of the F statistic, decided exactly from the data
    // where the sums of squares are zero apart from rounding: all values equal
    // gives 1; equal values within every group but unequal groups give 0 (an
    // unbounded F).
    if (lowest == highest)
        FBase->famongprob = 1;
    else if (everyGroupConstant)
        FBase->famongprob = 0;
    else if (FBase->famongf <= 0)
        FBase->famongprob = 1;
    else
        FBase->famongprob = FProbabilityUnguarded(FBase->famongf, FBase->famongdf, FBase->fwithindf);
}

void TOneWayAnova::Copy(const TOneWayAnovaReadOnly& source)
{
    FBase->ftotalss = source.totalss();
    FBase->famongss = source.amongss();
    FBase->fwithinss = source.withinss();
    FBase->famongdf = source.amongdf();
    FBase->fwithindf = source.withindf();
    FBase->famongms = source.amongms();
    FBase->fwithinms = source.withinms();
    FBase->famongf = source.amongf();
    FBase->famongprob = source.amongprob();
    FBase->ftotalobservations = source.totalobservations();
    groups()->Copy(*source.groups());
}
