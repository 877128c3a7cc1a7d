#pragma once

#include "analysis/Complexes.h"
#include "analysis/Periods.h"

#include <memory>
#include <vector>

// One analysed day: its working flag and (min, mean, max) PEF; no readings
// when mean is 0.
struct TDaySpec
{
    T3S working;
    Extended min = 0, mean = 0, max = 0;
};

inline constexpr T3S R = tsNo;
inline constexpr T3S W = tsYes;
inline constexpr T3S B = tsNotSure;

// Days from 3 March 2025, one calendar day each, run through a period list
// and a complex list.
class TPeriodsFixture
{
public:
    explicit TPeriodsFixture(const std::vector<TDaySpec>& plan)
    {
        for (size_t i = 0; i < plan.size(); ++i) {
            auto day = std::make_unique<TPseudoDayContainer>();
            day->Editable().SetStartDT(45719 + static_cast<int>(i));
            day->Editable().SetEndDT(45719 + static_cast<int>(i) + 1 - 1.0 / 86400000);
            days.Editable().Add(std::move(day));
        }
        TPeriodList& list = *periods.Editable();
        list.Initialise(days.Locked());
        for (size_t i = 0; i < plan.size(); ++i) {
            TExtendedMaxMinMeanTotalSDContainer pef;
            if (plan[i].mean != 0) {
                // Three readings with the given minimum, mean and maximum.
                pef.Editable()->Update(plan[i].min);
                pef.Editable()->Update(3 * plan[i].mean - plan[i].min - plan[i].max);
                pef.Editable()->Update(plan[i].max);
            }
            pef.Editable()->Finalise();
            list.Update(*pef.Locked(), static_cast<int32_t>(i), plan[i].working);
        }
        list.Finalise();
        complexes.Editable()->Finalise(*periods.Locked());
    }

    const TPeriodListReadOnly& Periods() const { return *periods.Locked(); }
    const TComplexListReadOnly& Complexes() const { return *complexes.Locked(); }

    TPseudoDayListContainer days;
    TPeriodListContainer periods;
    TComplexListContainer complexes;
};
