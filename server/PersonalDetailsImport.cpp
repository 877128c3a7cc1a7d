/*
 * Merges entries of another personal-details file into the current one in two stages. Read loads
 * both files into lists without a lock, and the conflict queries compare those lists so that a
 * caller can collect ticked ids. Import then locks and loads the current file again, picks the
 * entries against that fresh content, writes them into the document and replaces the file.
 * Patients and records run through the same helpers, steered by a table of member pointers. Import
 * needs a successful Read first, and its result lists are filled only once the merge has gone
 * through.
 */
#include "server/PersonalDetailsImport.h"

#include "foundation/core/Exceptions.h"
#include "foundation/core/TellUser.h"
#include "server/HelpPages.h"
#include "server/InternetPersonalDetailsList.h"
#include "server/MessageAndUrlService.h"
#include "server/PersonalDetailsFileRewrite.h"
#include "server/PersonalDetailsFiles.h"
#include "server/PersonalDetailsXml.h"

#include <QFile>

namespace {

QString HelpLink()
{
    return QString::fromLatin1(HelpPagePersonalDetailsFile);
}

// How one kind of entry is found, compared and marked read-only.
struct TEntryKind
{
    int32_t TInternetPersonalDetails::*Id;
    bool (TInternetPersonalDetails::*SameExceptReadOnly)(const TInternetPersonalDetails&) const;
    bool TInternetPersonalDetails::*ReadOnly;
    // Record entries are listed whether or not their check passed; patient
    // entries only when it did.
    bool ListedUnchecked;
};

// Filled by position: the id, the comparison and the read-only mark must belong to the same half
// of the entry, or records would be matched by patient data.
constexpr TEntryKind Records{&TInternetPersonalDetails::InternetRecordId,
    &TInternetPersonalDetails::sameRecordInfoExceptReadOnly, &TInternetPersonalDetails::ReadOnlyRecord, true};
constexpr TEntryKind Patients{&TInternetPersonalDetails::InternetPatientId,
    &TInternetPersonalDetails::samePatientInfoExceptReadOnly, &TInternetPersonalDetails::ReadOnlyPatient,
    false};

// Decides whether an imported entry may be considered at all, both when conflicts are listed and
// when entries are taken, so the two agree. The id must be positive: entries without a server id
// could otherwise match one another in Find and pass for the same entry.
bool Importable(const TInternetPersonalDetails& entry, const TEntryKind& kind)
{
    if (kind.ListedUnchecked && !(entry.RecordNodeAvailable() && entry.RecordHashCheck()))
        return false;
    return entry.*kind.Id > 0;
}

// A linear search in which the first entry with the id wins; the pointer returned still belongs to
// the list.
const TInternetPersonalDetails* Find(
    const TInternetPersonalDetailsList& list, const TEntryKind& kind, int32_t id)
{
    for (int i = 0; i < list.Count(); ++i)
        if (list.getByIndex(i)->*kind.Id == id)
            return list.getByIndex(i);
    return nullptr;
}

// Pairs imported entries with current ones of the same id and different details. With imported ids
// 5, 7 and 9, and a current file holding 5 unchanged and 7 altered, only 7 is reported; 9 is new
// and needs no decision. The pairs point into both lists, so they must not be used after Clear or
// another Read.
std::vector<TPersonalDetailsImport::TConflict> Conflicts(const TInternetPersonalDetailsList& imported,
    const TInternetPersonalDetailsList& current, const TEntryKind& kind)
{
    std::vector<TPersonalDetailsImport::TConflict> conflicts;
    for (int i = 0; i < imported.Count(); ++i) {
        const TInternetPersonalDetails& entry = *imported.getByIndex(i);
        if (!Importable(entry, kind))
            continue;
        const TInternetPersonalDetails* existing = Find(current, kind, entry.*kind.Id);
        if (existing && !(entry.*kind.SameExceptReadOnly)(*existing))
            conflicts.push_back({&entry, existing});
    }
    return conflicts;
}

// The imported entries to take, as owned copies in the imported order.
std::unique_ptr<TInternetPersonalDetailsList> Taken(const TInternetPersonalDetailsList& imported,
    const TInternetPersonalDetailsList& current, const TEntryKind& kind, const std::set<int32_t>& ticked)
{
    auto taken = std::make_unique<TInternetPersonalDetailsList>();
    // The copies are added as bare pointers from new, so the list has to own them.
    taken->SetFreeObjects(true);
    for (int i = 0; i < imported.Count(); ++i) {
        const TInternetPersonalDetails& entry = *imported.getByIndex(i);
        if (!Importable(entry, kind))
            continue;
        const TInternetPersonalDetails* existing = Find(current, kind, entry.*kind.Id);
        // A new id skips this test and is taken unasked. For an id already held, say 7, the entry
        // is dropped when 7 is not ticked, and also when it is ticked but no longer differs from
        // the current entry.
        if (existing && (!ticked.contains(entry.*kind.Id) || (entry.*kind.SameExceptReadOnly)(*existing)))
            continue;
        auto* copy = new TInternetPersonalDetails();
        copy->Copy(entry);
        // Set explicitly so that the copy carries the imported entry's save time, whatever Copy
        // does with it.
        copy->SaveDateTime = entry.SaveDateTime;
        // An import can lift the read-only mark of an existing entry but not impose one: imported
        // true with current false gives false.
        if (existing)
            copy->*kind.ReadOnly = entry.*kind.ReadOnly && existing->*kind.ReadOnly;
        taken->Add(copy);
    }
    return taken;
}

// The current file, opened for reading; the message-and-link box when it cannot be.
std::unique_ptr<TPersonalDetailsXml> OpenCurrentFile(const QString& fileName, IProcessUserMessage* sink)
{
    // Checked first so that a missing file gets its own message instead of the open error below.
    if (!PersonalDetailsFileExists(fileName, sink))
        return nullptr;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowServerMessageAndUrl(QStringLiteral("Cannot open patient details file"),
            QStringLiteral("Cannot open patient details file, message returned: ") + file.errorString(),
            HelpLink());
        return nullptr;
    }
    return LoadPersonalDetailsXml(file, sink);
}

} // namespace

