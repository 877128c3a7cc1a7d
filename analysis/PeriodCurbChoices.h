#pragma once

#include <vector>

// Which days the period-shaping steps remove, given for each day in list
// order whether it is of the kind the step looks at (a rest day, a working
// day, a day shift...). "Consecutive" means adjacent in the list; a day of
// another kind ends a run. The results are day positions, ascending.

// Every run keeps its first limit days and loses the rest (a limit of 0 or
// less loses every matching day).
std::vector<int> DaysBeyondRunLimit(const std::vector<bool>& matches, int limit);

// Every run keeps its last limit days and loses the days at its start.
std::vector<int> DaysBeyondRunLimitFromEnd(const std::vector<bool>& matches, int limit);

// The matching days after the first limit of them in the whole list.
std::vector<int> DaysBeyondTotalLimit(const std::vector<bool>& matches, int limit);

// Every run of at least longOffLength rest days loses its first
// min(run, trimAt) days; trimAt 0 removes nothing.
std::vector<int> DaysTrimmedFromLongOffs(const std::vector<bool>& isRest, int longOffLength, int trimAt);
