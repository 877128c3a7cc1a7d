#pragma once

#include "foundation/core/DateTime.h"
#include "foundation/core/UpdateBracket.h"
#include "record/SpirometryRecord.h"

#include <memory>

// The generated record of the analysis and record-file benchmarks: from
// Monday 1 January 2024, five day-shift work days and two rest days a week,
// each day a waking, six readings of PEF and FEV1 and going to bed, work days
// also the start and end of work. 220 days make about 2,100 items.

constexpr int WorkAndRestLongRecordDays = 220;

inline std::unique_ptr<TSpirometryRecordContainer> WorkAndRestRecord(int days)
{
    struct TItemLine
    {
        TarvoEventType kind;
        int hour;
        int minute;
        bool workOnly;
    };
    static constexpr TItemLine DayLines[] = {{oeWakeUp, 6, 30, false}, {oeReading, 7, 0, false},
        {oeStartWork, 8, 0, true}, {oeReading, 10, 0, false}, {oeReading, 13, 0, false},
        {oeEndWork, 16, 30, true}, {oeReading, 16, 45, false}, {oeReading, 19, 0, false},
        {oeReading, 22, 0, false}, {oeGoToBed, 22, 30, false}};
    const TDateTime firstDay = EncodeDate(2024, 1, 1);

    auto container = std::make_unique<TSpirometryRecordContainer>();
    TSpirometryRecord& record = container->Editable();
    TUpdateBracket<TSpirometryRecord> bracket(record);
    for (int day = 0; day < days; ++day) {
        const bool work = day % 7 < 5;
        int reading = 0;
        for (const TItemLine& line : DayLines) {
            if (line.workOnly && !work)
                continue;
            const TDateTime dt = firstDay + day + EncodeTime(line.hour, line.minute, 0, 0);
            if (line.kind == oeReading) {
                const float pef = float(480 - (work ? 10 * (day % 7) : 0) + 10 * (reading++ % 3));
                record.AddReading(dt, {pef, pef / 100}, {ortPEF, ortFEV1});
            } else {
                record.AddEvent(dt, line.kind);
            }
        }
    }
    return container;
}
