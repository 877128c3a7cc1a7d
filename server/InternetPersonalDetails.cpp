/*
 * Carries the personal details of one patient and one record between three places: the "patient"
 * and "record" elements of the details file, a spirometry record, and the audit's patient details.
 * The root methods find or add the elements by id and hand them to readFromXML or writeToXML,
 * where an empty node means that this half is skipped. A record element names its patient, so
 * reading goes from record to patient. Each element holds a hash made from its id and a constant;
 * reading checks it, writing renews it, and the outcome travels on into the spirometry record's
 * header. A height of zero or below means none throughout.
 */
#include "server/InternetPersonalDetails.h"

#include "foundation/core/Exceptions.h"
#include "foundation/core/VaskStringList.h"
#include "foundation/core/VaskTypes.h"
#include "record/DMYDates.h"
#include "record/Demographic.h"
#include "record/PatientTexts.h"
#include "record/SpirometryRecord.h"
#include "record/XmlValueForms.h"
#include "server/AnonymousPatientDetails.h"
#include "server/PersonalDetailsHash.h"
#include "server/PersonalDetailsXml.h"

#include <cmath>
#include <cstring>

namespace {

// Reading and writing the children of one element.
class TElementValues
{
public:
    // A pugi node is a handle, so the Add methods change the document itself even though the node
    // is held by value.
    explicit TElementValues(pugi::xml_node element)
        : FElement(element)
    { }

    bool Has(const char* name) const { return bool(FElement.child(name)); }
    QString Text(const char* name) const { return KpdText(FElement.child(name)); }
    int32_t Integer(const char* name, int32_t missing) const
    {
        // The caller's value stands in for a missing child only; a child that is present goes
        // through the conversion whatever its text.
        const pugi::xml_node child = FElement.child(name);
        return child ? XmlTextToInteger(KpdText(child)) : missing;
    }
    // A number beyond double, or an infinity or not-a-number spelt as a word
    // ("INF", "NaN"), does not convert: the file never holds one.
    float Float(const char* name) const
    {
        const pugi::xml_node child = FElement.child(name);
        if (!child)
            return 0.0F;
        const double value = XmlTextToFloat(KpdText(child));
        if (!std::isfinite(value))
            throw Exception(QStringLiteral("Cannot convert value to float"));
        return static_cast<float>(value);
    }
    bool Bool(const char* name) const
    {
        const pugi::xml_node child = FElement.child(name);
        return child && XmlTextToBool(KpdText(child));
    }
    TDateTime Date(const char* name) const
    {
        // A missing date reads as NoDateOfBirth for every date of the file, the start, end and
        // save dates included.
        const pugi::xml_node child = FElement.child(name);
        return child ? XmlTextToDateTime(KpdText(child)) : NoDateOfBirth;
    }

