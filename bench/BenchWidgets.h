#pragma once

#include "BenchSupport.h"

#include "foundation/core/UpdateBracket.h"
#include "record/SpirometryRecord.h"

#include <QApplication>

#include <memory>

// What the window benchmarks share: an offscreen application for their
// widgets, and the six-month record of PEF readings and events in a container.

// Makes the application once; later calls do nothing.
inline void EnsureBenchApplication()
{
    static int argc = 1;
    static char name[] = "tarvo_bench";
    static char* argv[] = {name, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(argc, argv);
}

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