// The result lists exist from the start because PatientsImported and RecordsImported dereference
// them even before an Import.
TPersonalDetailsImport::TPersonalDetailsImport()
    : FPatientsImported(std::make_unique<TInternetPersonalDetailsList>())
    , FRecordsImported(std::make_unique<TInternetPersonalDetailsList>())
{ }

// Defined here because the header only forward-declares the list type, and unique_ptr needs the
// complete type to delete it.
TPersonalDetailsImport::~TPersonalDetailsImport() = default;

bool TPersonalDetailsImport::Read(
    const QString& importFileName, const QString& currentFileName, IProcessUserMessage* sink)
{
    // Dropping the old lists first means a failed Read leaves nothing behind that Import could
    // merge.
    Clear();
    const std::unique_ptr<TPersonalDetailsXml> imported = OpenPersonalDetailsXml(importFileName, sink);
    if (!imported)
        return false;
    auto importedPatients = ReadPersonalDetailsPatients(*imported, sink);
    // Records are not read once patients have failed, so a single null test covers both and the
    // messages of one failure are not followed by another's.
    auto importedRecords = importedPatients ? ReadPersonalDetailsRecords(*imported, sink) : nullptr;
    if (!importedRecords)
        return false;
    const std::unique_ptr<TPersonalDetailsXml> current = OpenCurrentFile(currentFileName, sink);
    if (!current)
        return false;
    auto currentPatients = ReadPersonalDetailsPatients(*current, sink);
    auto currentRecords = currentPatients ? ReadPersonalDetailsRecords(*current, sink) : nullptr;
    if (!currentRecords)
        return false;
    // The four lists are set together, only after both files were read. Other methods test one of
    // them and dereference its partner on the strength of this.
    FImportedPatients = std::move(importedPatients);
    FImportedRecords = std::move(importedRecords);
    FCurrentPatients = std::move(currentPatients);
    FCurrentRecords = std::move(currentRecords);
    return true;
}

