/*
 * Finds the next wake-up by scanning forward from i + 1.
 */
#include "analysis/EventData.h"

int TEventDataList::NextWakeEvent(int i) const
{
    for (int j = i + 1; j < Count(); ++j)
        if (getByIndex(j)->EventType == oeWakeUp)
            return j;
    return -1;
}