    void AddText(const char* name, const QString& v) { AddKpdChild(FElement, name, v); }
    void AddInteger(const char* name, int64_t v) { AddKpdChild(FElement, name, XmlIntegerToText(v)); }
    void AddFloat(const char* name, float v) { AddKpdChild(FElement, name, XmlFloatToText(v)); }
    void AddBool(const char* name, bool v) { AddKpdChild(FElement, name, XmlBoolToText(v)); }
    void AddDate(const char* name, TDateTime v) { AddKpdChild(FElement, name, XmlDateTimeToText(v)); }

private:
    pugi::xml_node FElement;
};

// An id attribute that is missing or not an integer reads as -1.
int32_t IdAttribute(const pugi::xml_node& element, const char* name)
{
    try {
        return XmlTextToInteger(KpdAttribute(element, name));
    } catch (const Exception&) {
        return -1;
    }
}

// Takes the stored hash out, puts it back at the end and answers whether it
// is the one the id gives.
bool CheckHash(pugi::xml_node element, int32_t id, int64_t elementConstant)
{
    // Reading an element therefore changes the document: the hash moves behind its siblings, and
    // an element without one gains a "hash" child. The text is taken first because the node handle
    // is no longer valid after the removal.
    const pugi::xml_node hash = element.child("hash");
    const QString stored = KpdText(hash);
    element.remove_child(hash);
    AddKpdChild(element, "hash", stored);
    return stored == PersonalDetailsElementHash(id, elementConstant);
}

void ReplaceHash(pugi::xml_node element, int32_t id, int64_t elementConstant)
{
    // child() finds the first match, so the loop is what clears out repeated hashes and leaves
    // exactly one.
    while (pugi::xml_node hash = element.child("hash"))
        element.remove_child(hash);
    AddKpdChild(element, "hash", PersonalDetailsElementHash(id, elementConstant));
}

QString OrElse(const QString& text, const char* instead)
{
    return text.isEmpty() ? QString::fromLatin1(instead) : text;
}

TPredictedRace ParsedRace(const QString& text)
{
    // A text that names no race becomes orUnknown, so one odd word in the file does not stop the
    // rest of the details from reaching the record.
    try {
        return StringToRace(text);
    } catch (const Exception&) {
        return orUnknown;
    }
}

TSex ParsedSex(const QString& text)
{
    // The four texts are the spellings to recognise; when the conversion raises, the sex counts as
    // unknown, as with the race.
    try {
        return TextToSex(
            text, SexStrings[tsUnknown], SexStrings[tsMale], SexStrings[tsFemale], SexStrings[tsVarious]);
    } catch (const Exception&) {
        return tsUnknown;
    }
}

pugi::xml_node ChildAdded(pugi::xml_node root, const char* name)
{
    return KpdChildAdded(root, name);
}

} // namespace

// Compares the attribute as text, not as a number: id 7 finds "7" but neither "07" nor " 7". An
// element without the attribute cannot match, the first of several matches wins, and no match
// gives an empty node.
pugi::xml_node FindPersonalDetailsElement(
    pugi::xml_node parent, const char* name, const char* attribute, int32_t id)
{
    const QByteArray text = QByteArray::number(id);
    for (const pugi::xml_node child : parent.children(name))
        if (std::strcmp(child.attribute(attribute).value(), text.constData()) == 0)
            return child;
    return {};
}

namespace {

// The element of that id, appended with its id attribute when there is none.
pugi::xml_node FoundOrAdded(pugi::xml_node parent, const char* name, const char* attribute, int32_t id)
{
    pugi::xml_node element = FindPersonalDetailsElement(parent, name, attribute, id);
    // A new element has its id attribute and no children yet, so reading a height from it gives 0
    // until it is written.
    if (!element) {
        element = parent.append_child(name);
        SetKpdAttribute(element, attribute, QString::number(id));
    }
    return element;
}

} // namespace

QString TInternetPersonalDetails::DescribePatient() const
{
    const QString dob = (DOB == 0 || DOB == NoDateOfBirth) ? QStringLiteral("No DOB") : DateToDMYString(DOB);
    return OrElse(FamilyName, "No surname") + QStringLiteral(", ") + OrElse(FirstName, "No first name")
        + QStringLiteral(", ") + OrElse(PatientId, "No ID") + QStringLiteral(", ") + dob;
}

QString TInternetPersonalDetails::DescribeRecord() const
{
    return DescribePatient() + QStringLiteral(", ") + DateToDMYString(StartDate) + QStringLiteral(", ")
        + DateToDMYString(EndDate);
}

// Changes this object alone; the file and the spirometry record follow when it is written to them.
// The database id takes the place of PatientId, so patient 42 becomes "42", Anonymous. Fields not
// set here keep their values, Race, Sex and auditworkplace among them.
void TInternetPersonalDetails::Anonymise()
{
    PatientId = QString::number(InternetPatientId);
    FirstName = QStringLiteral("Anonymous");
    FamilyName = QStringLiteral("Anonymous");
    MiddleNames.clear();
    workplace.clear();
    DOB = NoDateOfBirth;
    RecordHeight = 0;
    PatientHeight = 0;
}

