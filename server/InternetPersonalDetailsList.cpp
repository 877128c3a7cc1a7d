/*
 * Fills a list of personal details from the "patients" and "records" elements, and merges a list
 * back into them. Each read first checks that its elements exist, so a missing one raises with the
 * old contents intact, then empties the list and makes it own its objects. Record entries get
 * their patient half by matching InternetPatientId, and only from a patient element whose hash
 * passes. Reads and writes work out the element hash constant once and hand it to each entry.
 */
#include "server/InternetPersonalDetailsList.h"

#include "foundation/core/Exceptions.h"
#include "foundation/core/VaskStringList.h"
#include "record/XmlValueForms.h"
#include "server/PersonalDetailsHash.h"
#include "server/PersonalDetailsXml.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace {

void RequireElements(pugi::xml_node patients, pugi::xml_node records)
{
    if (!records)
        throw Exception(QStringLiteral("Missing \"records\" node in the patient details file."));
    if (!patients)
        throw Exception(QStringLiteral("Missing \"patients\" node in the patient details file."));
}

// children() can also yield comments and text, which hold no patient or record to read.
bool IsElement(const pugi::xml_node& node)
{
    return node.type() == pugi::node_element;
}

} // namespace

void TInternetPersonalDetailsList::Add(const TInternetPersonalDetailsList& other)
{
    for (int i = 0; i < other.Count(); ++i) {
        // An owning list must store copies, or both lists could free the same object. A list that
        // does not own stores the same pointers, so those objects must outlive it.
        if (FreeObjects()) {
            auto copy = std::make_unique<TInternetPersonalDetails>();
            copy->Copy(*other.getByIndex(i));
            Add(copy.release());
        } else {
            Add(other.getByIndex(i));
        }
    }
}

void TInternetPersonalDetailsList::Anonymise()
{
    for (int i = 0; i < Count(); ++i)
        getByIndex(i)->Anonymise();
}

void TInternetPersonalDetailsList::makeReadOnly()
{
    for (int i = 0; i < Count(); ++i) {
        getByIndex(i)->ReadOnlyRecord = true;
        getByIndex(i)->ReadOnlyPatient = true;
    }
}

void TInternetPersonalDetailsList::writeToXML(pugi::xml_node patients, pugi::xml_node records)
{
    const int64_t elementConstant = PersonalDetailsElementHashConstant();
    for (int i = 0; i < Count(); ++i)
        getByIndex(i)->writeToXMLRoot(patients, records, elementConstant);
}

// Order matters: empty elements go before the file hash is computed, so the hash describes the
// document as it will stand, and the "hash" child is added only afterwards.
void TInternetPersonalDetailsList::writeToBlankXMLRoot(TPersonalDetailsXml& document)
{
    pugi::xml_node root = document.CreateRoot("personaldetails");
    AddKpdChild(root, "version", QStringLiteral("2"));
    const pugi::xml_node records = root.append_child("records");
    const pugi::xml_node patients = root.append_child("patients");
    writeToXML(patients, records);
    document.RemoveEmptyElements();
    AddKpdChild(root, "hash", PersonalDetailsFileHash(document));
}

// A workplace is passed on once for each matching entry, with no check for repeats here.
void TInternetPersonalDetailsList::writeAllRecordsWorkplacesToTolvanAudit(
    int32_t internetPatientId, TVaskStringList& list) const
{
    for (int i = 0; i < Count(); ++i) {
        const TInternetPersonalDetails& item = *getByIndex(i);
        if (item.InternetPatientId == internetPatientId && !item.workplace.isEmpty())
            list.Add(item.workplace);
    }
}

void TInternetPersonalDetailsList::StartReading()
{
    // Clear runs while the old ownership setting still holds; switching first would put objects
    // the list merely shared at risk of being freed.
    Clear();
    SetFreeObjects(true);
}

// Keeps an entry for each record element, even one whose hash fails; callers tell them apart by
// RecordHashCheck. Such an entry, or one without a matching patient, keeps its patient half
// unfilled.
void TInternetPersonalDetailsList::readRecordsFromXML(pugi::xml_node patients, pugi::xml_node records)
{
    RequireElements(patients, records);
    StartReading();
    const int64_t elementConstant = PersonalDetailsElementHashConstant();
    // The first patient of each id whose hash passed.
    std::vector<std::unique_ptr<TInternetPersonalDetails>> kept;
    // Holds bare pointers into the objects owned by kept. They stay valid when kept grows, because
    // only the unique_ptrs move, not the objects.
    std::unordered_map<int32_t, const TInternetPersonalDetails*> byId;
    for (const pugi::xml_node child : patients.children()) {
        if (!IsElement(child))
            continue;
        auto patient = std::make_unique<TInternetPersonalDetails>();
        patient->readFromXML(child, pugi::xml_node(), elementConstant);
        if (patient->PatientHashCheck()) {
            byId.try_emplace(patient->InternetPatientId, patient.get());
            kept.push_back(std::move(patient));
        }
    }
    for (const pugi::xml_node child : records.children()) {
        if (!IsElement(child))
            continue;
        auto* entry = new TInternetPersonalDetails();
        // Added before reading, so the list already owns the entry if the read raises.
        Add(entry);
        entry->readFromXML(pugi::xml_node(), child, elementConstant);
        if (entry->RecordHashCheck() && entry->RecordNodeAvailable() && entry->InternetRecordId > 0) {
            const auto patient = byId.find(entry->InternetPatientId);
            if (patient != byId.end())
                entry->copyPatientDetails(*patient->second);
        }
    }
}

