#pragma once

#include "BenchSupport.h"

#include "foundation/core/UpdateBracket.h"
#include "record/SpirometryRecord.h"

#include <memory>

// What the window benchmarks share: the six-month record of PEF readings and
// events in a container. Their offscreen application is their main's
// (BenchApplicationMain.cpp).

// The six-month plan with a PEF of 400 to 449 at every reading.
inline std::unique_ptr<TSpirometryRecordContainer> SixMonthPefRecord()
{
    auto container = std::make_unique<TSpirometryRecordContainer>();
    TSpirometryRecord& record = container->Editable();
    TUpdateBracket<TSpirometryRecord> bracket(record);
    ForEachSixMonthItem([&](TDateTime dt, TarvoEventType kind, int day) {
        if (kind == oeReading)
            record.AddReading(dt, {float(400 + day % 50)}, {ortPEF});
        else
            record.AddEvent(dt, kind);
    });
    return container;
}
