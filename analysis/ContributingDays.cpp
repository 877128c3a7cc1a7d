#include "analysis/ContributingDays.h"

std::unique_ptr<TIntegerListContainer> NewContributingDayList()
{
    // AddContributingDay keeps the days apart, so the list need not look for
    // a duplicate on every addition.
    auto list = std::make_unique<TIntegerListContainer>();
    list->Editable().SetDuplicateExceptions(false);
    return list;
}

void AddContributingDay(TIntegerList& days, int32_t day)
{
    int high = days.Count();
    if (high > 0) {
        const int32_t last = days.getInteger(high - 1);
        if (last == day)
            return;
        if (last < day) {
            days.Add(day);
            return;
        }
    }
    // An earlier day: its place in the ascending order.
    int low = 0;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (days.getInteger(middle) < day)
            low = middle + 1;
        else
            high = middle;
    }
    if (low < days.Count() && days.getInteger(low) == day)
        return;
    days.Insert(low, day);
}
