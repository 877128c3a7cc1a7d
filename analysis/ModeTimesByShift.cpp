/*
 * Keeps start and end statistics for five kinds of day in separately allocated containers, which
 * the constructor creates and every other method relies on.
 */
#include "analysis/ModeTimesByShift.h"

#include "foundation/core/Exceptions.h"

// Fills all ten pointers; At and the bulk loops dereference them without a null check.
TModeWorkTimesByShift::TModeWorkTimesByShift()
{
    for (TPair* pair : All())
        for (auto& c : *pair)
            c = std::make_unique<TIntegerMaxMinModeTotalContainer>();
}

// Checks the index before the array access, which has no check of its own.
const TIntegerMaxMinModeTotalContainer& TModeWorkTimesByShift::At(const TPair& pair, int i)
{
    if (i < 0 || i > 1)
        throw ERangeError();
    return *pair[i];
}

void TModeWorkTimesByShift::InitialiseAll()
{
    for (TPair* pair : All())
        for (auto& c : *pair)
            c->Editable()->Initialise();
}

void TModeWorkTimesByShift::FinaliseAll()
{
    for (TPair* pair : All())
        for (auto& c : *pair)
            c->Editable()->Finalise();
}

// Goes through the named getters, so each kind of day is matched by name and not by its position
// in All().
void TModeWorkTimesByShift::Assign(const TModeWorkTimesByShift& other)
{
    for (int i = 0; i < 2; ++i) {
        EditableRest(i).Copy(other.getRest(i));
        EditableWork(i).Copy(other.getWork(i));
        EditableDay(i).Copy(other.getDay(i));
        EditableAfternoon(i).Copy(other.getAfternoon(i));
        EditableNight(i).Copy(other.getNight(i));
    }
}
