#pragma once

#include "entry/JetTables.h"
#include "foundation/core/DateTime.h"
#include "foundation/core/UpdateBracket.h"
#include "foundation/core/UserMessageProcessor.h"
#include "record/TarvoEnumerations.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <numeric>
#include <optional>
#include <vector>

class PlatformStringList;
class TAnalysisWaitGuard;
class TSpirometryRecord;
class TSpirometryReadingContainer;
class TSpirometryReadingReadOnly;
class TSpirometryRecordContainer;

// What the converters of other programs' databases share: the patient
// names, the user's choice among them, the records under construction (each
// in its batch of updates until it is handed over) and the hand-over.
//
// Patient names are matched without regard to case, as the database engine
// compares text, and listed in its order (ignoring case).
class TDatabaseConverter
{
public:
    virtual ~TDatabaseConverter();

    // The names of every patient of the database, then of the chosen ones.
    const QStringList& PatientNames() const { return FPatientNames; }

protected:
    // One chosen patient, in the order of the choice.
    struct TChosenPatient
    {
        QString Name;
        IProcessUserMessageNestablePtr Messages;
        std::unique_ptr<TSpirometryRecordContainer> Record;
        std::unique_ptr<TUpdateBracket<TSpirometryRecord>> Batch;
        // Some curve point of the patient could not be kept.
        bool DodgyGraphs = false;

        // Makes the record and opens its batch.
        TSpirometryRecord& NewRecord();
        // Adds a marker to the record. One dated where no record file can
        // hold a date (before 1900, or from the year 10000 on) is left out and
        // reported to Messages: "A "Wake Up" marker outside the years 1900 to
        // 9999 was not converted."
        void AddEvent(TDateTime at, TarvoEventType kind);
    };

    // Lists the names, lets the user choose (Cancel: "Cancelled by user",
    // status "error", nothing more), builds the records of the chosen ones
    // with the main window's wait bar over stepsPerPatient steps each, then
    // finishes them and hands them over in the order of the choice: the
    // description with the record, marked modified. An error frees every
    // record built so far and passes on.
    void Run(const QString& caption, const IJetDatabase& database, IProcessUserMessageNestable* messages,
        PlatformStringList& recipient, int stepsPerPatient);

    // The distinct patient names of the database.
    virtual QStringList ReadPatientNames(const IJetDatabase& database) = 0;
    // Builds the records of FChosen.
    virtual void Build(const IJetDatabase& database) = 0;
    // Sets the age from the date of birth and the first reading, and the
    // predicted values when age, height and sex allow.
    virtual void Finish(TChosenPatient& patient);

    // The chosen patient of that name; null for a name not chosen.
    TChosenPatient* Chosen(const QString& name);

    // Follows the patients of the rows of one pass over the database: the
    // name is looked up only when it differs from the previous row's, and
    // the wait bar then advances.
    class TPatientPass
    {
    public:
        explicit TPatientPass(TDatabaseConverter& converter)
            : FConverter(converter)
        { }
        // The chosen patient of the row's name, null when not chosen.
        TChosenPatient* At(const QString& name);
        // The name differs from the previous row's (or this is the first row).
        bool Changed() const { return FChanged; }

    private:
        TDatabaseConverter& FConverter;
        bool FStarted = false;
        bool FChanged = false;
        QString FName;
        TChosenPatient* FPatient = nullptr;
    };

    // Gathers the blow rows of one pass into readings: consecutive rows of one
    // patient with the same key make one reading, which goes to that patient's
    // record, with its aggregates, when the key or the patient changes and at
    // Finish.
    class TReadingGroup
    {
    public:
        TReadingGroup();
        ~TReadingGroup();
        // The new reading when the row starts one, for the caller to date;
        // null when the row belongs to the current reading.
        TSpirometryReadingContainer* Start(TChosenPatient& patient, const QString& key);
        // The reading of the last row given to Start.
        TSpirometryReadingContainer& Current() { return *FReading; }
        // Hands the current reading to its patient's record.
        void Finish();

    private:
        TChosenPatient* FPatient = nullptr;
        std::unique_ptr<TSpirometryReadingContainer> FReading;
        QString FKey;
    };

    std::vector<TChosenPatient> FChosen;

private:
    QStringList FPatientNames;
    TAnalysisWaitGuard* FBar = nullptr;
};

// The details both databases give of a patient.
struct TPatientDetails
{
    // Null when not given.
    TJetValue DateOfBirth;
    double HeightCm = 0;
    double WeightKg = 0;
    bool Female = false;
    std::optional<TPredictedRace> Race;
    bool Smoker = false;
};
// Sets them into the record's header. A height or weight beyond the range
// of the header's 32-bit fields, or a height from which no predicted value
// can be calculated, is reported to messages ("The value of height is out
// of range and was not read.") and the field keeps its default.
void SetPatientDetails(
    TSpirometryRecord& record, const TPatientDetails& details, IProcessUserMessage* messages);
// The values of a blow row before the blow joins the reading: a value that
// no blow may hold is reported to messages, naming the blow and the
// reading's date-time (RefusedReadingValueText), and becomes 0.
void KeepBlowValues(std::vector<float>& values, const std::vector<KDFReadingType>& types,
    const TSpirometryReadingReadOnly& reading, IProcessUserMessage* messages);
// The race of a database's code: races[code], none for a code outside.
std::optional<TPredictedRace> RaceOfCode(
    double code, std::initializer_list<std::optional<TPredictedRace>> races);

// The distinct texts, sorted ignoring case, the first spelling of each kept.
QStringList DistinctNames(QStringList names);
// Row positions of the table stably sorted by the given comparison of two rows.
template <class Less> std::vector<int> SortedRows(const TJetTable& table, Less less);
// Orders two values as the database engine sorts them: Null first, numbers
// (Booleans among them) and date-times by value, texts ignoring case.
int CompareJetValues(const TJetValue& a, const TJetValue& b);
// Whether two names are one patient's: equal ignoring case.
bool SameName(const QString& a, const QString& b);
// The value of a column of a row as a number, 0 for Null (as the database
// components read it); raises for a value that is not a number.
double NumberOrZero(const TJetTable& table, int row, int column);
// Its integer part, for counts; raises EInvalidOp or EIntOverflow beyond 32 bits.
int32_t WholeNumberOrZero(const TJetTable& table, int row, int column);

template <class Less> std::vector<int> SortedRows(const TJetTable& table, Less less)
{
    std::vector<int> rows(table.RowCount());
    std::iota(rows.begin(), rows.end(), 0);
    std::stable_sort(rows.begin(), rows.end(), less);
    return rows;
}