void TInternetPersonalDetailsList::readRecordsFromXMLRoot(pugi::xml_node root)
{
    readRecordsFromXML(KpdChildAdded(root, "patients"), KpdChildAdded(root, "records"));
}

// The entries have no record half, so InternetRecordId stays -1. Two valid elements with the same
// patient id give two entries.
void TInternetPersonalDetailsList::readPatientsFromXML(pugi::xml_node patients)
{
    if (!patients)
        throw Exception(QStringLiteral("Missing \"patients\" node in the patient details file."));
    StartReading();
    const int64_t elementConstant = PersonalDetailsElementHashConstant();
    for (const pugi::xml_node child : patients.children()) {
        if (!IsElement(child))
            continue;
        auto patient = std::make_unique<TInternetPersonalDetails>();
        patient->readFromXML(child, pugi::xml_node(), elementConstant);
        if (patient->PatientHashCheck() && patient->InternetPatientId > 0)
            Add(patient.release());
    }
}

void TInternetPersonalDetailsList::readPatientsFromXMLRoot(pugi::xml_node root)
{
    readPatientsFromXML(KpdChildAdded(root, "patients"));
}

// Gives one entry per patient, the record with the latest EndDate, in order of each patient's
// first accepted record. With end dates 1, 5 and 5 March, the second record replaces the first and
// the third is dropped, as a tie keeps the earlier one.
void TInternetPersonalDetailsList::readFirstPerPatientFromXml(pugi::xml_node patients, pugi::xml_node records)
{
    RequireElements(patients, records);
    StartReading();
    const int64_t elementConstant = PersonalDetailsElementHashConstant();
    // Keyed by the attribute's text, so a patient is parsed only when a record needs it. Id 7
    // finds "7" but not "07". The first element of an id wins even if its hash then fails.
    std::unordered_map<std::string, pugi::xml_node> patientElements;
    for (const pugi::xml_node child : patients.children("patient"))
        patientElements.try_emplace(child.attribute("internetpatientid").value(), child);
    std::unordered_map<int32_t, int> entryOfPatient;
    for (const pugi::xml_node child : records.children()) {
        if (!IsElement(child))
            continue;
        auto entry = std::make_unique<TInternetPersonalDetails>();
        entry->readFromXML(pugi::xml_node(), child, elementConstant);
        if (!entry->RecordHashCheck() || !entry->RecordNodeAvailable() || entry->InternetRecordId <= 0)
            continue;
        const auto patient = patientElements.find(std::to_string(entry->InternetPatientId));
        // With no matching patient the null node leaves PatientHashCheck false, so the record is
        // skipped below.
        entry->readFromXML(patient == patientElements.end() ? pugi::xml_node() : patient->second,
            pugi::xml_node(), elementConstant);
        if (!entry->PatientHashCheck())
            continue;
        const auto known = entryOfPatient.find(entry->InternetPatientId);
        if (known == entryOfPatient.end()) {
            // Count() is taken before Add, which makes it the new entry's index.
            entryOfPatient.emplace(entry->InternetPatientId, Count());
            Add(entry.release());
        } else if (entry->EndDate > getByIndex(known->second)->EndDate) {
            // Replacing in place keeps the indexes in entryOfPatient correct.
            setByIndex(known->second, entry.release());
        }
    }
}

void TInternetPersonalDetailsList::readFirstPerPatientFromXml(pugi::xml_node root)
{
    readFirstPerPatientFromXml(KpdChildAdded(root, "patients"), KpdChildAdded(root, "records"));
}

// Returns the first match, or -1. Searching for -1 finds an entry whose id was missing, as that is
// the default.
int TInternetPersonalDetailsList::indexOfInternetPatientId(int32_t id) const
{
    for (int i = 0; i < Count(); ++i)
        if (getByIndex(i)->InternetPatientId == id)
            return i;
    return -1;
}

int TInternetPersonalDetailsList::indexOfInternetRecordId(int32_t id) const
{
    for (int i = 0; i < Count(); ++i)
        if (getByIndex(i)->InternetRecordId == id)
            return i;
    return -1;
}

// Compares the text exactly, including case. After Anonymise, PatientId holds the decimal
// InternetPatientId, so earlier ids no longer match.
int TInternetPersonalDetailsList::indexOfPatientId(const QString& patientId) const
{
    for (int i = 0; i < Count(); ++i)
        if (getByIndex(i)->PatientId == patientId)
            return i;
    return -1;
}

// Sorts by the numeric InternetPatientId, not by the PatientId text, so 9 comes before 10.
void TInternetPersonalDetailsList::SortByPatientIdAscending()
{
    SortWithCompare(+[](const TInternetPersonalDetails* a, const TInternetPersonalDetails* b) {
        // Compares rather than subtracts, since a difference such as -2 - 2147483647 would
        // overflow int32_t.
        return a->InternetPatientId < b->InternetPatientId
            ? -1
            : (a->InternetPatientId > b->InternetPatientId ? 1 : 0);
    });
}
