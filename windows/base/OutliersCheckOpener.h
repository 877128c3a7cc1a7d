#pragma once

#include "foundation/core/ScopedHook.h"

#include <functional>

class TCalculateTarvo2bScore;
class TSpirometryRecord;

// How a report window opens "Outlying readings", a data-entry dialog, without
// including the data-entry windows: the application puts the opener in place
// at start-up. Without one nothing opens, the record is left alone and the
// log says why.

// Shows the statement that every outlying reading of the analysis has been
// checked, for the record the analysis was made from.
using TOutliersCheckOpener =
    std::function<void(const TCalculateTarvo2bScore& analysis, TSpirometryRecord& record)>;

// Through the opener in place.
void OpenOutliersCheck(const TCalculateTarvo2bScore& analysis, TSpirometryRecord& record);

// Puts an opener in place (an empty one removes it); answers the one it replaces.
TOutliersCheckOpener RegisterOutliersCheckOpener(TOutliersCheckOpener opener);

using TScopedOutliersCheckOpener = TScopedHook<TOutliersCheckOpener, RegisterOutliersCheckOpener>;
