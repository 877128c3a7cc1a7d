#pragma once

#include "session/BatchSteps.h"
#include "session/SetEventsOptions.h"

class TSpirometryRecordContainer;

// Adding the standard events (wake up, start and end work, go to bed) to
// records: the steps of a batch run over records, with the settings dialog
// before and the message after it.
class TStandardEvents
{
public:
    // The settings last used; they start at their defaults.
    TSetEventsOptions SetEventsInfo;
    // Shows "Add Standard Event Times" with SetEventsInfo; true on OK, which keeps the settings shown.
    bool VCLStartSetEventsOne(TSpirometryRecordContainer& record);
    bool VCLStartSetEventsMany();
    // An end of work before the start, or a bed time before waking, moves to the next day.
    void InitialiseSetEvents();
    // Adds the standard events to every analysed day of the record, from the
    // last day to the first, in one update bracket of the record opened and
    // closed through Proc (closed also when a step raises): wake at Wake - 2
    // minutes, bed at Bed + 2 minutes, and on work days start of work at
    // StartWork - 1 minute (or a minute after a later wake) and end of work
    // at EndWork + 1 minute, each when it is set and AddIfPresent allows.
    // Events of the kinds to delete go first. A work exposure named in the
    // settings and missing from the record is added with the palette colour
    // of its position (inside the bracket: the record's clients hear of the
    // whole run once). Always true.
    bool SetEvents(TSpirometryRecordContainer& record, const TVclProcOfObject& Proc);
    void FinaliseSetEvents() { }
    // "Finished adding events".
    void VCLEndSetEvents();
};
