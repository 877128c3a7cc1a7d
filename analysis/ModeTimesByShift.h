#pragma once

#include "foundation/core/IntegerMaxMinModeTotal.h"
#include "foundation/core/TObject.h"

#include <array>
#include <memory>

// Per kind of day (rest, all working, day, afternoon and night shift) the
// distribution of two whole hours (0 .. 24): index 0 the start (start of work
// or waking), index 1 the end (end of work or going to bed). An index outside
// 0 .. 1 raises ERangeError.
class TModeWorkTimesByShift : public TObject
{
public:
    TModeWorkTimesByShift();

    const TIntegerMaxMinModeTotalReadOnly& getRest(int i) const { return *At(FRest, i).Locked(); }
    const TIntegerMaxMinModeTotalReadOnly& getWork(int i) const { return *At(FWork, i).Locked(); }
    const TIntegerMaxMinModeTotalReadOnly& getDay(int i) const { return *At(FDay, i).Locked(); }
    const TIntegerMaxMinModeTotalReadOnly& getAfternoon(int i) const { return *At(FAfternoon, i).Locked(); }
    const TIntegerMaxMinModeTotalReadOnly& getNight(int i) const { return *At(FNight, i).Locked(); }

    TIntegerMaxMinModeTotal& EditableRest(int i) const { return *At(FRest, i).Editable(); }
    TIntegerMaxMinModeTotal& EditableWork(int i) const { return *At(FWork, i).Editable(); }
    TIntegerMaxMinModeTotal& EditableDay(int i) const { return *At(FDay, i).Editable(); }
    TIntegerMaxMinModeTotal& EditableAfternoon(int i) const { return *At(FAfternoon, i).Editable(); }
    TIntegerMaxMinModeTotal& EditableNight(int i) const { return *At(FNight, i).Editable(); }

    void InitialiseAll();
    void FinaliseAll();
    void Assign(const TModeWorkTimesByShift& other);

private:
    using TPair = std::array<std::unique_ptr<TIntegerMaxMinModeTotalContainer>, 2>;
    static const TIntegerMaxMinModeTotalContainer& At(const TPair& pair, int i);
    std::array<TPair*, 5> All() { return {&FRest, &FWork, &FDay, &FAfternoon, &FNight}; }

    TPair FRest;
    TPair FWork;
    TPair FDay;
    TPair FAfternoon;
    TPair FNight;
};

// The same layout for waking (index 0) and going to bed (index 1).
class TModeWakingTimesByShift : public TModeWorkTimesByShift
{ };
