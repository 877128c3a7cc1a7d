#pragma once

#include "foundation/core/Exceptions.h"
#include "record/TarvoEnumerations.h"

// The by-shift families of the analysis keep one member (a curve, a statistic,
// a list...) per kind of day: rest days, every working day, and the day,
// afternoon and night shifts. These choose the member of a shift, so that the
// choice is written once.

// Whether the shift is one of the three named working shifts.
constexpr bool IsDayAfternoonOrNight(TarvoShiftType shift)
{
    return shift == osDay || shift == osAfternoon || shift == osNight;
}

// The member of a day, afternoon or night shift; nullptr for any other shift.
template <class T> T* OfShift(TarvoShiftType shift, T& day, T& afternoon, T& night)
{
    switch (shift) {
    case osDay:
        return &day;
    case osAfternoon:
        return &afternoon;
    case osNight:
        return &night;
    default:
        return nullptr;
    }
}

// The member of a working shift: work for osGenericWork (every working day),
// otherwise as OfShift. A rest or blank day raises ERangeError.
template <class T> T& OfWorkShift(TarvoShiftType shift, T& work, T& day, T& afternoon, T& night)
{
    if (shift == osGenericWork)
        return work;
    if (T* member = OfShift(shift, day, afternoon, night))
        return *member;
    throw ERangeError();
}

// The member of a kind of day: rest for osRest, otherwise as OfWorkShift.
template <class T> T& OfKindOfDay(TarvoShiftType shift, T& rest, T& work, T& day, T& afternoon, T& night)
{
    return shift == osRest ? rest : OfWorkShift(shift, work, day, afternoon, night);
}
