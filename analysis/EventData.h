#pragma once

#include "foundation/core/DateTime.h"
#include "foundation/core/TObject.h"
#include "foundation/core/VaskTypes.h"
#include "foundation/core/VerySimpleList.h"
#include "record/TarvoEnumerations.h"

// The working record the wake-to-wake day interpreter keeps of one event
// (wake up, start work, end work, go to bed or discontinuity). Only wake-ups
// use the waking fields; the other kinds keep their initial values.
class TEventData : public TObject
{
public:
    TarvoEventType EventType = oeNothing;
    // Position of the event's item in the interpreter's own timeline.
    int RecordsIndex = 0;
    TDateTime DT = 0;
    // Reading items between the previous event and this one.
    int ReadingsSinceLastEvent = 0;
    bool WakingReadingExists = false;
    bool WakingReadingCreated = false;
    // -1 when there is none.
    float WakingReading = 0;
    // The nearest genuine waking reading after a rest day; -1 when there is
    // none or none is needed.
    float RestWakingReading = 0;
    bool WakingReadingAtWork = false;
    // The day this wake-up begins is a work day (tsYes), a rest day (tsNo) or unknown.
    T3S WakingForWork = tsNotSure;
    // WakingForWork of the previous wake-up (tsNotSure for the first).
    T3S WakingFromWork = tsNotSure;
    // Position of the waking reading's item in the interpreter's timeline; -1 when none.
    int WakingReadingIndex = -1;
};

// Owns its records, in timeline order.
class TEventDataList : public TVerySimpleListOf<TEventData>
{
public:
    // The position of the first wake-up after i; -1 when there is none or i
    // is the last position.
    int NextWakeEvent(int i) const;
};
