#pragma once

#include "analysis/PeriodShapingSteps.h"
#include "analysis/ReadingSteps.h"
#include "foundation/core/TObject.h"
#include "record/Demographic.h"
#include "record/Interpretation.h"
#include "record/SpirometryList.h"
#include "record/SpirometryRecord.h"
#include "record/TarvoComment.h"

#include <QString>

#include <memory>

class IProcessUserMessage;

// The forms of the readings a record's meter can deliver.
enum laLinearTypes : uint8_t { laNonLinear, laLinear };
template <> inline constexpr int EnumCount<laLinearTypes> = 2;
using slaLineartypes = TEnumSet<laLinearTypes>;

// The greatest distance, in days, between the dates of a record's first and
// last items that the analysis accepts: 100 years. Beyond it a mistyped year
// would have the analysis build one day for every date in between.
constexpr int MaxRecordSpanDays = 36525;

// Turns one patient record into the list of analysed days every calculation
// uses. It keeps its own copy of the analysis settings, adjusts it to what the
// record can support, cuts the timeline into calendar days and passes them
// through a fixed chain of nineteen steps. A step that fails is reported in
// ErrorMessage and switched off in the interpreter's settings; the caller
// compares those settings with what it asked for. The analysis never changes
// the record.
class TInterpreter : public TObject
{
public:
    TInterpreter();
    ~TInterpreter() override;

    const TInterpretationReadOnly& InterpretationReadOnly() const { return FInterpretation->Locked(); }
    TInterpretation& Interpretation() const { return FInterpretation->Editable(); }
    // The result of the last Interpret; null before the first.
    const TPseudoDayListReadOnly* PseudoDays() const;
    // The messages of the steps that failed in the last Interpret, each
    // followed by CR LF; empty when none failed.
    const QString& ErrorMessage() const { return FErrorMessage; }
    // The wake-to-wake day interpreter of the last Interpret, with its
    // explanations and waking-reading flags; null before the Day step first ran.
    const TKorvoInterpretation* DayInterpreter() const { return IDay->Interpreter(); }

    // Copies i, then switches off what the record cannot support: with its
    // events out of order Day, ExcludeRanges, ExcludeReadings, TFT,
    // CurbLongRest and WakeBed; and a linearity its meter cannot deliver.
    void setInterpretation(const TInterpretationReadOnly& i, const TSpirometryRecordReadOnly& p);
    // Which forms of the readings the record's meter can deliver for the
    // reading type of the settings.
    slaLineartypes LinearTypesAvailable(const TSpirometryRecordReadOnly& p) const;
    // Rebuilds PseudoDays from p under the settings in force. An error while
    // cutting the calendar days reaches the caller; step failures do not.
    // A record whose first and last items lie more than MaxRecordSpanDays
    // apart raises EInterpretationError "The record spans from dd/mm/yyyy to
    // dd/mm/yyyy (N days); check the dates of its first and last items.",
    // N counting both end dates, before anything is built.
    void Interpret(const TSpirometryRecordReadOnly& p, IProcessUserMessage* messages);

private:
    void BuildCalendarDays(const TSpirometryRecordReadOnly& p);
    // Runs the steps on the calendar days; returns the step whose own list
    // the chain's output refers to, null when every step passed its input
    // through (the output is then the calendar days).
    TPartialInterpretation* RunChain(const TSpirometryRecordReadOnly& p, IProcessUserMessage* messages);

    std::unique_ptr<TInterpretationContainer> FInterpretation;
    std::unique_ptr<TLineariseInterpretation> ILinear;
    std::unique_ptr<TDayInterpretation> IDay;
    std::unique_ptr<T252Interpretation> ITFT;
    std::unique_ptr<TCurbLongRestInterpretation> ICurbLongRest;
    std::unique_ptr<TCurbLongWorkInterpretation> ICurbLongWork;
    std::unique_ptr<TCurbLongDayShiftsInterpretation> ICurbLongDayShifts;
    std::unique_ptr<TCurbLongAfternoonShiftsInterpretation> ICurbLongAfternoonShifts;
    std::unique_ptr<TCurbLongNightShiftsInterpretation> ICurbLongNightShifts;
    std::unique_ptr<TLeftCurbLongRestInterpretation> ILeftCurbLongRest;
    std::unique_ptr<TLeftCurbLongWorkInterpretation> ILeftCurbLongWork;
    std::unique_ptr<TCurbWorkDaysInterpretation> ICurbWorkDays;
    std::unique_ptr<TCurbRestDaysInterpretation> ICurbRestDays;
    std::unique_ptr<TCurbReadingsInterpretation> ICurbReadings;
    std::unique_ptr<TCurbReadingsRandomlyInterpretation> ICurbReadingsRandomly;
    std::unique_ptr<TLeftTrimLongOffInterpretation> ILeftTrimLongOffInterpretation;
    std::unique_ptr<TWakeBedInterpretation> IWakeBed;
    std::unique_ptr<TExcludeDaysWithFewReadingsInterpretation> IExcludeDaysWithFewReadings;
    std::unique_ptr<TMustHaveMeasuresInterpretation> IMustHaveMeasures;
    std::unique_ptr<TRandomErrorAbsoluteInterpretation> IRandomErrorAbsoluteInterpretation;
    std::unique_ptr<TPseudoDayListContainer> FInitialPseudoDayList;
    std::unique_ptr<TPseudoDayListContainer> FPseudoDaysOut;
    QString FErrorMessage;
};
