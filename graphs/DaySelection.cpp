/*
 * Turns clicks into a set of selected days, kept as one flag per day with an anchor and the end of
 * the last Shift extension. Reset has to size the flags first, as days outside them are ignored.
 */
#include "graphs/DaySelection.h"

#include <algorithm>

void TDaySelection::Reset(int count)
{
    FSelected.assign(size_t(std::max(count, 0)), false);
    FLastDaySelected = 0;
    FLastShiftSelected = -1;
}

void TDaySelection::Click(int day, Qt::KeyboardModifiers keys)
{
    const bool shift = keys.testFlag(Qt::ShiftModifier);
    const bool ctrl = keys.testFlag(Qt::ControlModifier);
    if (shift && ctrl)
        return;
    if (shift)
        Extend(day);
    else if (ctrl)
        Toggle(day);
    else
        SelectAlone(day);
}

void TDaySelection::SelectAlone(int day)
{
    if (!Valid(day))
        return;
    std::fill(FSelected.begin(), FSelected.end(), false);
    FSelected[size_t(day)] = true;
    FLastDaySelected = day;
    FLastShiftSelected = -1;
}

void TDaySelection::Extend(int day)
{
    if (!Valid(day) || day == FLastDaySelected)
        return;
    const auto set = [this](int a, int b, bool value) {
        for (int i = std::min(a, b); i <= std::max(a, b); ++i)
            if (Valid(i))
                FSelected[size_t(i)] = value;
    };
    // The old extension is cleared before the new one is set, so the overlap stays selected: with
    // anchor 3, Shift to 7 and then to 5 clears 5 to 7 and sets 3 to 5.
    if (FLastShiftSelected != -1)
        set(FLastShiftSelected, day, false);
    set(FLastDaySelected, day, true);
    FLastShiftSelected = day;
}

void TDaySelection::Toggle(int day)
{
    if (!Valid(day))
        return;
    const bool selected = !FSelected[size_t(day)];
    FSelected[size_t(day)] = selected;
    if (selected)
        FLastDaySelected = day;
    // Ends the extension, so the next Shift click clears nothing.
    FLastShiftSelected = -1;
}

bool TDaySelection::Selected(int day) const
{
    return Valid(day) && FSelected[size_t(day)];
}

bool TDaySelection::Any() const
{
    return std::find(FSelected.begin(), FSelected.end(), true) != FSelected.end();
}

std::vector<std::pair<int, int>> TDaySelection::Runs() const
{
    std::vector<std::pair<int, int>> runs;
    for (int day = 0; day < Count(); ++day) {
        if (!FSelected[size_t(day)])
            continue;
        const int first = day;
        // Moves the outer loop's day to the end of the run: selected days 1, 2 and 4 give (1, 2)
        // and (4, 4).
        while (day + 1 < Count() && FSelected[size_t(day + 1)])
            ++day;
        runs.emplace_back(first, day);
    }
    return runs;
}
