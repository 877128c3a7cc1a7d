#pragma once

#include "analysis/AverageDayOfPeriod.h"
#include "analysis/AverageEverythingByDay.h"
#include "analysis/AveragePefByHourByShift.h"
#include "analysis/AveragePefByHourFromWaking.h"
#include "analysis/ComplexScores.h"
#include "analysis/Complexes.h"
#include "analysis/DVTypes.h"
#include "analysis/ExtremeReadings.h"
#include "analysis/Interpreter.h"
#include "analysis/NumberFrequencies.h"
#include "analysis/Periods.h"
#include "analysis/PseudoDay.h"
#include "analysis/Quality.h"
#include "analysis/ShiftData.h"
#include "analysis/SuspectPatterns.h"
#include "foundation/core/TextFile.h"
#include "foundation/core/UserMessageProcessor.h"
#include "foundation/core/XYAnalysis.h"
#include "record/CustomTimeline.h"
#include "record/SpirometryRecord.h"

#include <memory>

// The work shift whose curves and grades the reports show, with references
// into the analysis' results.
class TCalculateWorkShiftToReport : public TObject
{
public:
    TarvoShiftType ShiftType() const { return FShiftType; }
    const TAverageWorkPefByHourReadOnly* AverageHour() const { return FAverageHour; }
    const TAreaDifferences* AreaDifferences() const { return FAreaDifferences; }
    const TAreaDifferences* AreaDifferencesFromWake() const { return FAreaDifferencesFromWake; }
    const TTimepointQuality* TimepointQuality() const { return FTimepointQuality; }
    const TABCQuality* ABCQuality() const { return FABCQuality; }

    void Calculate(const TAveragePefByHourByShiftReadOnly& hours,
        const TAveragePefByHourFromWakingByShiftReadOnly& fromWake, const TTarvoQuality& quality,
        const TShiftData& shiftData);

private:
    TarvoShiftType FShiftType = osDay;
    const TAverageWorkPefByHourReadOnly* FAverageHour = nullptr;
    const TAreaDifferences* FAreaDifferences = nullptr;
    const TAreaDifferences* FAreaDifferencesFromWake = nullptr;
    const TTimepointQuality* FTimepointQuality = nullptr;
    const TABCQuality* FABCQuality = nullptr;
};

// The analysis of one record: interprets it, passes once over the analysed
// days feeding every result in a fixed order and finishes them in a fixed
// order. Each calculation starts from empty results, so calculating again
// gives the figures of a fresh object; the results refer to the
// interpreter's days and are valid while the object lives. The record is
// never changed.
class TCalculateTarvo2bScore : public TVaskSimpleContainerListObjectReadOnly
{
public:
    TCalculateTarvo2bScore();
    ~TCalculateTarvo2bScore() override;

    TInterpreter& Interpreter() { return *FInterpreter; }
    const TInterpreter& Interpreter() const { return *FInterpreter; }

    // Interprets the record, then analyses the interpreter's days with the
    // record's custom timelines. An exception of the interpreter outside its
    // steps reaches the caller.
    void Calculate(const TSpirometryRecordReadOnly& p, IProcessUserMessage* messages);
    // Analyses the given days without interpreting. Any exception of the
    // analysis is reported once as "Unexpected Calculation Error"; DataValid
    // tells whether the pass over the days completed.
    void Calculate(const TPseudoDayListReadOnly& days, const TCustomTimelineListReadOnly* customTimelines,
        IProcessUserMessage* messages);