void TInternetPersonalDetails::readFromXML(pugi::xml_node patient, pugi::xml_node record)
{
    readFromXML(patient, record, PersonalDetailsElementHashConstant());
}

// Takes the constant as a parameter so that a loop over many elements fetches it once. When a node
// is empty, its fields and its hash check keep their former values, and just its availability flag
// turns false.
void TInternetPersonalDetails::readFromXML(
    pugi::xml_node patient, pugi::xml_node record, int64_t elementConstant)
{
    FPatientNodeAvailable = bool(patient);
    if (patient) {
        const TElementValues values(patient);
        InternetPatientId = IdAttribute(patient, "internetpatientid");
        PatientId = values.Text("patientid");
        FirstName = values.Text("firstname");
        FamilyName = values.Text("familyname");
        MiddleNames = values.Text("middlenames");
        DOB = values.Date("dob");
        Race = values.Text("race");
        Sex = values.Text("sex");
        auditworkplace = values.Text("auditworkplace");
        PatientHeight = values.Float("height");
        ReadOnlyPatient = values.Bool("readonlypatient");
        // Kept apart from the value, because a missing child and a stored false both read as
        // false.
        ReadOnlyPatientNodePresent = values.Has("readonlypatient");
        // Has to run before the record is read: the record's own "internetpatientid" overwrites
        // InternetPatientId below, and the hash belongs to the id in the patient's attribute.
        FPatientHashCheck = CheckHash(patient, InternetPatientId, elementConstant);
    }
    FRecordNodeAvailable = bool(record);
    if (record) {
        const TElementValues values(record);
        InternetRecordId = IdAttribute(record, "internetrecordid");
        // The record's link has the last word on the patient id; a record without the link sets it
        // to -1, even when the patient element gave a valid one.
        InternetPatientId = values.Integer("internetpatientid", -1);
        workplace = values.Text("workplace");
        SaveDateTime = values.Date("savedatetime");
        RecordHeight = values.Float("height");
        StartDate = values.Date("startdate");
        EndDate = values.Date("enddate");
        ReadOnlyRecord = values.Bool("readonlyrecord");
        ReadOnlyRecordNodePresent = values.Has("readonlyrecord");
        FRecordHashCheck = CheckHash(record, InternetRecordId, elementConstant);
    }
}

void TInternetPersonalDetails::writeToXML(pugi::xml_node patient, pugi::xml_node record)
{
    writeToXML(patient, record, PersonalDetailsElementHashConstant());
}

// Rebuilds the children of the given elements from this object. The id attributes are not touched,
// so the caller must pass the elements of these very ids; otherwise the hash would not fit the
// attribute at the next reading.
void TInternetPersonalDetails::writeToXML(
    pugi::xml_node patient, pugi::xml_node record, int64_t elementConstant)
{
    FPatientNodeAvailable = bool(patient);
    if (patient) {
        // Fetches the audit workplace from the file when this object has none. It must happen
        // before the children are removed, or writing details that came from a spirometry record,
        // which carries no audit workplace, would lose it.
        if (auditworkplace.isEmpty() && patient.child("auditworkplace"))
            auditworkplace = KpdText(patient.child("auditworkplace"));
        RemoveKpdChildren(patient);
        TElementValues values(patient);
        values.AddText("patientid", PatientId);
        values.AddText("firstname", FirstName);
        values.AddText("familyname", FamilyName);
        values.AddText("middlenames", MiddleNames);
        values.AddDate("dob", DOB);
        values.AddText("race", Race);
        values.AddText("sex", Sex);
        values.AddText("auditworkplace", auditworkplace);
        values.AddFloat("height", PatientHeight);
        values.AddBool("readonlypatient", ReadOnlyPatient);
        values.AddText("hash", PersonalDetailsElementHash(InternetPatientId, elementConstant));
    }
    FRecordNodeAvailable = bool(record);
    if (record) {
        RemoveKpdChildren(record);
        TElementValues values(record);
        values.AddInteger("internetpatientid", InternetPatientId);
        values.AddText("workplace", workplace);
        values.AddDate("savedatetime", SaveDateTime);
        values.AddFloat("height", RecordHeight);
        values.AddDate("startdate", StartDate);
        values.AddDate("enddate", EndDate);
        values.AddBool("readonlyrecord", ReadOnlyRecord);
        values.AddText("hash", PersonalDetailsElementHash(InternetRecordId, elementConstant));
    }
}

