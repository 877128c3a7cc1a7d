/*
 * Splits one set of statistics into a base that owns the data and two views on it, one for reading
 * and one for editing. The views hold only a pointer to the base, so views on the same base see
 * the same numbers. Reading goes through Locked and editing through Editable of each group's
 * container. The container type at the end ties the base and both views together.
 */
#pragma once

#include "foundation/core/ExtendedMaxMinMeanTotalSD.h"
#include "foundation/core/VaskSimpleList.h"

#include <memory>

// One set of statistics per group of days: the whole record, working days,
// day-, afternoon- and night-shift days, and rest days.

class TMeanExtendedByShiftBase : public TVaskSimpleBaseListObject
{
public:
    TMeanExtendedByShiftBase();

    // The base is the sole owner of these containers; the views reach them through FBase.
    std::unique_ptr<TExtendedMaxMinMeanTotalSDContainer> FWholeRecord;
    std::unique_ptr<TExtendedMaxMinMeanTotalSDContainer> FWork;
    std::unique_ptr<TExtendedMaxMinMeanTotalSDContainer> FDay;
    std::unique_ptr<TExtendedMaxMinMeanTotalSDContainer> FAfternoon;
    std::unique_ptr<TExtendedMaxMinMeanTotalSDContainer> FNight;
    std::unique_ptr<TExtendedMaxMinMeanTotalSDContainer> FRest;
};

class TMeanExtendedByShiftReadOnly : public TVaskSimpleAccessListObject
{
public:
    // The base is neither copied nor owned. It must not be null and must outlive the view, since
    // every accessor goes through it.
    explicit TMeanExtendedByShiftReadOnly(TMeanExtendedByShiftBase* base)
        : FBase(base)
    { }

    const TExtendedMaxMinMeanTotalSDReadOnly& WholeRecord() const { return *FBase->FWholeRecord->Locked(); }
    const TExtendedMaxMinMeanTotalSDReadOnly& Work() const { return *FBase->FWork->Locked(); }
    const TExtendedMaxMinMeanTotalSDReadOnly& Day() const { return *FBase->FDay->Locked(); }
    const TExtendedMaxMinMeanTotalSDReadOnly& Afternoon() const { return *FBase->FAfternoon->Locked(); }
    const TExtendedMaxMinMeanTotalSDReadOnly& Night() const { return *FBase->FNight->Locked(); }
    const TExtendedMaxMinMeanTotalSDReadOnly& Rest() const { return *FBase->FRest->Locked(); }

protected:
    TMeanExtendedByShiftBase* FBase;
};

class TMeanExtendedByShift : public TMeanExtendedByShiftReadOnly
{
public:
    using TMeanExtendedByShiftReadOnly::TMeanExtendedByShiftReadOnly;

    // These accessors hide the read-only ones of the same name, so the static type of the view
    // decides which is called: through a TMeanExtendedByShiftReadOnly reference the result stays
    // const even if the object is an editing view.
    TExtendedMaxMinMeanTotalSD& WholeRecord() const { return *FBase->FWholeRecord->Editable(); }
    TExtendedMaxMinMeanTotalSD& Work() const { return *FBase->FWork->Editable(); }
    TExtendedMaxMinMeanTotalSD& Day() const { return *FBase->FDay->Editable(); }
    TExtendedMaxMinMeanTotalSD& Afternoon() const { return *FBase->FAfternoon->Editable(); }
    TExtendedMaxMinMeanTotalSD& Night() const { return *FBase->FNight->Editable(); }
    TExtendedMaxMinMeanTotalSD& Rest() const { return *FBase->FRest->Editable(); }

    void Initialise() const;
    void Finalise() const;
    // Copies all six statistics.
    void AssignData(const TMeanExtendedByShiftReadOnly& other) const;
    void Copy(const TMeanExtendedByShiftReadOnly& other) const { AssignData(other); }
};

class TMeanExtendedByShiftContainer : public TVaskSimpleContainerListObjectOf<TMeanExtendedByShiftBase,
                                          TMeanExtendedByShiftReadOnly, TMeanExtendedByShift>
{ };
