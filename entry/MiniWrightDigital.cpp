/*
 * Converts two CSV files, one of patients and one of readings, into spirometry records. Convert
 * sets the order: ReadDemographics builds a record for each patient line, the user chooses among
 * the names, ReadSessions adds the readings and HandOver completes the chosen records and passes
 * them on. The choice comes back as positions, so frecords and FPatientNames must match entry for
 * entry until it has been applied. Afterwards FPatientNames holds just the chosen names, while
 * frecords stays whole so that a patient who was not chosen can be told from an unknown one.
 */
#include "entry/MiniWrightDigital.h"

#include "entry/CsvText.h"
#include "entry/ImportTexts.h"
#include "entry/PatientChoice.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/NumberConversions.h"
#include "foundation/core/PlatformStringList.h"
#include "foundation/core/PlatformText.h"
#include "foundation/core/TellUser.h"
#include "foundation/core/UpdateBracket.h"
#include "foundation/core/UserMessageProcessor.h"
#include "record/SpirometryRecord.h"

#include <QHash>

#include <utility>

const QString TfMiniWrightDigital::Caption = QStringLiteral("Convert from Mini Wright Digital");

// A record read from the demographics file: in its batch of updates until it
// is handed over (the batch ends before the record goes), and the child
// processor of its patient once chosen.
struct TfMiniWrightDigital::TRecordInHand
{
    std::unique_ptr<TSpirometryRecordContainer> Record;
    // Declared after Record so that it is destroyed before it; the bracket works on that record.
    // Both are held by pointer, so the record stays in place when frecords grows and moves its
    // entries.
    std::unique_ptr<TUpdateBracket<TSpirometryRecord>> Batch;
    bool Chosen = false;
    IProcessUserMessageNestablePtr Messages;
};

namespace {

// The text of field index, or false when the line ends before it.
bool FieldAt(const QStringList& fields, int index, QString& text)
{
    if (index >= fields.size())
        return false;
    text = fields[index];
    return true;
}

// The lines after the header that hold anything.
QStringList DataLines(const QString& fileName)
{
    QStringList lines = ReadCsvTextLines(fileName);
    // The first line goes whatever it holds, before the blank ones are dropped; an empty file has
    // none to remove.
    if (!lines.isEmpty())
        lines.removeFirst();
    lines.removeIf([](const QString& line) { return Trim(line).isEmpty(); });
    return lines;
}

// Sets the header from the fields of one line; a short line keeps what was
// set before its first missing field.
void SetDemographics(TDemographic& demographic, const QStringList& fields)
{
    // Set before the first field is looked at, so even the shortest line gets its meter type.
    demographic.SetMeterType(omMiniWrightDigital);
    QString text;
    if (!FieldAt(fields, 0, text))
        return;
    demographic.SetID(text);
    if (!FieldAt(fields, 1, text))
        return;
    demographic.SetFamilyName(text);
    if (!FieldAt(fields, 2, text))
        return;
    demographic.SetFirstName(text);
    if (!FieldAt(fields, 3, text))
        return;
    TDateTime dob = 0;
    // A date that does not read leaves the date of birth as it was, and the sex and height are
    // still taken.
    if (TryReadDMYDate(Trim(text), dob))
        demographic.SetDOB(dob);
    if (!FieldAt(fields, 4, text))
        return;
    text = Trim(text);
    demographic.SetSex(text == QStringLiteral("1") ? tsFemale
            : text == QStringLiteral("0")          ? tsMale
                                                   : tsUnknown);
    if (!FieldAt(fields, 5, text))
        return;
    int32_t centimetres = 0;
    if (TryStrToInt(Trim(text), centimetres))
        demographic.SetHeight(static_cast<float>(centimetres) / 100.0f);
}

// Adds the reading of one line of the sessions file; raises when the line
// does not give one.
void AddSessionReading(TSpirometryRecord& record, const QStringList& fields)
{
    QString dateText;
    QString timeText;
    QString fev1Text;
    QString pefText;
    TDateTime date = 0;
    TDateTime time = 0;
    float fev1 = 0;
    float pef = 0;
    // All four fields are fetched before the first is parsed, and the chain stops at the first
    // failure. Field 0, the patient's ID, is used by ReadSessions.
    if (!FieldAt(fields, 1, dateText) || !FieldAt(fields, 2, timeText) || !FieldAt(fields, 3, fev1Text)
        || !FieldAt(fields, 4, pefText) || !TryReadDMYDate(Trim(dateText), date)
        || !TryReadTimeOfDay(Trim(timeText), time) || !TryReadDecimalNumber(fev1Text, fev1)
        || !TryReadDecimalNumber(pefText, pef))
        throw EConvertError(QStringLiteral("The line does not hold a reading."));
    // The values and their types pair up by position: PEF comes first here, although FEV1 comes
    // first in the file.
    record.AddReading(date + time, {pef, fev1}, {ortPEF, ortFEV1});
}

} // namespace

// Constructor and destructor are defined here because the vector of TRecordInHand needs the
// complete type, which the header only declares.
TfMiniWrightDigital::TfMiniWrightDigital() = default;
TfMiniWrightDigital::~TfMiniWrightDigital() = default;