// InternetRecordId must be set before the call, or InternetPatientId when there are no records to
// search. The record is looked up first because it names the patient: if record 12 links to
// patient 7, patient 7 is read whatever InternetPatientId held before.
void TInternetPersonalDetails::readFromXMLRoot(pugi::xml_node patients, pugi::xml_node records)
{
    pugi::xml_node record;
    if (records) {
        record = FindPersonalDetailsElement(records, "record", "internetrecordid", InternetRecordId);
        if (!record)
            throw Exception(QStringLiteral("This record does not exist in the patient details file."));
        const pugi::xml_node patientId = record.child("internetpatientid");
        // A missing link raises here; readFromXML would quietly turn it into -1.
        if (!patientId)
            throw Exception(QStringLiteral("No \"internetpatientid\" node for this record."));
        InternetPatientId = XmlTextToInteger(KpdText(patientId));
    }
    pugi::xml_node patient;
    if (patients) {
        patient = FindPersonalDetailsElement(patients, "patient", "internetpatientid", InternetPatientId);
        // When this raises, InternetPatientId may already be the one found in the record, while
        // the other fields are still as they were.
        if (!patient)
            throw Exception(QStringLiteral("This patient does not exist in the patient details file."));
    }
    readFromXML(patient, record);
}

void TInternetPersonalDetails::readFromXMLRoot(pugi::xml_node root)
{
    readFromXMLRoot(ChildAdded(root, "patients"), ChildAdded(root, "records"));
}

// The empty records node skips the record lookup, so InternetPatientId must be set beforehand. The
// record's fields stay, but its node then counts as not available.
void TInternetPersonalDetails::readPatientFromXMLRoot(pugi::xml_node root)
{
    readFromXMLRoot(ChildAdded(root, "patients"), pugi::xml_node());
}

void TInternetPersonalDetails::writeToXMLRoot(pugi::xml_node patients, pugi::xml_node records)
{
    writeToXMLRoot(patients, records, PersonalDetailsElementHashConstant());
}

void TInternetPersonalDetails::writeToXMLRoot(
    pugi::xml_node patients, pugi::xml_node records, int64_t elementConstant)
{
    // Runs before this object's own record is looked up or added. With RecordHeight 172 and two
    // records of the patient holding 0 and 180, the first becomes 172 and the second keeps 180.
    if (RecordHeight > 0 && records) {
        // A height typed for one record reaches the patient's records that have none.
        for (pugi::xml_node child : records.children()) {
            const pugi::xml_node patientId = child.child("internetpatientid");
            if (!patientId || XmlTextToInteger(KpdText(patientId)) != InternetPatientId)
                continue;
            // A separate object holds the other record while it is read and written back, so its
            // dates, workplace and flags do not mix with the ones here.
            TInternetPersonalDetails other;
            other.readFromXML(pugi::xml_node(), child, elementConstant);
            if (other.RecordHeight <= 0) {
                other.RecordHeight = RecordHeight;
                other.writeToXML(pugi::xml_node(), child, elementConstant);
            }
        }
    }
    // A negative id, such as the -1 of an unreadable attribute, adds no element; the empty node
    // makes writeToXML skip that half.
    const pugi::xml_node patient = InternetPatientId >= 0 && patients
        ? FoundOrAdded(patients, "patient", "internetpatientid", InternetPatientId)
        : pugi::xml_node();
    const pugi::xml_node record = InternetRecordId >= 0 && records
        ? FoundOrAdded(records, "record", "internetrecordid", InternetRecordId)
        : pugi::xml_node();
    // A record that came back from the server without its height must not
    // take away the height the file keeps for it.
    if (PatientHeight <= 0 && patient)
        PatientHeight = TElementValues(patient).Float("height");
    // The stored height is taken over only while the record still belongs to this patient; after a
    // move from patient 7 to patient 9, the height kept for 7 is not carried along. Both heights
    // have to be fetched before writeToXML replaces the children.
    if (RecordHeight <= 0 && record
        && TElementValues(record).Integer("internetpatientid", -1) == InternetPatientId)
        RecordHeight = TElementValues(record).Float("height");
    writeToXML(patient, record, elementConstant);
}

