#pragma once

#include "foundation/core/IntegerMaxMinModeTotal.h"
#include "foundation/core/TObject.h"

#include <array>

// Distributions of whole hours (0 .. 24) per kind of day: rest, all work,
// day, afternoon and night shift. Index 0 holds the starts (start of work,
// or waking), index 1 the ends (end of work, or going to bed). The hourly
// curves fill them.

class TModeWorkTimesByShift : public TObject
{
public:
    TModeWorkTimesByShift();

    // i is 0 or 1; anything else raises ERangeError.
    const TIntegerMaxMinModeTotalReadOnly& getRest(int i) const { return *Slot(FRest, i).Locked(); }
    const TIntegerMaxMinModeTotalReadOnly& getWork(int i) const { return *Slot(FWork, i).Locked(); }
    const TIntegerMaxMinModeTotalReadOnly& getDay(int i) const { return *Slot(FDay, i).Locked(); }
    const TIntegerMaxMinModeTotalReadOnly& getAfternoon(int i) const { return *Slot(FAfternoon, i).Locked(); }
    const TIntegerMaxMinModeTotalReadOnly& getNight(int i) const { return *Slot(FNight, i).Locked(); }

    TIntegerMaxMinModeTotal& getEditableRest(int i) const { return *Slot(FRest, i).Editable(); }
    TIntegerMaxMinModeTotal& getEditableWork(int i) const { return *Slot(FWork, i).Editable(); }
    TIntegerMaxMinModeTotal& getEditableDay(int i) const { return *Slot(FDay, i).Editable(); }
    TIntegerMaxMinModeTotal& getEditableAfternoon(int i) const { return *Slot(FAfternoon, i).Editable(); }
    TIntegerMaxMinModeTotal& getEditableNight(int i) const { return *Slot(FNight, i).Editable(); }

    void InitialiseAll();
    void FinaliseAll();
    void Assign(const TModeWorkTimesByShift& other);

private:
    using TPair = std::array<TIntegerMaxMinModeTotalContainer, 2>;
    static const TIntegerMaxMinModeTotalContainer& Slot(const TPair& pair, int i);
    std::array<TPair*, 5> All();

    TPair FRest;
    TPair FWork;
    TPair FDay;
    TPair FAfternoon;
    TPair FNight;
};

// The same layout for waking (index 0) and going to bed (index 1).
class TModeWakingTimesByShift : public TModeWorkTimesByShift
{ };