void TPersonalDetailsImport::Clear()
{
    FImportedPatients.reset();
    FImportedRecords.reset();
    FCurrentPatients.reset();
    FCurrentRecords.reset();
}

std::vector<TPersonalDetailsImport::TConflict> TPersonalDetailsImport::RecordConflicts() const
{
    if (!FImportedRecords)
        return {};
    return Conflicts(*FImportedRecords, *FCurrentRecords, Records);
}

std::vector<TPersonalDetailsImport::TConflict> TPersonalDetailsImport::PatientConflicts() const
{
    if (!FImportedPatients)
        return {};
    return Conflicts(*FImportedPatients, *FCurrentPatients, Patients);
}

bool TPersonalDetailsImport::Import(const QString& currentFileName, const std::set<int32_t>& tickedRecordIds,
    const std::set<int32_t>& tickedPatientIds, IProcessUserMessage* sink)
{
    // Emptied before the first exit, so a failed Import does not show the entries of an earlier
    // one.
    FPatientsImported->Clear();
    FRecordsImported->Clear();
    if (!FImportedPatients || !PersonalDetailsFileExists(currentFileName, sink))
        return false;
    std::unique_ptr<TInternetPersonalDetailsList> patients;
    std::unique_ptr<TInternetPersonalDetailsList> records;
    try {
        TPersonalDetailsFileRewrite rewrite(currentFileName);
        const bool opened = rewrite.Open();
        // The file may vanish between the existence check and the lock. Open can then succeed with
        // no file there, and an import must not create one.
        if (!opened || !rewrite.Existed()) {
            const QString reason = opened ? QStringLiteral("File not found") : rewrite.Reason();
            ShowServerMessageAndUrl(QStringLiteral("Cannot import patient details"),
                QStringLiteral("Failed to import patient details as the patient details file could not be "
                               "opened, message returned: ")
                    + reason,
                HelpLink());
            return false;
        }
        const std::unique_ptr<TPersonalDetailsXml> document = LoadPersonalDetailsXml(rewrite.File(), sink);
        if (!document)
            return false;
        // Read again under the lock: the file may have changed since Read, so the choice rests on
        // this content and not on the lists the conflicts came from.
        const auto currentPatients = ReadPersonalDetailsPatients(*document, sink);
        const auto currentRecords = currentPatients ? ReadPersonalDetailsRecords(*document, sink) : nullptr;
        if (!currentRecords)
            return false;
        patients = Taken(*FImportedPatients, *currentPatients, Patients, tickedPatientIds);
        records = Taken(*FImportedRecords, *currentRecords, Records, tickedRecordIds);
        // With nothing to take, the file is not rewritten at all.
        if (patients->Count() > 0 || records->Count() > 0) {
            const pugi::xml_node root = document->Root();
            const pugi::xml_node recordElements = KpdChildAdded(root, "records");
            const pugi::xml_node patientElements = KpdChildAdded(root, "patients");
            // A record entry writes only its record element: its patient
            // half is the imported file's, taken or not on its own.
            for (int i = 0; i < records->Count(); ++i)
                records->getByIndex(i)->writeToXMLRoot(pugi::xml_node(), recordElements);
            for (int i = 0; i < patients->Count(); ++i)
                patients->getByIndex(i)->writeToXMLRoot(patientElements, pugi::xml_node());
            // The last step that can fail; a raise here skips the hand-over of the result lists
            // below.
            rewrite.Replace(PersonalDetailsXmlBytes(*document));
        }
    } catch (const Exception& error) {
        TellUser(sink, QStringLiteral("Could not save the patient details"),
            QStringLiteral("Unexpected Error: ") + error.Message(), HelpLink());
        return false;
    }
    FPatientsImported = std::move(patients);
    FRecordsImported = std::move(records);
    // Finding nothing to take is still a success: the message is sent and the answer is true.
    if (FPatientsImported->Count() == 0 && FRecordsImported->Count() == 0)
        TellUser(sink, QStringLiteral("Nothing found to import from this patient details file"));
    return true;
}
