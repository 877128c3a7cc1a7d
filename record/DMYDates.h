#pragma once

#include "foundation/core/DateTime.h"

#include <QString>

// Day-first dates as the record's messages and lists show them, whatever the
// user's regional format: "dd/mm/yyyy" and "dd/mm/yyyy hh:nn:ss".
QString DateToDMYString(TDateTime value);
QString DateTimeToDMYString(TDateTime value);
// The span of two dates: "dd/mm/yyyy - dd/mm/yyyy".
QString DMYSpanString(TDateTime start, TDateTime end);
