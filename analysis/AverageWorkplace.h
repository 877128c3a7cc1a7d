#pragma once

#include "analysis/CalculateTarvo2bScore.h"
#include "foundation/core/ExtendedMaxMinMeanTotalSDLists.h"
#include "foundation/core/VaskTypedLists.h"
#include "record/SpirometryRecordList.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>

class IProcessUserMessage;

// The measures of the average workplace, in their fixed order.
enum TAverageWorkplaceMeasureType : uint8_t {
    awmAbsolute,
    awmPcntPredicted,
    awmPcntBaseline,
    awmChangeAbsolute,
    awmChangePcntPredicted,
    awmChangePcntMax,
    awmChangePcntBaseline,
};

constexpr int AverageWorkplaceMeasureCount = 7;

// One measure's series over the aggregate days (calendar days from the
// first to the last date of the records): per day the values of the
// record-days and the hours they were exposed; over the days with enough
// record-days, the statistics of the daily means.
class TAverageWorkplaceMeasure : public TObject
{
public:
    TAverageWorkplaceMeasure(float OneY, const QString& YTitle, const QString& ValFmt, float ValUnitMult);

    // Empties both day lists and starts the mean of means afresh.
    void Clear();
    // Appends one aggregate day.
    void Add();
    // Adds a record-day's value and hours exposed to aggregate day i.
    void update(int i, Extended v, Extended e);
    // Finalises every day, then the mean of the means of the days with at
    // least minworkersperday record-days.
    void Finalise(int minworkersperday);

    int Count() const;
    const TExtendedMaxMinMeanTotalSDReadOnly& getValue(int i) const;
    const TExtendedMaxMinMeanTotalSDReadOnly& getExposure(int i) const;
    const TExtendedMaxMinMeanTotalSDReadOnly& MeanValues() const { return *FMeanValues.Locked(); }

    // The major unit of the value axis, its title, the label format and the
    // factor from stored values to plotted ones.
    float OneY() const { return FOneY; }
    const QString& YTitle() const { return FYTitle; }
    const QString& ValFmt() const { return FValFmt; }
    float ValUnitMult() const { return FValUnitMult; }

private:
    TExtendedMaxMinMeanTotalSDListContainer FValues;
    TExtendedMaxMinMeanTotalSDListContainer FExposures;
    TExtendedMaxMinMeanTotalSDContainer FMeanValues;
    float FOneY;
    QString FYTitle;
    QString FValFmt;
    float FValUnitMult;
};

// Many workers of one workplace together. Each record is analysed with the
// recommended PEF settings and reduced to one value per calendar day (the
// mean PEF of each analysed day with at least four PEF readings, dated by
// the middle of its work or else of the day), expressed in each of the seven
// measures; the records' values are then pooled by calendar day. Records are
// not owned and never changed.
class TAverageWorkplace : public TObject
{
public:
    TAverageWorkplace();
    ~TAverageWorkplace() override;

    void clearRecords();
    void addRecord(TSpirometryRecordContainer& p);
    void addRecords(const TSpirometryRecordListReadOnly& ps);

    // Analyses every record given and pools them. A record whose analysis
    // fails, or which cannot keep the recommended settings, is left out
    // (Excluded) without a message. The wait bar, when there is one, steps
    // once per analysed record while the records are pooled.
    void Analyse(IProcessUserMessage* messageprocessor);

    // Makes the measure of that type the selected one; an ordinal outside
    // the seven raises Exception "TAverageWorkplaceMeasure.selectMeasure:
    // Unknown Measure Type".
    void selectMeasure(TAverageWorkplaceMeasureType MeasureType);
    // Its name; the same check with "TAverageWorkplaceMeasure.getMeasureName:
    // Unknown Measure Type".
    static QString getMeasureName(TAverageWorkplaceMeasureType MeasureType);

    const TAverageWorkplaceMeasure& Measure() const { return *FMeasure; }
    // Any of the seven, selected or not; the check of selectMeasure.
    const TAverageWorkplaceMeasure& getMeasure(TAverageWorkplaceMeasureType MeasureType) const;
    const TSpirometryRecordListReadOnly& Excluded() const { return FExcludedRecords.Locked(); }
    const TSpirometryRecordListReadOnly& UsedRecords() const { return FUsedRecords.Locked(); }
    int CountRecords() const { return FUsedRecords.Locked().Count(); }
    // Per used record, in order: its baseline and its maximum fall.
    Extended Baseline(int r) const { return FBaselines.Locked().getExtended(r); }
    Extended MaxDeviation(int r) const { return FMaxDeviations.Locked().getExtended(r); }
    TDateTime StartDate() const { return FStartDate; }
    TDateTime EndDate() const { return FEndDate; }
    // Aggregate day k is calendar day iStartDate + k.
    int32_t iStartDate() const { return FiStartDate; }
    int32_t iEndDate() const { return FiEndDate; }
    int MinWorkersPerAggregateDay() const { return FMinWorkersPerAggregateDay; }

private:
    void AnalyseRecords();
    void CalculateBaselines();
    void Aggregate();
    void AggregateRecord(int r);
    TAverageWorkplaceMeasure& MeasureOf(TAverageWorkplaceMeasureType MeasureType) const;

    std::array<std::unique_ptr<TAverageWorkplaceMeasure>, AverageWorkplaceMeasureCount> FMeasures;
    TAverageWorkplaceMeasure* FMeasure;
    TExtendedListContainer FBaselines;
    TExtendedListContainer FMaxDeviations;
    TSpirometryRecordListContainer FRecords{false};
    TSpirometryRecordListContainer FExcludedRecords{false};
    TSpirometryRecordListContainer FUsedRecords{false};
    TCalculateTarvo2bScoreListContainer FRecordsCalc;
    TDateTime FStartDate = 0;
    TDateTime FEndDate = 0;
    int32_t FiStartDate = 0;
    int32_t FiEndDate = -1;
    int FMinReadingsPerRecordDay = 4;
    int FMinWorkersPerAggregateDay = 4;
    IProcessUserMessage* FMessageProcessor = nullptr;
};
