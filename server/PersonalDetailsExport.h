#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class IProcessUserMessage;
class TInternetPersonalDetailsList;
class TSpirometryRecordListReadOnly;

// The exports of identities into a new personal-details file that a
// co-worker can be given.

// Copies of the entries of source whose server record ids are given, in the
// order of ids; ids source does not hold are skipped. With readOnly both
// halves of each copy are marked read-only; with anonymous each copy is
// anonymised (TInternetPersonalDetails::Anonymise). source is unchanged.
std::unique_ptr<TInternetPersonalDetailsList> PersonalDetailsForExport(
    const TInternetPersonalDetailsList& source, const std::vector<int32_t>& internetRecordIds, bool readOnly,
    bool anonymous);
// The same for every entry of source.
std::unique_ptr<TInternetPersonalDetailsList> PersonalDetailsForExport(
    const TInternetPersonalDetailsList& source, bool readOnly, bool anonymous);

// The identities of the records held on the server, in list order.
std::unique_ptr<TInternetPersonalDetailsList> ServerRecordsPersonalDetails(
    const TSpirometryRecordListReadOnly& records);

// Writes the list as the whole content of fileName. An existing file is
// replaced only once the new one is whole. Success tells the sink ("New
// patient details file created", "Patient details exported successfully");
// a failure tells it ("Cannot export the patient details", "Cannot export
// the patient details as the patient details file you chose could not be
// opened. Message returned: " + reason) and leaves any old file as it was.
bool WritePersonalDetailsExport(
    TInternetPersonalDetailsList& list, const QString& fileName, IProcessUserMessage* sink);