void TInternetPersonalDetails::writeToXMLRoot(pugi::xml_node root)
{
    writeToXMLRoot(ChildAdded(root, "patients"), ChildAdded(root, "records"));
}

// Without records, neither the spreading of heights nor the record half of the writing takes
// place.
void TInternetPersonalDetails::writepatientToXMLRoot(pugi::xml_node root)
{
    writeToXMLRoot(ChildAdded(root, "patients"), pugi::xml_node());
}

// Changes the audit workplace and the hash and leaves the patient's other children alone, unlike
// writeToXML, which rebuilds them all from this object. InternetPatientId must be the id of the
// given element, since the hash is made from it.
void TInternetPersonalDetails::writeTolvanAuditToXML(pugi::xml_node patient)
{
    FPatientNodeAvailable = bool(patient);
    if (!patient)
        return;
    SetKpdText(KpdChildAdded(patient, "auditworkplace"), auditworkplace);
    ReplaceHash(patient, InternetPatientId, PersonalDetailsElementHashConstant());
}

void TInternetPersonalDetails::writeTolvanAuditToXMLPatientsRoot(pugi::xml_node patients)
{
    // A patient not yet in the file gets an element holding just the id, the audit workplace and
    // the hash.
    writeTolvanAuditToXML(FoundOrAdded(patients, "patient", "internetpatientid", InternetPatientId));
}

void TInternetPersonalDetails::writeTolvanAuditToXMLRoot(pugi::xml_node root)
{
    writeTolvanAuditToXMLPatientsRoot(ChildAdded(root, "patients"));
}

void TInternetPersonalDetails::readFromSpirometryRecord(const TSpirometryRecordReadOnly& record)
{
    const TDemographicReadOnly& header = record.Demographic();
    InternetRecordId = header.InternetRecordID();
    InternetPatientId = header.InternetPatientID();
    PatientId = header.ID();
    FirstName = header.FirstName();
    MiddleNames = header.MiddleNames();
    FamilyName = header.FamilyName();
    workplace = header.Workplace();
    Race = RaceToString(header.Race());
    Sex = header.SexString();
    // The spirometry record has a single height, so it serves as both the record's and the
    // patient's.
    RecordHeight = header.Height();
    PatientHeight = header.Height();
    DOB = header.DOB();
    StartDate = record.Timeline().StartDate();
    EndDate = record.Timeline().EndDate();
    ReadOnlyRecord = header.PatientDetailsReadOnlyRecord();
    ReadOnlyPatient = header.PatientDetailsReadOnlyPatient();
    // These values do not come from the file, so there is no missing element or wrong hash to
    // report; the flags say so.
    FPatientHashCheck = true;
    FRecordHashCheck = true;
    FPatientNodeAvailable = true;
    FRecordNodeAvailable = true;
}

// The order decides the height. For a record with none, PatientHeight 170 and RecordHeight 165,
// the patient half sets 170 and the record half then replaces it with 165.
void TInternetPersonalDetails::writeToSpirometryRecord(TSpirometryRecord& record) const
{
    writePatientToSpirometryRecord(record);
    writeRecordToSpirometryRecord(record);
}

