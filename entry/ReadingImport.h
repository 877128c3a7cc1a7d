#pragma once

#include "foundation/core/DateTime.h"
#include "record/TarvoEnumerations.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class TSpirometryReading;
class TSpirometryRecord;

// What every import of readings into an open record shares: the record that
// receives them (not owned), the count of rows or nodes examined and of
// readings added, the earliest date-time met, and the results log, one line
// per reading. An import never changes or removes what the record held.
class TReadingImport
{
public:
    using TLog = std::function<void(const QString& line)>;

    TReadingImport() = default;
    TReadingImport(const TReadingImport&) = delete;
    TReadingImport& operator=(const TReadingImport&) = delete;

    TSpirometryRecord* Patient() const { return FPatient; }
    void SetPatient(TSpirometryRecord* patient) { FPatient = patient; }
    // Where the lines go; none drops them.
    void SetLog(TLog log) { FLog = std::move(log); }
    void Write(const QString& line) const;

    // The start of an import: both counters and the earliest date-time to 0;
    // the date-times the record holds are taken in for AlreadyExists.
    void Start();
    // The start of a use of the dialog: the earliest date-time to 0.
    void ClearEarliest() { FEarliestDT = 0; }

    // Counts one more row or node and answers its number.
    int CountAttempt() { return ++FReadingsAttempted; }
    // Keeps dt when it is the earliest so far.
    void KeepEarliest(TDateTime dt);

    // True when the record already has an item of any kind less than one
    // second from dt (as the timeline's IndexAtDateTime finds, but by a
    // binary search of the date-times taken in at the start and of the
    // readings added since); writes "Reading <number> already exists at
    // dd/mm/yyyy hh:nn:ss, skipping this reading." then.
    bool AlreadyExists(TDateTime dt, int number) const;
    // A new reading at dt with the values for the reading types. The record
    // model's refusal (a date before 1900, a value too large) raises its
    // exception and adds nothing.
    TSpirometryReading& AddReading(
        TDateTime dt, const std::vector<float>& values, const std::vector<KDFReadingType>& readingTypes);
    // Writes "Loaded Spirometry Reading: <number>" and counts the reading added.
    void Loaded(int number);

    int ReadingsAttempted() const { return FReadingsAttempted; }
    int ReadingsConverted() const { return FReadingsConverted; }
    TDateTime EarliestDT() const { return FEarliestDT; }
    // "<converted> records converted out of <attempted>".
    QString Summary() const;
    static QString Summary(int converted, int attempted);

private:
    TSpirometryRecord* FPatient = nullptr;
    // The whole milliseconds of every item of the record, in order.
    std::vector<int64_t> FItemMSecs;
    TLog FLog;
    TDateTime FEarliestDT = 0;
    int FReadingsAttempted = 0;
    int FReadingsConverted = 0;
};
