/*
 * Carries the chosen patients of another program's database into finished records. Run reads the
 * names, asks for the choice and fills FChosen, then calls the derived class's Build to make the
 * records, and at last finishes each and passes it to the recipient. Build can follow its rows
 * with TPatientPass and TReadingGroup, which need the rows of one patient, and of one reading, to
 * be adjacent. Both keep pointers into FChosen, so that vector must not grow or shrink while Build
 * runs. The free functions compare and read database values.
 */
#include "entry/DatabaseConverter.h"

#include "analysis/AnalysisWaitBar.h"
#include "entry/PatientChoice.h"
#include "foundation/core/CheckedInt.h"
#include "foundation/core/PlatformStringList.h"
#include "foundation/core/RealNumbers.h"
#include "foundation/core/TellUser.h"
#include "record/SingleValues.h"
#include "record/SpirometryItem.h"
#include "record/SpirometryReading.h"
#include "record/SpirometryRecord.h"

#include <cmath>

// Defined here because the header only forward-declares the record container, and deleting it
// through unique_ptr needs the full type.
TDatabaseConverter::~TDatabaseConverter() = default;

TSpirometryRecord& TDatabaseConverter::TChosenPatient::NewRecord()
{
    // The old batch refers to the old record, so it must close before the next line frees that
    // record. Batch is declared after Record for the same reason: it is destroyed first.
    Batch.reset();
    Record = std::make_unique<TSpirometryRecordContainer>();
    TSpirometryRecord& record = Record->Editable();
    Batch = std::make_unique<TUpdateBracket<TSpirometryRecord>>(record);
    return record;
}

// NewRecord must have been called, as Record is used unchecked.
void TDatabaseConverter::TChosenPatient::AddEvent(TDateTime at, TarvoEventType kind)
{
    // 1 January 1900 is day 2, 1 January 10000 day 2958466.
    const int64_t ms = DateTimeToMSecs(at);
    // The lower bound is allowed and the upper one is not, so the last moment of 9999 still
    // passes.
    if (ms >= 2 * MSecsPerDay && ms < DateTimeToMSecs(2958466)) {
        Record->Editable().Timeline().AddEvent(at, kind);
        return;
    }
    TellUser(Messages.get(),
        QStringLiteral("A \"") + EventTypeDesc(kind)
            + QStringLiteral("\" marker outside the years 1900 to 9999 was not converted."));
}

void TDatabaseConverter::Run(const QString& caption, const IJetDatabase& database,
    IProcessUserMessageNestable* messages, PlatformStringList& recipient, int stepsPerPatient)
{
    FChosen.clear();
    FPatientNames = ReadPatientNames(database);
    const std::optional<TChosenPatients> chosen =
        ChoosePatientsToConvert(caption, ChoosePatientsFromDatabase, FPatientNames, messages);
    if (!chosen)
        return;
    // The chosen positions count in the full list of names, so the new list is gathered before it
    // replaces FPatientNames.
    QStringList chosenNames;
    for (const int position : *chosen)
        chosenNames << FPatientNames.at(position);
    FPatientNames = chosenNames;
    // The records are handed over in the order of the choice.
    const std::vector<IProcessUserMessageNestablePtr> children =
        CreatePatientProcessors(messages, chosenNames);
    // FChosen is filled completely before Build, since later growth could move the elements that
    // pointers refer to.
    for (qsizetype i = 0; i < chosenNames.size(); ++i)
        FChosen.push_back(TChosenPatient{.Name = chosenNames[i], .Messages = children[i]});
    if (FChosen.empty())
        return;

    try {
        {
            // The bar lives only in this block and FBar points at it, so FBar is cleared before
            // the block ends, and in the handler when Build throws.
            TAnalysisWaitGuard bar(int(FChosen.size()) * stepsPerPatient);
            FBar = &bar;
            Build(database);
            FBar = nullptr;
        }
        for (TChosenPatient& patient : FChosen) {
            // Build may leave a chosen patient without a record; nothing is handed over for that
            // one.
            if (!patient.Record)
                continue;
            // Finish still works inside the batch, which is then closed while the patient owns the
            // record, before ownership leaves.
            Finish(patient);
            patient.Batch.reset();
            TSpirometryRecord& record = patient.Record->Editable();
            record.SetModified(true);
            // release gives up the container without destroying it, so record stays valid
            // whichever argument is evaluated first.
            recipient.AddObject(record.Description(), patient.Record.release());
        }
        FChosen.clear();
    } catch (...) {
        FBar = nullptr;
        FChosen.clear();
        throw;
    }
}

void TDatabaseConverter::Finish(TChosenPatient& patient)
{
    TSpirometryRecord& record = patient.Record->Editable();
    // The age comes first because the check for predicted values depends on it.
    record.setAgeFromDOBAndStartDate();
    if (record.Demographic().checkPredictedData())
        record.Demographic().CalculatePredicteds();
}

// The pointer leads into FChosen and holds only until that is cleared.
TDatabaseConverter::TChosenPatient* TDatabaseConverter::Chosen(const QString& name)
{
    for (TChosenPatient& patient : FChosen)
        if (SameName(patient.Name, name))
            return &patient;
    return nullptr;
}