void TInternetPersonalDetails::writePatientToSpirometryRecord(TSpirometryRecord& record) const
{
    TDemographic& header = record.Demographic();
    header.SetInternetPatientID(InternetPatientId);
    header.SetID(PatientId);
    header.SetFirstName(FirstName);
    header.SetMiddleNames(MiddleNames);
    header.SetFamilyName(FamilyName);
    header.SetRace(ParsedRace(Race));
    header.SetSex(ParsedSex(Sex));
    header.SetDOB(DOB);
    // A record without a height takes the patient's; one with its own keeps it.
    // A height predicted values cannot be calculated from is not taken.
    if (header.Height() <= 0 && PatientHeight > 0 && PredictableHeight(PatientHeight))
        header.SetHeight(PatientHeight);
    header.SetPatientDetailsReadOnlyPatient(ReadOnlyPatient);
    // Read-only is switched on here and not off, so a record made read-only by one half stays so
    // when the other half allows changes.
    if (ReadOnlyPatient)
        record.SetIsReadOnly(true);
    // Comes after the race, sex, DOB and height have been set, so that the predicted values are
    // worked out from the new ones.
    if (header.checkPredictedData())
        header.CalculatePredicteds();
    header.SetPatientDetailsPatientNodeAvailable(FPatientNodeAvailable);
    header.SetPatientDetailsPatientHashCheck(FPatientHashCheck);
}

void TInternetPersonalDetails::writeRecordToSpirometryRecord(TSpirometryRecord& record) const
{
    TDemographic& header = record.Demographic();
    header.SetInternetRecordID(InternetRecordId);
    header.SetWorkplace(workplace);
    // Race, sex and DOB are set in this half too, so it gives the header the same values when it
    // is called without the patient half.
    header.SetRace(ParsedRace(Race));
    header.SetSex(ParsedSex(Sex));
    header.SetDOB(DOB);
    header.SetPatientDetailsReadOnlyRecord(ReadOnlyRecord);
    if (ReadOnlyRecord)
        record.SetIsReadOnly(true);
    header.SetPatientDetailsRecordNodeAvailable(FRecordNodeAvailable);
    header.SetPatientDetailsRecordHashCheck(FRecordHashCheck);
    writeHeightToSpirometryRecord(record);
}

// The record's own height goes first: 165 and 170 give 165, while 0 and 170 give 170. With
// neither, the answer is zero or below.
float TInternetPersonalDetails::HeightForRecord() const
{
    return RecordHeight > 0 ? RecordHeight : PatientHeight;
}

// Replaces a height the record already has, whereas the patient half merely fills a missing one. A
// height that PredictableHeight refuses leaves the record's own in place, and the predicted values
// are still recalculated when the data allows it.
void TInternetPersonalDetails::writeHeightToSpirometryRecord(TSpirometryRecord& record) const
{
    TDemographic& header = record.Demographic();
    if (PredictableHeight(HeightForRecord()))
        header.SetHeight(HeightForRecord());
    if (header.checkPredictedData())
        header.CalculatePredicteds();
}

void TInternetPersonalDetails::writeToTolvanAudit(TAnonymousPatientDetails& details) const
{
    details.SetWorkplace(auditworkplace);
}

// The audit's workplace goes to auditworkplace; the record's workplace is a field of its own and
// stays as it is.
void TInternetPersonalDetails::readFromTolvanAudit(const TAnonymousPatientDetailsReadOnly& details)
{
    InternetPatientId = details.DatabasePatientId();
    auditworkplace = details.Workplace();
}

// Collects the workplaces of this patient's records, adding those that are not empty and that the
// list does not yet hold. This object serves as the buffer: afterwards its record fields are those
// of the last matching record, and its patient node counts as not available. InternetPatientId
// survives, since just the records linked to it are read.
void TInternetPersonalDetails::writeAllRecordsWorkplacesToTolvanAuditFromRecordsRoot(
    pugi::xml_node records, TVaskStringList& list)
{
    const int64_t elementConstant = PersonalDetailsElementHashConstant();
    for (const pugi::xml_node child : records.children()) {
        const pugi::xml_node patientId = child.child("internetpatientid");
        if (!patientId || XmlTextToInteger(KpdText(patientId)) != InternetPatientId)
            continue;
        readFromXML(pugi::xml_node(), child, elementConstant);
        if (!workplace.isEmpty() && list.IndexOf(workplace) < 0)
            list.Add(workplace);
    }
}

