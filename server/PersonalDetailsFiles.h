#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>

class IProcessUserMessage;
class QIODevice;
class TInternetPersonalDetails;
class TInternetPersonalDetailsList;
class TPersonalDetailsXml;
class TSpirometryRecordReadOnly;

// The routines through which the program opens, checks, reads, creates,
// merges and saves the personal-details file. Every message goes to the
// caller's sink as caption, text and help link; no routine lets an error
// escape: each turns it into a message and a negative answer. Every write
// goes through TPersonalDetailsFileRewrite (lock, load, merge, write aside,
// replace), so a failure leaves the previous file byte-identical.
//
// "Load" routines open the file named by the program option
// InternetPersonalDetailsFilename; "Read" routines work on a loaded document.

// True when the file does not exist, otherwise only when it opens and validates.
bool CheckPersonalDetailsFile(const QString& fileName, IProcessUserMessage* sink);
// True when the file exists; otherwise "Cannot find the patient details file".
bool PersonalDetailsFileExists(const QString& fileName, IProcessUserMessage* sink);
// True when the file exists; otherwise asks "Create a new patient details
// file?" with OK and Cancel (AskServerMessageAndUrl) and answers true for OK.
// OK makes the file's folder, with any missing parents (a fresh profile may
// have no documents folder), so that the file can be written when it is
// first needed; whatever cannot be made is reported by that write.
bool ConfirmNewPersonalDetailsFile(const QString& fileName);
// Whether the file can be written now: its lock can be taken and, when it
// exists, it opens for reading and writing. Nothing is written or created
// (the lock is let go at once). When it cannot, reason says why.
bool PersonalDetailsFileWritable(const QString& fileName, QString& reason);
// "New patient details file created".
void ReportNewPersonalDetailsFile(const QString& fileName, IProcessUserMessage* sink);

// Root "personaldetails" with "records", "patients" and "version" 2.
std::unique_ptr<TPersonalDetailsXml> NewPersonalDetailsXml();
// Opens the file for reading (taking no lock), then LoadPersonalDetailsXml;
// "Cannot open patient details file" when it cannot be opened.
std::unique_ptr<TPersonalDetailsXml> OpenPersonalDetailsXml(
    const QString& fileName, IProcessUserMessage* sink);
// Loads the stream under the hourglass, then checks it (PersonalDetailsXmlInvalid);
// none when it is unreadable ("Could not open the patient details") or invalid.
std::unique_ptr<TPersonalDetailsXml> LoadPersonalDetailsXml(QIODevice& stream, IProcessUserMessage* sink);
// "Corrupted patient details file" when there is no document, no root or no root "version".
bool PersonalDetailsXmlCorrupted(const TPersonalDetailsXml* document, IProcessUserMessage* sink);
// Corrupted, or "Please upgrade Tarvo" for a "version" of 3 or more.
bool PersonalDetailsXmlInvalid(const TPersonalDetailsXml* document, IProcessUserMessage* sink);

// The record entries (readRecordsFromXMLRoot); none after "Could not open the patient details".
std::unique_ptr<TInternetPersonalDetailsList> LoadPersonalDetailsRecords(IProcessUserMessage* sink);
std::unique_ptr<TInternetPersonalDetailsList> ReadPersonalDetailsRecords(
    TPersonalDetailsXml& document, IProcessUserMessage* sink);
// The patient entries (readPatientsFromXMLRoot); none after "Could not load the patient details".
std::unique_ptr<TInternetPersonalDetailsList> LoadPersonalDetailsPatients(IProcessUserMessage* sink);
std::unique_ptr<TInternetPersonalDetailsList> ReadPersonalDetailsPatients(
    TPersonalDetailsXml& document, IProcessUserMessage* sink);
// The identity of details.InternetRecordId and its patient; false after
// "Could not open the patien details" (or when the file cannot be opened).
bool LoadOnePersonalDetails(TInternetPersonalDetails& details, IProcessUserMessage* sink);
bool ReadOnePersonalDetails(
    TPersonalDetailsXml& document, TInternetPersonalDetails& details, IProcessUserMessage* sink);

// Whether the file names the server patient id, in a patient entry or as
// the patient of a record entry; false when the file does not exist or
// cannot be read (whoever writes it next reports that).
bool PersonalDetailsFileHoldsPatient(const QString& fileName, int32_t internetPatientId);
// Whether the file has a record entry of the server record id; false as above.
bool PersonalDetailsFileHoldsRecord(const QString& fileName, int32_t internetRecordId);

// True, with "The patient details file has been tampered with..." under the
// caller's caption and link, when the details have no patient half or their
// patient hash failed. The record half is not examined.
bool PersonalDetailsTampered(const TInternetPersonalDetails& details, const QString& caption,
    const QString& url, IProcessUserMessage* sink);

// Removes the empty elements, sets the root's "hash" (added at the end when
// missing) to the file hash and writes the document to the stream.
void SavePersonalDetailsXml(QIODevice& stream, TPersonalDetailsXml& document);
// The bytes SavePersonalDetailsXml writes.
QByteArray PersonalDetailsXmlBytes(TPersonalDetailsXml& document);

// Merges one identity into the file, creating it when missing ("New patient
// details file created"). A file that cannot be locked or opened gives
// (failureCaption, failureText + ". Message returned: " + reason); a merge or
// write that fails gives ("Could not save the patient details",
// "Unexpected Error: " + message).
bool SavePersonalDetailsToFile(const TInternetPersonalDetails& details, const QString& fileName,
    IProcessUserMessage* sink, const QString& failureText, const QString& failureCaption);
// The identity of the record (readFromSpirometryRecord), merged.
bool SaveRecordPersonalDetails(const TSpirometryRecordReadOnly& record, const QString& fileName,
    IProcessUserMessage* sink, const QString& failureText, const QString& failureCaption);
// The same with "Cannot open patient details file" as text and caption.
bool SaveRecordPersonalDetails(
    const TSpirometryRecordReadOnly& record, const QString& fileName, IProcessUserMessage* sink);

// Writes the list as the file's whole content; a new file is reported as
// ("New patient details file created", newFileText, newFileUrl).
bool SavePersonalDetailsListToFile(TInternetPersonalDetailsList& list, const QString& fileName,
    IProcessUserMessage* sink, const QString& failureText, const QString& failureCaption,
    const QString& newFileUrl, const QString& newFileText);
// Replaces everything the stream holds by the list's document. Errors give
// ("Could not save the patient details", "Unexpected Error: <message>when
// saving "<file>"").
bool WritePersonalDetailsListToStream(TInternetPersonalDetailsList& list, QIODevice& stream,
    IProcessUserMessage* sink, bool fileExisted, const QString& newFileUrl, const QString& newFileText);
bool SavePersonalDetailsListToStream(
    TInternetPersonalDetailsList& list, QIODevice& stream, IProcessUserMessage* sink, bool fileExisted);
