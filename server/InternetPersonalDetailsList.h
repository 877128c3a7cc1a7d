#pragma once

#include "foundation/core/VerySimpleList.h"
#include "server/InternetPersonalDetails.h"

class TPersonalDetailsXml;
class TVaskStringList;

// A list of identities (TInternetPersonalDetails). Every reader empties the
// list and makes it own its items.
class TInternetPersonalDetailsList : public TVerySimpleListOf<TInternetPersonalDetails>
{
public:
    using TVerySimpleListOf::Add;
    // Appends every item of other in order: new copies when this list owns
    // its items, the same objects otherwise.
    void Add(const TInternetPersonalDetailsList& other);

    void Anonymise();
    // Sets ReadOnlyRecord and ReadOnlyPatient on every item.
    void makeReadOnly();

    // writeToXMLRoot of every item, in list order.
    void writeToXML(pugi::xml_node patients, pugi::xml_node records);
    // The whole content of a file in the empty document: root
    // "personaldetails" with "version" 2, "records" and "patients", every item
    // merged in list order, empty elements removed, then the file "hash".
    void writeToBlankXMLRoot(TPersonalDetailsXml& document);
    // Adds, in list order, the non-empty workplace of every item of that patient.
    void writeAllRecordsWorkplacesToTolvanAudit(int32_t internetPatientId, TVaskStringList& list) const;

    // One entry per record element, in file order. A record whose hash passed
    // and whose id is above 0 takes the patient half of the first patient
    // with its patient id whose hash passed; every other entry has no
    // patient half. The element forms raise "Missing "records" node in the
    // patient details file." or "Missing "patients" node in the patient
    // details file." for a null element; the root forms take a missing one as empty.
    void readRecordsFromXML(pugi::xml_node patients, pugi::xml_node records);
    void readRecordsFromXMLRoot(pugi::xml_node root);
    // The patients whose hash passed and whose id is above 0.
    void readPatientsFromXML(pugi::xml_node patients);
    void readPatientsFromXMLRoot(pugi::xml_node root);
    // For each patient, the entry of its record with the latest end date
    // (the first in file order on equal end dates), among records and
    // patients whose hashes passed.
    void readFirstPerPatientFromXml(pugi::xml_node patients, pugi::xml_node records);
    void readFirstPerPatientFromXml(pugi::xml_node root);

    // The first item with that id or PatientId (exact); -1 when none.
    int indexOfInternetPatientId(int32_t id) const;
    int indexOfInternetRecordId(int32_t id) const;
    int indexOfPatientId(const QString& patientId) const;

    // By server patient id, ascending.
    void SortByPatientIdAscending();

private:
    void StartReading();
};
