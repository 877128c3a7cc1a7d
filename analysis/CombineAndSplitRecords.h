#pragma once

#include "analysis/CalculateTarvo2bScore.h"
#include "foundation/core/DateTime.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/VaskDateRanges.h"
#include "record/SpirometryRecord.h"
#include "record/SpirometryRecordList.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class IProcessUserMessage;

// Joins several records of one patient into one combined record, in date
// order, with the headers merged field by field, and cuts a combined record
// into parts at date ranges or at its discontinuities.
//
// Every check that can refuse a combination has an Ignore flag that lets the
// combination go on, and a flag that tells the caller what was found.
// A refusal leaves the combined record as far as it was built.

// What the meters of the records to combine allow.
enum TCSRMeterStatus : uint8_t { msAllSame, msAllLinear, msAllNonLinear, msCantCope };

class ECombineAndSplitException : public Exception
{
public:
    using Exception::Exception;
};

// The meter status of records with these meter types (see the class comment
// of TCombineAndSplitRecords); no types gives msAllSame.
TCSRMeterStatus CombinedMeterStatus(const std::vector<TarvoMeterType>& meters);

class TCombineAndSplitRecords
{
public:
    // The processor will receive the messages of the analyses of the
    // combined record and of its parts; it must outlive the object.
    explicit TCombineAndSplitRecords(IProcessUserMessage* messageProcessor);
    TCombineAndSplitRecords(const TCombineAndSplitRecords&) = delete;
    TCombineAndSplitRecords& operator=(const TCombineAndSplitRecords&) = delete;

    // --- The records to combine: references, which must outlive the object.
    // The ID is trimmed. With an ID, every record whose ID equals it without
    // regard to case; without one, every record without an ID whose patient
    // name equals name (untrimmed) without regard to case.
    void selectRecordsToCombine(
        const QString& name, const QString& id, const TSpirometryRecordListReadOnly& records);
    void addRecordToCombine(TSpirometryRecordContainer& record);
    const TSpirometryRecordListReadOnly& RecordsToCombine() const { return FInput.Locked(); }

    // The records to combine become exactly those of the list, then Combine().
    void Combine(const TSpirometryRecordListReadOnly& records);
    // Sorts the records to combine by date and builds the combined record:
    // a copy of the earliest with the recommended analysis settings and
    // recoloured exposures, then each later record merged into it. No
    // records raise "No records to combine / split.".
    void Combine();

    const TSpirometryRecordReadOnly& Combined() const { return FCombined.Locked(); }
    TSpirometryRecordContainer& CombinedContainer() { return FCombined; }
    // The analysis of the combined record under its own settings, made on
    // first request. When calculating raises, no analysis remains,
    // ValidCalculation becomes false and the exception goes on, unless
    // IgnoreCalculations: then the result is null.
    const TCalculateTarvo2bScore* CombinedData();

    // Adds split ranges that leave out each discontinuity of the combined
    // record, from the last wake up before it to the first go to bed after
    // it (the discontinuity itself when either is missing). Markers out of
    // order raise "Invalid event order in combined record.".
    void splitAtDiscontinuities();
    // Replaces the split ranges by (starts[i], ends[i]), then splits. Fewer
    // ends than starts raise ERangeError before anything changes.
    void Split(const std::vector<TDateTime>& starts, const std::vector<TDateTime>& ends);
    // Adds the ranges (0, d1), (d1, d2) ... (dk-1, dk), then splits.
    void Split(const std::vector<TDateTime>& dates);
    // Splits at the current ranges: one part per range, in order, each with
    // its analysis under its own settings. An empty combined record raises
    // "No records to split.".
    void Split();
    // Appends the part of the combined record from start to end (ends
    // included); the part is empty when no record to combine overlaps the
    // span. A start after the end raises "Invalid time span".
    void SplitRecord(TDateTime start, TDateTime end);

    const TVaskDateRangeListReadOnly& SplitPoints() const { return FSplitPoints.Locked(); }
    const TSpirometryRecordListReadOnly& Splut() const { return FSplit.Locked(); }
    // The analyses of the split records, in the same order.
    const TCalculateTarvo2bScoreListReadOnly& SplutData() const { return *FSplitData.Locked(); }

    TCSRMeterStatus MeterStatus() const { return FMeterStatus; }
    bool IgnoreMeterLinearity = false;
    bool IgnoreOverlapping = false;
    bool IgnoreEventOrder = false;
    bool IgnoreCalculations = false;
    bool ValidMeterLinearity() const { return FValidMeterLinearity; }
    bool RecordsOverlap() const { return FRecordsOverlap; }
    bool ValidEventOrder() const { return FValidEventOrder; }
    bool ValidCalculation() const { return FValidCalculation; }

private:
    void ComputeMeterStatus();
    void StartCombinedRecord(const TSpirometryRecordReadOnly& first);
    void AddToCombined(const TSpirometryRecordReadOnly& record);
    void MergeHeader(const TDemographicReadOnly& r);
    void AddGapEvents(const TSpirometryRecordReadOnly& record);
    void CopyTimeline(const TSpirometryRecordReadOnly& record);
    void CopyCommentsAndOpinions(const TSpirometryRecordReadOnly& record);
    bool LinearisesRecord(const TSpirometryRecordReadOnly& record) const;
    void FillSplitRecord(
        TSpirometryRecord& part, int firstRecord, int lastRecord, TDateTime start, TDateTime end);

    IProcessUserMessage* FMessageProcessor;
    TSpirometryRecordReadOnlyObjectListContainer FInput;
    TSpirometryRecordContainer FCombined;
    // Declared after the records they analyse, so that they go first.
    std::unique_ptr<TCalculateTarvo2bScore> FCombinedData;
    TSpirometryRecordListContainer FSplit;
    TCalculateTarvo2bScoreListContainer FSplitData;
    // For the record being added: its index -> the combined record's index.
    std::vector<int32_t> FWorkExposureMap;
    std::vector<int32_t> FCustomTimelineMap;
    TCSRMeterStatus FMeterStatus = msAllSame;
    TVaskDateRangeListContainer FSplitPoints;
    bool FValidMeterLinearity = true;
    bool FRecordsOverlap = false;
    bool FValidEventOrder = true;
    bool FValidCalculation = true;
};
