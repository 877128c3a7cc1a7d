#pragma once

#include "foundation/core/UpdateBracket.h"
#include "record/SpirometryRecord.h"

#include <memory>

// The record the paper data sheet's tests print.
namespace DataSheetPrintFixture {

inline TDateTime March(int day, int hour, int minute)
{
    return EncodeDateTime(2024, 3, day, hour, minute, 0, 0);
}

// Three weeks, Monday 4 March to Sunday 24 March 2024; the record starts on
// Wednesday 6 March and ends on Friday 22 March.
inline std::unique_ptr<TSpirometryRecordContainer> ThreeWeeks()
{
    auto record = std::make_unique<TSpirometryRecordContainer>();
    TSpirometryRecord& editable = record->Editable();
    const TUpdateBracket<TSpirometryRecord> batch(editable);
    editable.Demographic().SetID(QStringLiteral("H42"));
    editable.Demographic().SetFirstName(QStringLiteral("Ann"));
    editable.Demographic().SetFamilyName(QStringLiteral("Okafor"));
    editable.AddEvent(March(6, 7, 0), oeWakeUp);
    editable.AddEvent(March(6, 7, 10), oeStartWork);
    editable.AddReading(March(6, 8, 5), {400}, {ortPEF});
    editable.AddReading(March(6, 8, 20), {410}, {ortPEF});
    // Tuesday 00:10 belongs to Monday's 12 am row.
    editable.AddReading(March(12, 0, 10), {390}, {ortPEF});
    // 12.5 rounds to 12, 13.5 to 14.
    editable.AddReading(March(14, 12, 30), {420}, {ortPEF});
    editable.AddReading(March(14, 13, 30), {430}, {ortPEF});
    // Monday 00:10 of the third week goes to the second week's Sunday.
    editable.AddReading(March(18, 0, 10), {380}, {ortPEF});
    editable.AddEvent(March(22, 23, 40), oeGoToBed);
    return record;
}

} // namespace DataSheetPrintFixture