void TfMiniWrightDigital::Convert(const QString& demographic, const QString& sessions,
    PlatformStringList& ObjectRecipient, IProcessUserMessageNestable* messageprocessor)
{
    try {
        frecords.clear();
        FPatientNames.clear();
        ReadDemographics(demographic);

        const std::optional<TChosenPatients> chosen =
            ChoosePatientsToConvert(Caption, ChoosePatientsFromFile, FPatientNames, messageprocessor);
        if (!chosen) {
            frecords.clear();
            return;
        }
        QStringList chosenNames;
        for (const int position : *chosen) {
            // A position outside the list raises here, before the names are indexed. The chosen
            // names gather in a separate list because the positions still refer to the full one.
            frecords.at(position).Chosen = true;
            chosenNames << FPatientNames.at(position);
        }
        FPatientNames = chosenNames;
        // One processor per chosen patient, made in the order the records are
        // handed over (the last of the file first).
        QStringList handOverNames;
        // These pointers into frecords hold because no entry is added or removed before the list
        // is cleared.
        std::vector<TRecordInHand*> handOver;
        for (auto inHand = frecords.rbegin(); inHand != frecords.rend(); ++inHand)
            if (inHand->Chosen) {
                handOver.push_back(&*inHand);
                handOverNames << inHand->Record->Locked().Demographic().PatientName();
            }
        const std::vector<IProcessUserMessageNestablePtr> children =
            CreatePatientProcessors(messageprocessor, handOverNames);
        // Relies on one processor for each name, in the order of handOverNames.
        for (size_t i = 0; i < handOver.size(); ++i)
            handOver[i]->Messages = children[i];

        ReadSessions(sessions, messageprocessor);
        HandOver(ObjectRecipient);
        // The chosen entries have given up their records by now, so this frees the ones that were
        // not chosen.
        frecords.clear();
    } catch (const std::exception& error) {
        // Records that HandOver has already released stay with the recipient; the others are
        // freed.
        frecords.clear();
        ReportErrorToUser(
            messageprocessor, QStringLiteral("Unexpected Error: ") + QString::fromUtf8(error.what()));
        throw;
    }
}

void TfMiniWrightDigital::ReadDemographics(const QString& fileName)
{
    for (const QString& line : DataLines(fileName)) {
        // The reference is good for this pass only, since the next emplace_back may move the
        // entries.
        TRecordInHand& inHand = frecords.emplace_back();
        inHand.Record = std::make_unique<TSpirometryRecordContainer>();
        TSpirometryRecord& record = inHand.Record->Editable();
        // Opened before any field is set and kept open while the sessions are read; HandOver ends
        // it.
        inHand.Batch = std::make_unique<TUpdateBracket<TSpirometryRecord>>(record);
        SetDemographics(record.Demographic(), SplitCsvFields(line));
        // Appended for every line, so name i belongs to frecords[i], as the choice requires.
        FPatientNames.append(record.Demographic().PatientName());
    }
}

void TfMiniWrightDigital::ReadSessions(const QString& fileName, IProcessUserMessageNestable* messageprocessor)
{
    // The first record of each ID.
    QHash<QString, TRecordInHand*> byId;
    for (TRecordInHand& inHand : frecords) {
        const QString id = inHand.Record->Locked().Demographic().ID();
        // QHash::insert would replace an earlier entry with the same key, so this test is what
        // keeps the first patient of a shared ID.
        if (!byId.contains(id))
            byId.insert(id, &inHand);
    }

    for (const QString& line : DataLines(fileName)) {
        const QStringList fields = SplitCsvFields(line);
        // A line without fields gives an empty ID here instead of an index error.
        const QString id = fields.value(0);
        TRecordInHand* inHand = byId.value(id);
        if (!inHand) {
            TellUser(messageprocessor, QStringLiteral("Reading found for unknown patient with ID: ") + id);
            continue;
        }
        // The patient is known but was not chosen, so the reading is passed over without a
        // message.
        if (!inHand->Chosen)
            continue;
        // The try covers a single line, so a bad reading is reported and the loop goes on; an
        // error from DataLines lies outside it and ends the conversion.
        try {
            AddSessionReading(inHand->Record->Editable(), fields);
        } catch (const std::exception&) {
            TellUser(inHand->Messages.get(), QStringLiteral("Invalid reading found: ") + line);
        }
    }
}

void TfMiniWrightDigital::HandOver(PlatformStringList& ObjectRecipient)
{
    // Runs from last to first, the same order in which Convert had the processors made.
    for (auto inHand = frecords.rbegin(); inHand != frecords.rend(); ++inHand) {
        if (!inHand->Chosen)
            continue;
        TSpirometryRecord& record = inHand->Record->Editable();
        // Done after the readings are in and before checkPredictedData decides whether predicted
        // values are calculated.
        record.setAgeFromDOBAndStartDate();
        if (record.Demographic().checkPredictedData())
            record.Demographic().CalculatePredicteds();
        // Ends only the batch; the entry still owns the record, so the reference stays good for
        // the lines below.
        inHand->Batch.reset();
        record.SetModified(true);
        // After release the entry's Record is null, so nothing may use this entry's record again
        // before Convert clears the list.
        ObjectRecipient.AddObject(record.Description(), inHand->Record.release());
    }
}
