#pragma once

#include "foundation/core/ExtendedMaxMinMeanTotalSDLists.h"
#include "foundation/core/RealNumbers.h"
#include "foundation/core/VaskSimpleList.h"

#include <cstdint>
#include <memory>

// One-way analysis of variance over groups of values, one floating-point
// accumulator per group. Use: Initialise(number of groups), Update(group,
// value) per value, Finalise, then read.

class TOneWayAnovaBase : public TVaskSimpleBaseListObject
{
public:
    TOneWayAnovaBase();

    Extended ftotalss = 0;
    Extended famongss = 0;
    Extended fwithinss = 0;
    int32_t famongdf = 0;
    int32_t fwithindf = 0;
    Extended famongms = 0;
    Extended fwithinms = 0;
    Extended famongf = 0;
    Extended famongprob = 0;
    std::unique_ptr<TExtendedMaxMinMeanTotalSDListContainer> fgroups;
    int32_t ftotalobservations = 0;
};

class TOneWayAnovaReadOnly : public TVaskSimpleAccessListObject
{
public:
    explicit TOneWayAnovaReadOnly(TOneWayAnovaBase* base)
        : FBase(base)
    { }

    Extended totalss() const { return FBase->ftotalss; }
    Extended amongss() const { return FBase->famongss; }
    Extended withinss() const { return FBase->fwithinss; }
    int32_t amongdf() const { return FBase->famongdf; }
    int32_t withindf() const { return FBase->fwithindf; }
    Extended amongms() const { return FBase->famongms; }
    Extended withinms() const { return FBase->fwithinms; }
    // 0 when withinms is 0, even when amongms is above 0.
    Extended amongf() const { return FBase->famongf; }
    // P(F >= amongf) among the groups: 1 when the groups do not differ at all,
    // 0 when they differ and every group holds equal values.
    Extended amongprob() const { return FBase->famongprob; }
    int32_t totalobservations() const { return FBase->ftotalobservations; }
    // The group accumulators; finalised by Finalise.
    TExtendedMaxMinMeanTotalSDListReadOnly* groups() const { return FBase->fgroups->Locked(); }

protected:
    TOneWayAnovaBase* FBase;
};

class TOneWayAnova : public TOneWayAnovaReadOnly
{
public:
    using TOneWayAnovaReadOnly::TOneWayAnovaReadOnly;

    TExtendedMaxMinMeanTotalSDList* groups() const { return FBase->fgroups->Editable(); }

    // Every result 0; the group list holds groups fresh accumulators.
    void Initialise(int32_t groups);
    // Adds val to group (0-based); a bad index raises the list's index error.
    void Update(int32_t group, Extended val);
    // Fewer than 2 groups, or one value in every group: everything 0 and no
    // groups left. A group without values: the same, then EVaskDiv0
    // "TOneWayAnova.Finalise: Group <i> has no data.".
    void Finalise();
    // Takes over the source's results and copies of its group accumulators.
    void Copy(const TOneWayAnovaReadOnly& source);

private:
    void ClearResults();
};

// Owns the data (created with no groups) and both accessors.
class TOneWayAnovaContainer
    : public TVaskSimpleContainerListObjectOf<TOneWayAnovaBase, TOneWayAnovaReadOnly, TOneWayAnova>
{ };
