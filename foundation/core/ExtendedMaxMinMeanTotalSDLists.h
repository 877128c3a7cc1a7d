#pragma once

#include "foundation/core/ExtendedMaxMinMeanTotalSD.h"
#include "foundation/core/VaskSimpleList.h"
#include "foundation/core/VerySimpleList.h"

// Lists of floating-point accumulators: the storage holds
// TExtendedMaxMinMeanTotalSDContainer objects.

// Read-only view: getByIndex gives the read-only accessor of the container
// at Index.
class TExtendedMaxMinMeanTotalSDListReadOnly : public TVaskSimpleListReadOnly
{
public:
    using TVaskSimpleListReadOnly::TVaskSimpleListReadOnly;

    TExtendedMaxMinMeanTotalSDReadOnly* getByIndex(int Index) const;

    using TVaskSimpleListReadOnly::CheckClasses;
    void CheckClasses() const override;
};

// Editable view: getByIndex gives the editable accessor.
class TExtendedMaxMinMeanTotalSDList : public TVaskSimpleList
{
public:
    using TVaskSimpleList::TVaskSimpleList;

    TExtendedMaxMinMeanTotalSD* getByIndex(int Index) const;
    // Takes the container over when the list owns its objects.
    void Add(TExtendedMaxMinMeanTotalSDContainer* container);
    void Insert(int i, TExtendedMaxMinMeanTotalSDContainer* container);
    // Clears this list, makes it owning and fills it with new containers
    // holding copies of source's accumulators, in order. source is either
    // view of a list of these containers.
    void Copy(const TVaskSimpleListReadOnly& source);

    using TVaskSimpleListReadOnly::CheckClasses;
    void CheckClasses() const override;
};

class TExtendedMaxMinMeanTotalSDListContainer
    : public TVaskSimpleListContainerOf<TExtendedMaxMinMeanTotalSDListReadOnly,
          TExtendedMaxMinMeanTotalSDList>
{ };

// A very simple list (owning by default) of list containers. Copy shares:
// afterwards this list refers to the source's containers and does not own
// them, so it must not outlive the source.
class TExtendedMaxMinMeanTotalSDListOfLists
    : public TVerySimpleListOf<TExtendedMaxMinMeanTotalSDListContainer>
{ };