void TInternetPersonalDetails::writeAllRecordsWorkplacesToTolvanAuditFromXMLRoot(
    pugi::xml_node root, TVaskStringList& list)
{
    writeAllRecordsWorkplacesToTolvanAuditFromRecordsRoot(ChildAdded(root, "records"), list);
}

// Compares heights and dates exactly, with no tolerance. SaveDateTime and the hash and node flags
// take no part, so two records saved at different times can still be the same.
bool TInternetPersonalDetails::sameRecordInfoExceptReadOnly(const TInternetPersonalDetails& o) const
{
    return InternetRecordId == o.InternetRecordId && InternetPatientId == o.InternetPatientId
        && workplace == o.workplace && StartDate == o.StartDate && EndDate == o.EndDate
        && RecordHeight == o.RecordHeight;
}

bool TInternetPersonalDetails::sameRecordInfo(const TInternetPersonalDetails& o) const
{
    return sameRecordInfoExceptReadOnly(o) && ReadOnlyRecord == o.ReadOnlyRecord;
}

// The audit workplace counts as a patient detail here, while the record's workplace is compared in
// sameRecordInfoExceptReadOnly.
bool TInternetPersonalDetails::samePatientInfoExceptReadOnly(const TInternetPersonalDetails& o) const
{
    return InternetPatientId == o.InternetPatientId && PatientId == o.PatientId && FirstName == o.FirstName
        && FamilyName == o.FamilyName && MiddleNames == o.MiddleNames && DOB == o.DOB && Race == o.Race
        && Sex == o.Sex && auditworkplace == o.auditworkplace && PatientHeight == o.PatientHeight;
}

bool TInternetPersonalDetails::samePatientInfo(const TInternetPersonalDetails& o) const
{
    return samePatientInfoExceptReadOnly(o) && ReadOnlyPatient == o.ReadOnlyPatient;
}

// The results of the hash and node checks go along with the values, so the copy reports the same
// state of the file as its source.
void TInternetPersonalDetails::copyPatientDetails(const TInternetPersonalDetails& o)
{
    InternetPatientId = o.InternetPatientId;
    PatientId = o.PatientId;
    FirstName = o.FirstName;
    FamilyName = o.FamilyName;
    MiddleNames = o.MiddleNames;
    DOB = o.DOB;
    Race = o.Race;
    Sex = o.Sex;
    FPatientHashCheck = o.FPatientHashCheck;
    FPatientNodeAvailable = o.FPatientNodeAvailable;
    ReadOnlyPatient = o.ReadOnlyPatient;
    ReadOnlyPatientNodePresent = o.ReadOnlyPatientNodePresent;
    auditworkplace = o.auditworkplace;
    PatientHeight = o.PatientHeight;
}

// Race, Sex and DOB are copied here as well, matching what writeRecordToSpirometryRecord puts into
// the header. InternetPatientId is not: after this call alone the object still belongs to its
// former patient.
void TInternetPersonalDetails::copyRecordDetails(const TInternetPersonalDetails& o)
{
    InternetRecordId = o.InternetRecordId;
    workplace = o.workplace;
    Race = o.Race;
    Sex = o.Sex;
    DOB = o.DOB;
    StartDate = o.StartDate;
    EndDate = o.EndDate;
    ReadOnlyRecord = o.ReadOnlyRecord;
    ReadOnlyRecordNodePresent = o.ReadOnlyRecordNodePresent;
    RecordHeight = o.RecordHeight;
    FRecordHashCheck = o.FRecordHashCheck;
    FRecordNodeAvailable = o.FRecordNodeAvailable;
}

// Race, Sex and DOB are set by both halves, from the same source, so the order of the two calls
// does not matter.
void TInternetPersonalDetails::Copy(const TInternetPersonalDetails& o)
{
    copyPatientDetails(o);
    copyRecordDetails(o);
}
