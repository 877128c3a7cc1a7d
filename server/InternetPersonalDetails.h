#pragma once

#include "foundation/core/DateTime.h"
#include "foundation/core/TObject.h"

#include <QString>

#include <pugixml.hpp>

#include <cstdint>

class TAnonymousPatientDetails;
class TAnonymousPatientDetailsReadOnly;
class TSpirometryRecord;
class TSpirometryRecordReadOnly;
class TVaskStringList;

// The identity of one server patient and one server record, as the local
// personal-details (KPD) file keeps it: the only place patients are named.
//
// Patient half: InternetPatientId, PatientId, the three names, DOB, Race,
// Sex, auditworkplace, PatientHeight, ReadOnlyPatient and the patient flags.
// Record half: InternetRecordId, workplace, StartDate, EndDate,
// SaveDateTime, RecordHeight, ReadOnlyRecord and the record flags. DOB, Race
// and Sex belong to both.
//
// In the file, a "patient" element (attribute "internetpatientid") holds
// "patientid", "firstname", "familyname", "middlenames", "dob", "race",
// "sex", "auditworkplace", "height", "readonlypatient", "hash"; a "record"
// element (attribute "internetrecordid") holds "internetpatientid",
// "workplace", "savedatetime", "height", "startdate", "enddate",
// "readonlyrecord", "hash". Values in the text forms of XmlValueForms.h;
// a missing date reads as 1 January 3000 (NoDateOfBirth), a missing id or
// one that is not an integer as -1. A child whose text does not convert makes
// the read raise.
//
// The hash of an element depends on its id alone (PersonalDetailsHash.h);
// reading compares the stored one and sets PatientHashCheck or
// RecordHashCheck. Operations taking an element constant use it in place of
// reading the setting, for work on many elements.
class TInternetPersonalDetails : public TObject
{
public:
    TInternetPersonalDetails() = default;

    int32_t InternetRecordId = -1;
    int32_t InternetPatientId = -1;
    QString PatientId;
    QString FirstName;
    QString MiddleNames;
    QString FamilyName;
    QString workplace;
    QString auditworkplace;
    QString Race;
    // "Unknown", "Male", "Female" or "Various".
    QString Sex;
    float RecordHeight = 0;
    float PatientHeight = 0;
    TDateTime DOB = 0;
    TDateTime StartDate = 0;
    TDateTime EndDate = 0;
    // Carried through the file unchanged; 0 for details taken from a record.
    TDateTime SaveDateTime = 0;
    bool ReadOnlyRecord = false;
    bool ReadOnlyPatient = false;
    bool ReadOnlyRecordNodePresent = false;
    bool ReadOnlyPatientNodePresent = false;

    bool PatientHashCheck() const { return FPatientHashCheck; }
    bool RecordHashCheck() const { return FRecordHashCheck; }
    bool PatientNodeAvailable() const { return FPatientNodeAvailable; }
    bool RecordNodeAvailable() const { return FRecordNodeAvailable; }

    // "Family, First, PatientId, dd/mm/yyyy", an empty part given as "No
    // surname", "No first name", "No ID", a date of birth of 0 or the missing
    // date as "No DOB".
    QString DescribePatient() const;
    // DescribePatient, ", ", the start date, ", ", the end date (dd/mm/yyyy).
    QString DescribeRecord() const;
    // PatientId becomes the decimal InternetPatientId, first and family name
    // "Anonymous"; middle names and workplace emptied, DOB missing, both
    // heights 0. Race, sex, audit workplace, dates, ids and flags stay.
    void Anonymise();

    // Reads the halves whose elements are given (a null node for none); a
    // half not given keeps its fields and hash flag. Moves each element's
    // "hash" child to its end.
    void readFromXML(pugi::xml_node patient, pugi::xml_node record);
    void readFromXML(pugi::xml_node patient, pugi::xml_node record, int64_t elementConstant);
    // Rewrites all children of the elements given, with fresh hashes; an
    // empty auditworkplace first takes the element's existing one.
    void writeToXML(pugi::xml_node patient, pugi::xml_node record);
    void writeToXML(pugi::xml_node patient, pugi::xml_node record, int64_t elementConstant);

