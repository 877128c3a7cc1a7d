#pragma once

#include <Qt>

#include <utility>
#include <vector>

// The days selected on a daily graph by clicks: a click selects a day alone
// and makes it the anchor; Shift extends from the anchor to the day (taking
// back the previous Shift extension first); Ctrl toggles a day (a day newly
// selected becomes the anchor); Shift and Ctrl together do nothing. Day
// indexes outside the days do nothing.
class TDaySelection
{
public:
    // Nothing selected among count days; the anchor is day 0 and there is
    // no Shift extension.
    void Reset(int count);

    // The click on a day with the keys held.
    void Click(int day, Qt::KeyboardModifiers keys);
    void SelectAlone(int day);
    // Nothing on the anchor day.
    void Extend(int day);
    void Toggle(int day);

    int Count() const { return int(FSelected.size()); }
    bool Selected(int day) const;
    bool Any() const;
    int LastDaySelected() const { return FLastDaySelected; }
    // The day the last Shift extension reached; -1 when none.
    int LastShiftSelected() const { return FLastShiftSelected; }
    // Each maximal run of selected days, first and last day, in day order.
    std::vector<std::pair<int, int>> Runs() const;

private:
    bool Valid(int day) const { return day >= 0 && day < Count(); }

    std::vector<bool> FSelected;
    int FLastDaySelected = 0;
    int FLastShiftSelected = -1;
};
