#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

class IProcessUserMessage;
class TInternetPersonalDetails;
class TInternetPersonalDetailsList;

// The merge of another personal-details file into the current one.
//
// Read() takes the patient and record entries of both files. A conflict is
// an entry of the file to import whose server id the current file also holds
// and whose details differ in anything but the read-only mark. Import() then
// takes, under the current file's lock:
// - every imported entry whose server id is new to the current file;
// - an imported entry whose id the file holds only when it is still a
//   conflict and its id is among the ticked ones; it keeps its read-only
//   mark only when both it and the current entry carry one.
// Imported record entries that failed their check, or have no server id, are
// never taken: taking one would give tampered details a fresh, valid check.
// Each taken entry replaces the element of the same server id in the current
// document (a record entry writes only its record element); every other
// element stays as it was, and the file gets a new file hash. The file is
// replaced whole, and only after every read and merge has succeeded.
class TPersonalDetailsImport
{
public:
    struct TConflict
    {
        const TInternetPersonalDetails* Imported;
        const TInternetPersonalDetails* Current;
    };

    TPersonalDetailsImport();
    ~TPersonalDetailsImport();
    TPersonalDetailsImport(const TPersonalDetailsImport&) = delete;
    TPersonalDetailsImport& operator=(const TPersonalDetailsImport&) = delete;

    // Reads the file to import, then the current file (which must exist).
    // false after the messages of the read that failed: those of the reading
    // routines to the sink, "Cannot find the patient details file", or the
    // message-and-link box "Cannot open patient details file".
    bool Read(const QString& importFileName, const QString& currentFileName, IProcessUserMessage* sink);
    // Forgets what was read.
    void Clear();

    // In the imported file's order.
    std::vector<TConflict> RecordConflicts() const;
    std::vector<TConflict> PatientConflicts() const;

    // What the last Import() took, in the order it took them.
    const TInternetPersonalDetailsList& PatientsImported() const { return *FPatientsImported; }
    const TInternetPersonalDetailsList& RecordsImported() const { return *FRecordsImported; }

    // Merges into the current file. A file that cannot be locked or opened
    // gives the message-and-link box "Cannot import patient details"; a file
    // that cannot be read gives the reader's messages; a failed write gives
    // "Could not save the patient details". In each case the file is left as
    // it was and the answer is false. "Nothing found to import from this
    // patient details file" goes to the sink when nothing was taken.
    bool Import(const QString& currentFileName, const std::set<int32_t>& tickedRecordIds,
        const std::set<int32_t>& tickedPatientIds, IProcessUserMessage* sink);

private:
    std::unique_ptr<TInternetPersonalDetailsList> FImportedPatients;
    std::unique_ptr<TInternetPersonalDetailsList> FImportedRecords;
    std::unique_ptr<TInternetPersonalDetailsList> FCurrentPatients;
    std::unique_ptr<TInternetPersonalDetailsList> FCurrentRecords;
    std::unique_ptr<TInternetPersonalDetailsList> FPatientsImported;
    std::unique_ptr<TInternetPersonalDetailsList> FRecordsImported;
};
