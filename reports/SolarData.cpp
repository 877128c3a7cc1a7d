/*
 * Runs a separate analysis with a copy of the record's calendar-day settings and hands it to the
 * caller if the interpreter still holds them afterwards.
 */
#include "reports/SolarData.h"

#include "analysis/CalculateTarvo2bScore.h"
#include "foundation/core/Exceptions.h"
#include "record/Interpretation.h"
#include "record/SpirometryRecord.h"

std::unique_ptr<TCalculateTarvo2bScore> CalculateSolarData(
    const TSpirometryRecordReadOnly& record, bool excludeReadings, IProcessUserMessage* messages)
{
    TInterpretationContainer calendarDays;
    calendarDays.Editable().Copy(record.Demographic().SolarInterpretation());
    calendarDays.Editable().SetExcludeReadings(excludeReadings);
    auto solar = std::make_unique<TCalculateTarvo2bScore>();
    solar->Interpreter().setInterpretation(calendarDays.Locked(), record);
    // Copied after the settings are in place and before Calculate, so the comparison shows what
    // changed during the calculation.
    TInterpretationContainer asked;
    asked.Editable().Copy(solar->Interpreter().InterpretationReadOnly());
    solar->Calculate(record, messages);
    if (!solar->Interpreter().InterpretationReadOnly().EqualTo(asked.Locked()))
        throw Exception(QStringLiteral("Could not solar interpret data."));
    return solar;
}
