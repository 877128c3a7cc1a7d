#pragma once

#include "analysis/AverageDayOfPeriod.h"
#include "analysis/AveragePefByHourByShift.h"
#include "analysis/Complexes.h"
#include "analysis/DVTypes.h"
#include "analysis/NumberFrequencies.h"
#include "analysis/Periods.h"
#include "foundation/core/ExtendedMaxMinMeanTotalSD.h"
#include "foundation/core/TextFile.h"

#include <span>

// The research dumps of one analysis: comma-separated lines written into a
// file the caller opened, reals in the 23-character exponent form, whole
// numbers in plain decimal, every line ended with CR LF. A failed write
// raises EInOutError.

// Per analysed day: its index, then directly its minimum, "," mean and ","
// maximum PEF.
void DumpDayMinMeanMax(TextFile& F, std::span<const TExtendedMaxMinMeanTotalSDReadOnly* const> days);
// Per period: minimum, mean and maximum of its daily minima, means and maxima.
void DumpPeriodMinMeanMax(TextFile& F, const TPeriodListReadOnly& periods);
// Each complex's own dump followed by an empty line.
void DumpScoreData(TextFile& F, const TComplexListReadOnly& complexes);
// Per analysed day: its diurnal variation as percent of predicted, "," and
// as percent of the record's mean.
void DumpDiurnalVariations(TextFile& F, std::span<const TDVTypes> days);
// For the rest, work, day, afternoon and night curves: the minimum, mode and
// maximum of the first and of the second modal work time, then the twelve
// bin means each followed by a comma.
void DumpHourlyPEFs(TextFile& F, const TAveragePefByHourByShiftReadOnly& curves);
// For rest, work, day, afternoon and night periods, per n-th day: the days
// counted, mean PEF and mean diurnal variation as percent of predicted and
// of the record's mean.
void DumpPEFsByDayOfPeriod(TextFile& F, const TAverageDayOfPeriodByShift& days);
// The ten tens-digit shares, then the ten ones-digit shares, one a line.
void DumpNumberPreference(TextFile& F, const TNumberFrequencies& frequencies);