    const TPseudoDayListReadOnly& PseudoDays() const { return FPseudoDayList.Locked(); }
    bool DataValid() const { return FDataValid; }
    int DayCount() const { return FAverageDay.Count(); }
    const TXYAnalysisReadOnly& XYAnalysis() const { return *FXYAnalysis.Locked(); }
    const TTarvoQuality& Quality() const { return FQuality; }
    const TTarvoSuspectPatternAnalysis& SuspectPatterns() const { return FSuspectPatterns; }
    const TTarvoExtremeReadings& ExtremeValues() const { return FExtremeValues; }
    const TNumberFrequencies& NumberFrequencies() const { return FNumberFrequencies; }
    const TAverageDayOfPeriodByShift& AverageDayOfPeriod() const { return FAverageDayOfPeriod; }
    const TAveragePefByHourByShiftReadOnly& AverageHour() const { return *FAverageHour.Locked(); }
    const TAveragePefByHourByShiftReadOnly& AverageHourNoWakeReadings() const
    {
        return *FAverageHourNoWakeReadings.Locked();
    }
    const TAveragePefByHourFromWakingByShiftReadOnly& AverageHourFromWake() const
    {
        return *FAverageHourFromWake.Locked();
    }
    const TAverageEverythingByDayListReadOnly& AverageDay() const { return *FAverageDay.Locked(); }
    const TShiftData& AverageShift() const { return FAverageShift; }
    const TPeriodListReadOnly& Periods() const { return *FPeriods.Locked(); }
    const TComplexListReadOnly& Complexes() const { return *FComplexes.Locked(); }
    const TCalculateWorkShiftToReport& WorkShiftToReport() const { return FWorkShiftToReport; }
    float NarelPredicted() const { return FNarel.Predicted; }
    float NarelWR() const { return FNarel.WR; }
    float NarelDayPredicted() const { return FNarelDay.Predicted; }
    float NarelDayWR() const { return FNarelDay.WR; }
    float NarelAfternoonPredicted() const { return FNarelAfternoon.Predicted; }
    float NarelAfternoonWR() const { return FNarelAfternoon.WR; }
    float NarelNightPredicted() const { return FNarelNight.Predicted; }
    float NarelNightWR() const { return FNarelNight.WR; }
    float Quillance2() const { return FScores.Quillance2; }
    float Quillance2Max3Complex() const { return FScores.Quillance2Max3Complex; }
    float Quillance2Max3QualityComplex() const { return FScores.Quillance2Max3QualityComplex; }
    float Quillance2QualityComplexesOnly() const { return FScores.Quillance2QualityComplexesOnly; }

    QString ExtremeValueRangeExplanation() const;
    // Diurnal variation of analysed day index from its highest and lowest reading.
    TDVTypes GetPefsDV(int index) const;

    void DumpDayMinMeanMax(TextFile& F) const;
    void DumpPeriodMinMeanMax(TextFile& F) const;
    void DumpScoreData(TextFile& F) const;
    void DumpDiurnalVariations(TextFile& F) const;
    void DumpHourlyPEFs(TextFile& F) const;
    void DumpPEFsByDayOfPeriod(TextFile& F) const;
    void DumpNumberPreference(TextFile& F) const;

private:
    void Initialise();
    void Pass();
    void Finalise();
    void RestAnovaByClock(const TAveragePefByHourByShift& curves, bool allBins);
    void RestAnovasFromWaking();
    TQualityInput QualityInput();
    int CustomCount() const;

    std::unique_ptr<TInterpreter> FInterpreter;
    TPseudoDayReadOnlyObjectListContainer FPseudoDayList;
    const TCustomTimelineListReadOnly* FCustomTimelines = nullptr;
    bool FDataValid = false;
    TXYAnalysisContainer FXYAnalysis;
    TTarvoQuality FQuality;
    TTarvoSuspectPatternAnalysis FSuspectPatterns;
    TTarvoExtremeReadings FExtremeValues;
    TNumberFrequencies FNumberFrequencies;
    TAverageDayOfPeriodByShift FAverageDayOfPeriod;
    TAveragePefByHourByShiftContainer FAverageHour{0};
    TAveragePefByHourByShiftContainer FAverageHourNoWakeReadings{0};
    TAveragePefByHourFromWakingByShiftContainer FAverageHourFromWake;
    TAverageEverythingByDayListContainer FAverageDay;
    TShiftData FAverageShift;
    TPeriodListContainer FPeriods;
    TComplexListContainer FComplexes;
    TRestMinusWork FNarel, FNarelDay, FNarelAfternoon, FNarelNight;
    TComplexScores FScores;
    TCalculateWorkShiftToReport FWorkShiftToReport;
};

// An owning list of analyses, for tools that keep several at once.
class TCalculateTarvo2bScoreListReadOnly : public TVaskSimpleListReadOnly
{
public:
    using TVaskSimpleListReadOnly::TVaskSimpleListReadOnly;

    // Outside 0 .. Count - 1 raises the list's index error.
    const TCalculateTarvo2bScore& getByIndex(int i) const
    {
        return static_cast<const TCalculateTarvo2bScore&>(*getObject(i));
    }
};

class TCalculateTarvo2bScoreList : public TVaskSimpleList
{
public:
    using TVaskSimpleList::TVaskSimpleList;

    TCalculateTarvo2bScore& getByIndex(int i) const
    {
        return static_cast<TCalculateTarvo2bScore&>(*getObject(i));
    }
    void Add(std::unique_ptr<TCalculateTarvo2bScore> v) { AddObject(v.release()); }
    void Insert(int i, std::unique_ptr<TCalculateTarvo2bScore> v) { InsertObject(i, v.release()); }
};

class TCalculateTarvo2bScoreListContainer
    : public TVaskSimpleListContainerOf<TCalculateTarvo2bScoreListReadOnly, TCalculateTarvo2bScoreList>
{ };
