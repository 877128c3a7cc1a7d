#pragma once

#include <cstdint>
#include <vector>

class IProcessUserMessage;
class QString;

// What a removal took out of the personal-details file. Entries already gone
// from the file are not counted.
struct TPersonalDetailsRemoval
{
    int patientsdeleted = 0;
    int recordsdeleted = 0;
};

// Removes the "patient" entries of the server patient ids and the "record"
// entries of the server record ids from the file. Records of a removed
// patient stay unless their own ids are given. The file is locked from
// reading to writing and replaced whole with a fresh file hash, only after
// every entry has been removed in memory.
// - A missing file: "Cannot find the patient details file" to the sink.
// - A file that cannot be locked or opened: the message-and-link box
//   "Cannot delete", "Cannot delete the patients and/or records as the
//   patient details file could not be opened, message returned: " + reason.
// - An unreadable or invalid file: the reader's messages to the sink.
// - A failed write: "Could not save the patient details", "Unexpected Error: " + message.
// In every failure the file is left as it was and the answer is false.
bool RemovePersonalDetails(const QString& fileName, const std::vector<int32_t>& internetPatientIds,
    const std::vector<int32_t>& internetRecordIds, IProcessUserMessage* sink,
    TPersonalDetailsRemoval& removed);
