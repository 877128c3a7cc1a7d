#pragma once

#include <memory>

class IProcessUserMessage;
class TCalculateTarvo2bScore;
class TSpirometryRecordReadOnly;

// The calendar-day analysis that the daily graph and the patient report mark
// suspect patterns from: the record's calendar-day settings with the caller's
// choice of excluding marked readings. Raises a plain Exception "Could not
// solar interpret data." when the interpreter did not keep those settings
// through the calculation. The record is never changed, and nothing the
// caller holds is touched when it raises.
std::unique_ptr<TCalculateTarvo2bScore> CalculateSolarData(
    const TSpirometryRecordReadOnly& record, bool excludeReadings, IProcessUserMessage* messages);
