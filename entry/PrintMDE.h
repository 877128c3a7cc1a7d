#pragma once

#include "foundation/core/DateTime.h"
#include "foundation/core/ScopedHook.h"

#include <functional>

class TPagePrinter;
class TSpirometryRecordReadOnly;

// The record as the weekly paper "Data Sheet": a page a week, Monday to Sunday,
// rows for the start and end of work, jobs done and treatment for the patient
// to fill in, and the readings' values and the event codes in their hour rows
// (entry/DataSheetPrintPlan.h). The footer carries today's date, the page
// number and the record's description.
class TPrintMDE
{
public:
    // Draws every page between BeginDoc and EndDoc of the printer; EndDoc runs
    // also when drawing raises, and the error goes on to the caller.
    void PrintToPagePrinter(
        const TSpirometryRecordReadOnly& record, TPagePrinter& printer, TDateTime today) const;
};

// The date the printed data sheet's footer carries: today, unless a source
// is in place (tests fix it).
using TPrintDateSource = std::function<TDateTime()>;
TDateTime DataSheetPrintDate();
// Replaces the source (an empty one restores today); returns the previous one.
TPrintDateSource SetDataSheetPrintDateSource(TPrintDateSource source);
using TScopedDataSheetPrintDate = TScopedHook<TPrintDateSource, SetDataSheetPrintDateSource>;
