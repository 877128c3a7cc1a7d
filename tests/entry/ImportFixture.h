#pragma once

#include "entry/ReadingImport.h"
#include "foundation/core/DateTime.h"
#include "record/SpirometryReading.h"
#include "record/SpirometryRecord.h"
#include "tests/support/QtPrinters.h"

#include <QStringList>

#include <memory>

// A record with a waking at 07:00 and two readings (08:00 and 20:00) of its
// own on 1 March 2024, and an import into it whose log lines are kept.
struct TImportFixture
{
    std::unique_ptr<TSpirometryRecordContainer> Record = std::make_unique<TSpirometryRecordContainer>();
    QStringList Log;
    TReadingImport Import;

    TImportFixture()
    {
        Record->Editable().AddEvent(EncodeDateTime(2024, 3, 1, 7, 0, 0, 0), oeWakeUp);
        Record->Editable().AddReading(EncodeDateTime(2024, 3, 1, 8, 0, 0, 0), {450}, {ortPEF});
        Record->Editable().AddReading(EncodeDateTime(2024, 3, 1, 20, 0, 0, 0), {430}, {ortPEF});
        Import.SetPatient(&Record->Editable());
        Import.SetLog([this](const QString& line) { Log << line; });
    }

    int Count() const { return Record->Locked().Timeline().Count(); }
    // The reading at dt; fails the test (null) when there is none.
    const TSpirometryReadingReadOnly* ReadingAt(TDateTime dt) const
    {
        const int i = Record->Locked().Timeline().IndexAtDateTime(dt);
        return i < 0 ? nullptr : &Record->Locked().Timeline().getReadingReadOnly(i);
    }
};