    // Finds this object's record by InternetRecordId (when records is given)
    // and its patient by the record's patient id (when patients is given),
    // then reads them. Raises "This record does not exist in the patient
    // details file.", "No "internetpatientid" node for this record." or
    // "This patient does not exist in the patient details file.".
    void readFromXMLRoot(pugi::xml_node patients, pugi::xml_node records);
    // The same on the root's "patients" and "records" (added when missing).
    void readFromXMLRoot(pugi::xml_node root);
    // Reads only the patient of InternetPatientId.
    void readPatientFromXMLRoot(pugi::xml_node root);

    // Merges this identity: a RecordHeight above 0 first fills the patient's
    // other records that have none; then the patient element (id 0 or more)
    // and the record element (id 0 or more) are found or added and written.
    // A height of 0 never replaces one the file holds: the patient element
    // keeps its height, and the record element its own while it stays with
    // the same patient (the heights of this object take those values).
    void writeToXMLRoot(pugi::xml_node patients, pugi::xml_node records);
    void writeToXMLRoot(pugi::xml_node patients, pugi::xml_node records, int64_t elementConstant);
    void writeToXMLRoot(pugi::xml_node root);
    void writepatientToXMLRoot(pugi::xml_node root);

    // Sets the element's "auditworkplace" (added when missing) and a fresh hash.
    void writeTolvanAuditToXML(pugi::xml_node patient);
    void writeTolvanAuditToXMLPatientsRoot(pugi::xml_node patients);
    void writeTolvanAuditToXMLRoot(pugi::xml_node root);

    // The identity of an open record; all four flags become true.
    // auditworkplace, SaveDateTime and the node-present flags stay.
    void readFromSpirometryRecord(const TSpirometryRecordReadOnly& record);
    void writeToSpirometryRecord(TSpirometryRecord& record) const;
    // Race and sex texts that do not parse give unknown; a read-only half
    // makes the record read-only (never the reverse). The patient half gives
    // its height only to a record that has none; the record half puts the
    // record's back (writeHeightToSpirometryRecord), since the server keeps
    // no height.
    void writePatientToSpirometryRecord(TSpirometryRecord& record) const;
    void writeRecordToSpirometryRecord(TSpirometryRecord& record) const;
    // The height this identity gives a record: RecordHeight, or PatientHeight
    // when the record's is 0.
    float HeightForRecord() const;
    // Sets the record's height to HeightForRecord, then recalculates its
    // predicted values when age, sex and height allow.
    void writeHeightToSpirometryRecord(TSpirometryRecord& record) const;

    void writeToTolvanAudit(TAnonymousPatientDetails& details) const;
    void readFromTolvanAudit(const TAnonymousPatientDetailsReadOnly& details);
    // Adds to list, once each, the non-empty workplace of every record of
    // InternetPatientId among the records element's children.
    void writeAllRecordsWorkplacesToTolvanAuditFromRecordsRoot(pugi::xml_node records, TVaskStringList& list);
    void writeAllRecordsWorkplacesToTolvanAuditFromXMLRoot(pugi::xml_node root, TVaskStringList& list);

    // Texts compare exactly, dates and heights as numbers.
    bool sameRecordInfoExceptReadOnly(const TInternetPersonalDetails& other) const;
    bool sameRecordInfo(const TInternetPersonalDetails& other) const;
    bool samePatientInfoExceptReadOnly(const TInternetPersonalDetails& other) const;
    bool samePatientInfo(const TInternetPersonalDetails& other) const;

    void copyPatientDetails(const TInternetPersonalDetails& other);
    // The record half with DOB, race and sex; SaveDateTime is not copied.
    void copyRecordDetails(const TInternetPersonalDetails& other);
    void Copy(const TInternetPersonalDetails& other);

protected:
    bool FPatientHashCheck = false;
    bool FRecordHashCheck = false;
    bool FPatientNodeAvailable = false;
    bool FRecordNodeAvailable = false;
};

// Details whose flags a test can set.
class TInternetPersonalDetailsForTesting : public TInternetPersonalDetails
{
public:
    void SetPatientHashCheck(bool v) { FPatientHashCheck = v; }
    void SetRecordHashCheck(bool v) { FRecordHashCheck = v; }
    void SetPatientNodeAvailable(bool v) { FPatientNodeAvailable = v; }
    void SetRecordNodeAvailable(bool v) { FRecordNodeAvailable = v; }
};

// The child "patient" or "record" element whose id attribute is id; null when none.
pugi::xml_node FindPersonalDetailsElement(
    pugi::xml_node parent, const char* name, const char* attribute, int32_t id);
