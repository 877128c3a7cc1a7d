/*
 * Keeps start and end statistics for five kinds of day in pairs held by value, and runs the bulk
 * operations by looping over pointers to those pairs.
 */
#include "analysis/ModeTimes.h"

#include "foundation/core/Exceptions.h"

TModeWorkTimesByShift::TModeWorkTimesByShift() = default;

// The single range check behind all the getters, reading and editing alike.
const TIntegerMaxMinModeTotalContainer& TModeWorkTimesByShift::Slot(const TPair& pair, int i)
{
    if (i < 0 || i > 1)
        throw ERangeError();
    return pair[i];
}

// The order matters to Assign, which matches these pairs with its own list by position.
std::array<TModeWorkTimesByShift::TPair*, 5> TModeWorkTimesByShift::All()
{
    return {&FRest, &FWork, &FDay, &FAfternoon, &FNight};
}

void TModeWorkTimesByShift::InitialiseAll()
{
    for (TPair* pair : All())
        for (auto& c : *pair)
            c.Editable()->Initialise();
}

void TModeWorkTimesByShift::FinaliseAll()
{
    for (TPair* pair : All())
        for (auto& c : *pair)
            c.Editable()->Finalise();
}

void TModeWorkTimesByShift::Assign(const TModeWorkTimesByShift& other)
{
    // Must list the pairs in the order of All(), or one kind of day would be copied into another.
    // All() itself is not const and cannot be called on other.
    const std::array<const TPair*, 5> from{
        &other.FRest, &other.FWork, &other.FDay, &other.FAfternoon, &other.FNight};
    const auto to = All();
    for (size_t k = 0; k < to.size(); ++k)
        for (int i = 0; i < 2; ++i)
            (*to[k])[i].Editable()->Copy(*(*from[k])[i].Locked());
}
