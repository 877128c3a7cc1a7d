#pragma once

#include "foundation/core/DateTime.h"

#include <QString>

#include <array>

// How the bulk operation that adds standard events picks the work days.
enum TWorkDayMethod : uint8_t {
    wdmDaysOfWeek, // the ticked days of the week
    wdmConsecutive // a pattern of consecutive work days, then consecutive rest days
};

// When the bulk operation adds an event to a day.
enum TAddEventsWhen : uint8_t {
    aewAlways,
    aewWhenNoMatchingEvent, // only when the day has no event of that kind yet
    aewWhenNoEvents // only when the day has no events at all
};

// The settings of adding standard events (wake up, start work, end work, go
// to bed) to records. Times are fractions of a day; WorkDays starts on Monday.
struct TSetEventsOptions
{
    TDateTime Wake = EncodeTime(8, 0, 0, 0);
    TDateTime StartWork = EncodeTime(9, 0, 0, 0);
    TDateTime EndWork = EncodeTime(17, 0, 0, 0);
    TDateTime Bed = EncodeTime(22, 0, 0, 0);
    bool StartWorkAfterWake = false;
    bool SetWake = false;
    bool SetStartWork = false;
    bool SetEndWork = false;
    bool SetBed = false;
    bool DeleteWake = false;
    bool DeleteStartWork = false;
    bool DeleteEndWork = false;
    bool DeleteBed = false;
    std::array<bool, 7> WorkDays{true, true, true, true, true, false, false};
    int ConsecutiveWorkDays = 0;
    int ConsecutiveRestDays = 0;
    TWorkDayMethod WorkDayMethod = wdmDaysOfWeek;
    QString WorkExposure;
    TAddEventsWhen AddIfPresent = aewAlways;

    bool operator==(const TSetEventsOptions&) const = default;
};