// For rows Ann, ann, Bob, Changed gives true, false, true and the bar steps once, at Bob. A null
// result is remembered too, so the rows of a patient not chosen cost one lookup.
TDatabaseConverter::TChosenPatient* TDatabaseConverter::TPatientPass::At(const QString& name)
{
    FChanged = !FStarted || !SameName(name, FName);
    if (!FChanged)
        return FPatient;
    if (FStarted && FConverter.FBar)
        FConverter.FBar->StepIt();
    FStarted = true;
    FName = name;
    FPatient = FConverter.Chosen(name);
    return FPatient;
}

TDatabaseConverter::TReadingGroup::TReadingGroup() = default;

// Destruction drops a reading still being gathered, so Finish must be called after the last row.
TDatabaseConverter::TReadingGroup::~TReadingGroup() = default;

// Keys are compared with regard to case and patients by address. A key that comes back after
// another one starts a second reading, hence the need for sorted rows.
TSpirometryReadingContainer* TDatabaseConverter::TReadingGroup::Start(
    TChosenPatient& patient, const QString& key)
{
    if (FReading && key == FKey && &patient == FPatient)
        return nullptr;
    Finish();
    FReading = std::make_unique<TSpirometryReadingContainer>();
    FKey = key;
    FPatient = &patient;
    return FReading.get();
}

// The patient's record must exist by now. Aggregates are calculated while the group still owns the
// reading, with its blows complete. With no reading pending the call does nothing.
void TDatabaseConverter::TReadingGroup::Finish()
{
    if (!FReading)
        return;
    FReading->Editable().calculateAggregates();
    FPatient->Record->Editable().Add(std::move(FReading));
}

QStringList DistinctNames(QStringList names)
{
    // Sorting brings equal names together, so comparing with the last one kept is enough, and
    // stability keeps their input order: bob, Ann, Bob gives Ann, bob.
    std::stable_sort(names.begin(), names.end(),
        [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    QStringList distinct;
    for (const QString& name : names)
        if (distinct.isEmpty() || !SameName(distinct.last(), name))
            distinct << name;
    return distinct;
}

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

double NumberOrZero(const TJetTable& table, int row, int column)
{
    const TJetValue& value = table.Value(row, column);
    return value.IsNull() ? 0 : value.AsReal();
}

int CompareJetValues(const TJetValue& a, const TJetValue& b)
{
    if (a.IsNull() || b.IsNull())
        return a.IsNull() == b.IsNull() ? 0 : (a.IsNull() ? -1 : 1);
    // One text is enough to compare both values as text; otherwise a date-time counts as its
    // number of days.
    if (a.IsText() || b.IsText())
        return a.AsText().compare(b.AsText(), Qt::CaseInsensitive);
    const double x = a.IsDateTime() ? a.AsDateTime() : a.AsReal();
    const double y = b.IsDateTime() ? b.AsDateTime() : b.AsReal();
    return x < y ? -1 : x > y ? 1 : 0;
}

int32_t WholeNumberOrZero(const TJetTable& table, int row, int column)
{
    // The fraction is cut before the narrowing to 32 bits, so 3.9 gives 3.
    return CheckedInt32(Trunc(NumberOrZero(table, row, column)));
}

void SetPatientDetails(
    TSpirometryRecord& record, const TPatientDetails& details, IProcessUserMessage* messages)
{
    TDemographic& demographic = record.Demographic();
    if (!details.DateOfBirth.IsNull())
        demographic.SetDOB(details.DateOfBirth.AsDateTime());
    // Centimetres become metres: 172 gives 1.72.
    if (const auto height = ReadHeight(details.HeightCm / 100, QStringLiteral("height"), messages))
        demographic.SetHeight(*height);
    if (const auto weight = ReadSingle(details.WeightKg, QStringLiteral("weight"), messages))
        record.VHeader().SetWeight(*weight);
    demographic.SetSex(details.Female ? tsFemale : tsMale);
    if (details.Race)
        demographic.SetRace(*details.Race);
    record.VHeader().SetSmoker(details.Smoker);
}

std::optional<TPredictedRace> RaceOfCode(
    double code, std::initializer_list<std::optional<TPredictedRace>> races)
{
    // With three races the codes 0, 1 and 2 are accepted, while 3 and 1.5 give none. Not-a-number
    // also fails, at the comparison with its floor.
    if (code < 0 || code >= double(races.size()) || code != std::floor(code))
        return std::nullopt;
    return races.begin()[size_t(code)];
}

void KeepBlowValues(std::vector<float>& values, const std::vector<KDFReadingType>& types,
    const TSpirometryReadingReadOnly& reading, IProcessUserMessage* messages)
{
    const QString holder = QStringLiteral("blow %1 of the reading").arg(reading.Blows().Count());
    for (size_t i = 0; i < values.size(); ++i) {
        if (ReadingValueAllowed(values[i]))
            continue;
        TellUser(messages, RefusedReadingValueText(types.at(i), holder, reading.DateTime()));
        // The value is zeroed and not removed, so that values and types still match by position.
        values[i] = 0;
    }
}
