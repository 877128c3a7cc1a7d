#pragma once

#include "analysis/CalculateTarvo2bScore.h"
#include "record/SpirometryRecord.h"
#include "tests/support/AnalysisRecord.h"
#include "tests/support/ReportFixtures.h"

#include <memory>

// A record with the two analyses that the daily graph and the reports are
// given: under the record's own settings (the calendar-day settings for a
// record of timeline lines) and the calendar-day analysis.
class TAnalysedRecord
{
public:
    // The six-week report fixture.
    explicit TAnalysedRecord(TReportFixture variant = TReportFixture::Standard)
    {
        FillReportFixture(record.Editable(), variant);
        Calculate();
    }
    // Timeline lines as TAnalysisRecord reads them (days from 1 March 2024),
    // analysed in calendar days, or with wakeToWake under the record's own
    // settings (wake-to-wake days).
    explicit TAnalysedRecord(const QStringList& lines, float predicted = 0, bool wakeToWake = false)
        : FromLines(true)
        , CalendarDays(!wakeToWake)
    {
        lines_.Fill(lines);
        lines_.Demographic().setPredicteds(ortPEF, predicted);
        Calculate();
    }

    const TSpirometryRecordReadOnly& Patient() const
    {
        return FromLines ? lines_.Patient() : record.Locked();
    }
    TSpirometryRecord& Editable() { return FromLines ? lines_.patient.Editable() : record.Editable(); }

    // Analyses again after a change of the record.
    void Calculate()
    {
        analysis = std::make_unique<TCalculateTarvo2bScore>();
        analysis->Interpreter().setInterpretation(CalendarDays ? Patient().Demographic().SolarInterpretation()
                                                               : Patient().Demographic().Interpretation(),
            Patient());
        analysis->Calculate(Patient(), nullptr);
        solar = std::make_unique<TCalculateTarvo2bScore>();
        solar->Interpreter().setInterpretation(Patient().Demographic().SolarInterpretation(), Patient());
        solar->Calculate(Patient(), nullptr);
    }

    TSpirometryRecordContainer record;
    TAnalysisRecord lines_;
    bool FromLines = false;
    bool CalendarDays = false;
    std::unique_ptr<TCalculateTarvo2bScore> analysis;
    std::unique_ptr<TCalculateTarvo2bScore> solar;
};
