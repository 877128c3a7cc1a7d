/*
 * Opens records held on the server and sends records to it. invokeRequest sends the call or
 * returns false to give up before anything goes out, retrieveRequest puts the reply into members,
 * and processRequest applies those members to the caller's record, so the three must run in that
 * order. A save also remembers in invokeRequest the ids the record was sent with, and
 * ReturnedIdsRefusal weighs the reply against them before the record is changed. The derived saves
 * add a local backup on failure, or the deletion of an uploaded backup on success.
 */
#include "server/RecordRequests.h"

#include "foundation/core/FileNames.h"
#include "foundation/core/TellUser.h"
#include "record/SpirometryRecord.h"
#include "server/AnonymisedDocuments.h"
#include "server/InternetPersonalDetails.h"
#include "server/LocalRecordBackups.h"
#include "server/PersonalDetailsFiles.h"
#include "server/ServiceTarvoProxy.h"
#include "session/ProgramOptions.h"

#include <QBuffer>
#include <QDir>

#include <utility>

namespace {

// Reads a downloaded record document into the record.
void ReadRecordDocument(
    QByteArray& document, TSpirometryRecordContainer& record, IProcessUserMessage* sink, bool forcemodifiable)
{
    // QBuffer works on the caller's array without a copy of its own, so the array must outlive the
    // stream; it does, as a member of the request.
    QBuffer stream(&document);
    stream.open(QIODevice::ReadOnly);
    record.Editable().ReadFromKXFStream(stream, sink, forcemodifiable);
}

} // namespace

// Both arguments are kept as references, not copies: the record and its details must outlive the
// request.
TCallOpenSpirometryRecord::TCallOpenSpirometryRecord(
    const TInternetPersonalDetails& RecordToOpen, TSpirometryRecordContainer& SpirometryRecord)
    : FSpirometryRecord(SpirometryRecord)
    , FRecordToOpen(RecordToOpen)
{ }

bool TCallOpenSpirometryRecord::invokeRequest(const IProcessUserMessagePtr&, TServerAsyncProxy& proxy)
{
    TarvoProxy(proxy).Invoke_getspirometryrecord(FRecordToOpen.InternetRecordId);
    return true;
}

bool TCallOpenSpirometryRecord::retrieveRequest(TServerAsyncProxy& returnedproxy)
{
    return TarvoProxy(returnedproxy).Retrieve_getspirometryrecord(FSpirometryRecordStream, NewUserMessage());
}

bool TCallOpenSpirometryRecord::processRequest(const IProcessUserMessagePtr& UserMessageProcessor)
{
    if (PersonalDetailsTampered(
            FRecordToOpen, failureCaption(), failureUrlReceiveRequest(), UserMessageProcessor.get()))
        return false;
    ReadRecordDocument(FSpirometryRecordStream, FSpirometryRecord, UserMessageProcessor.get(), false);
    TSpirometryRecord& record = FSpirometryRecord.Editable();
    // The document comes without an identity, so the details are written to the record after
    // reading. The modified flag is cleared last, so that none of these changes leaves the record
    // looking edited.
    FRecordToOpen.writeToSpirometryRecord(record);
    record.Demographic().SetInInternetDatabase(true);
    record.Demographic().SetInternetRecordID(FRecordToOpen.InternetRecordId);
    record.SetModified(false);
    return true;
}

void TCallOpenSpirometryRecord::freeRequestVariables()
{
    TTarvoServerProcessMessage::freeRequestVariables();
    FSpirometryRecordStream = QByteArray();
}

TCallOpenPatientsLatestSpirometryRecord::TCallOpenPatientsLatestSpirometryRecord(
    int32_t InternetPatientId, TSpirometryRecordContainer& SpirometryRecord)
    : FSpirometryRecord(SpirometryRecord)
    , FInternetPatientId(InternetPatientId)
{ }

bool TCallOpenPatientsLatestSpirometryRecord::invokeRequest(
    const IProcessUserMessagePtr&, TServerAsyncProxy& proxy)
{
    TarvoProxy(proxy).Invoke_getpatientslastspirometryrecord(FInternetPatientId);
    return true;
}

bool TCallOpenPatientsLatestSpirometryRecord::retrieveRequest(TServerAsyncProxy& returnedproxy)
{
    return TarvoProxy(returnedproxy)
        .Retrieve_getpatientslastspirometryrecord(FSpirometryRecordStream, NewUserMessage());
}

bool TCallOpenPatientsLatestSpirometryRecord::processRequest(
    const IProcessUserMessagePtr& UserMessageProcessor)
{
    // Forces the record modifiable, where TCallOpenSpirometryRecord passes false. Nothing is
    // written to the record after reading, so the patient id of the request is not set in it.
    ReadRecordDocument(FSpirometryRecordStream, FSpirometryRecord, UserMessageProcessor.get(), true);
    return true;
}

void TCallOpenPatientsLatestSpirometryRecord::freeRequestVariables()
{
    TTarvoServerProcessMessage::freeRequestVariables();
    FSpirometryRecordStream = QByteArray();
}

TCallSaveSpirometryRecord::TCallSaveSpirometryRecord(TSpirometryRecordContainer& SpirometryRecord)
    : FSpirometryRecord(SpirometryRecord)
{ }

QString TCallSaveSpirometryRecord::RefusalText()
{
    return QStringLiteral(
        "The comments and / or opinions contain details that could be used to identify the patient (the "
        "patient's name or ID). The Tarvo database is anonymous. Please remove these details and save "
        "again.");
}

bool TCallSaveSpirometryRecord::invokeRequest(
    const IProcessUserMessagePtr& UserMessageProcessor, TServerAsyncProxy& proxy)
{
    const TSpirometryRecordReadOnly& record = FSpirometryRecord.Locked();
    // checkForPersonalDetails returns true when the record may be sent; false stops the save. This
    // check and the next run before the call, so that a refusal leaves the server without the
    // record.
    if (!record.checkForPersonalDetails()) {
        TellUser(UserMessageProcessor.get(), failureCaption(), RefusalText(), refusalUrl());
        return false;
    }
    const QString personalDetailsFile = ProgramOptions().InternetPersonalDetailsFilename();
    if (QString reason; !PersonalDetailsFileWritable(personalDetailsFile, reason)) {
        TellUser(UserMessageProcessor.get(), failureCaption(),
            PersonalDetailsNotWritableText(personalDetailsFile, reason), failureUrlSendRequest());
        return false;
    }
    // Remembered now because processRequest overwrites the record's ids. A negative id means that
    // the server has not given one yet.
    FSentInternetRecordId = record.Demographic().InternetRecordID();
    FSentInternetPatientId = record.Demographic().InternetPatientID();
    // Cleared for each sending, so that a refused earlier reply does not keep a later failure from
    // writing the personal-details file.
    FLeavePersonalDetailsFile = false;
    TarvoProxy(proxy).Invoke_SaveSerialSpirometryRecordUnEncrypted(
        AnonymisedRecordDocument(FSpirometryRecord));
    return true;
}

bool TCallSaveSpirometryRecord::retrieveRequest(TServerAsyncProxy& returnedproxy)
{
    return TarvoProxy(returnedproxy)
        .Retrieve_SaveSerialSpirometryRecordUnEncrypted(
            NewUserMessage(), FReturnedInternetRecordId, FReturnedInternetPatientId);
}

QString TCallSaveSpirometryRecord::InvalidIdsText(int32_t recordId, int32_t patientId)
{
    return QStringLiteral(
        "The Tarvo Server answered with ids that are not valid (record id %1, patient id %2), "
        "so the record has not been saved.")
        .arg(recordId)
        .arg(patientId);
}

QString TCallSaveSpirometryRecord::PersonalDetailsNotWritableText(
    const QString& fileName, const QString& reason) const
{
    // Both values go into a single arg call, which fills the places in one pass, so a "%2" inside
    // the reason is not taken for a place. FinishLaterText is virtual, and a backup upload ends
    // with its own advice.
    return QStringLiteral(
               "The record has not been sent to the Tarvo Server, because the patient details file "
               "cannot be written: %1.\r\n\r\n%2\r\n\r\n")
               .arg(reason, QDir::toNativeSeparators(fileName))
        + FinishLaterText();
}

QString TCallSaveSpirometryRecord::FinishLaterText() const
{
    return QStringLiteral(
        "The record stays open with everything typed. To finish, choose a patient details file that can be "
        "written (or the site's existing one) under Edit > Options, tab \"Internet\", then save the record "
        "again.");
}

QString TCallSaveSpirometryRecord::RecordIdChangedText(int32_t sentRecordId, int32_t recordId)
{
    return QStringLiteral("The Tarvo Server answered the save of record %1 with the record id %2, so the "
                          "record has not been saved. The patient details file has not been changed. Please "
                          "ask the person who looks after the Tarvo Server to check its record ids.")
        .arg(sentRecordId)
        .arg(recordId);
}

QString TCallSaveSpirometryRecord::RecordIdTakenText(int32_t recordId)
{
    return QStringLiteral("The Tarvo Server gave this new record the id %1, which the patient details file "
                          "already holds for another record, so the record has not been saved. The patient "
                          "details file has not been changed. Please ask the person who looks after the "
                          "Tarvo Server to check its record ids.")
        .arg(recordId);
}

QString TCallSaveSpirometryRecord::PatientIdTakenText(int32_t patientId)
{
    return QStringLiteral("The Tarvo Server gave this new patient the id %1, which the patient details file "
                          "already holds for another patient, so the record has not been saved. The patient "
                          "details file has not been changed. Please ask the person who looks after the "
                          "Tarvo Server to check its patient ids.")
        .arg(patientId);
}

// Tests the reply in order and reports the first problem. Sent id 12 answered with 15 is a changed
// record id; sent id -1 answered with 15 counts as taken only if the file already lists record 15.
// The patient id is looked up in the file only when the record was sent without one, since a
// patient the server already knows may well be listed there.
QString TCallSaveSpirometryRecord::ReturnedIdsRefusal()
{
    // Server ids start at 1: the personal-details file lists no entry of a lower one.
    if (FReturnedInternetRecordId <= 0 || FReturnedInternetPatientId <= 0)
        return InvalidIdsText(FReturnedInternetRecordId, FReturnedInternetPatientId);
    // Taking an id the file holds for another record or patient would move
    // that entry's identity to this one.
    const QString file = ProgramOptions().InternetPersonalDetailsFilename();
    QString refusal;
    if (FSentInternetRecordId >= 0 && FReturnedInternetRecordId != FSentInternetRecordId)
        refusal = RecordIdChangedText(FSentInternetRecordId, FReturnedInternetRecordId);
    else if (FSentInternetRecordId < 0 && PersonalDetailsFileHoldsRecord(file, FReturnedInternetRecordId))
        refusal = RecordIdTakenText(FReturnedInternetRecordId);
    else if (FSentInternetPatientId < 0 && PersonalDetailsFileHoldsPatient(file, FReturnedInternetPatientId))
        refusal = PatientIdTakenText(FReturnedInternetPatientId);
    // Tells the local-backup save's processFailedRequest to leave the file alone after one of the
    // three clashes above.
    FLeavePersonalDetailsFile = !refusal.isEmpty();
    return refusal;
}

bool TCallSaveSpirometryRecord::processRequest(const IProcessUserMessagePtr& UserMessageProcessor)
{
    const QString refusal = ReturnedIdsRefusal();
    if (!refusal.isEmpty()) {
        TellUser(UserMessageProcessor.get(), failureCaption(), refusal, failureUrlReceiveRequest());
        // Called from here because the reply did arrive and only its ids are refused. It is
        // virtual: the local-backup save writes its backup at this point, with the record still
        // holding the ids it was sent with.
        processFailedRequest(UserMessageProcessor);
        return false;
    }
    TSpirometryRecord& record = FSpirometryRecord.Editable();
    // The ids go in before the identity is saved, so that it is filed under the server's ids. They
    // stay when that save fails: a new record answered with 57 is then sent again as record 57,
    // and ReturnedIdsRefusal compares the reply with 57 in place of looking for a taken id.
    record.Demographic().SetInternetRecordID(FReturnedInternetRecordId);
    record.Demographic().SetInternetPatientID(FReturnedInternetPatientId);
    record.Demographic().SetInInternetDatabase(true);
    if (!SaveRecordPersonalDetails(record, ProgramOptions().InternetPersonalDetailsFilename(),
            UserMessageProcessor.get(),
            QStringLiteral(
                "The anonymous parts of the record have been saved to the Tarvo Server successfully "
                "but the patient details could not be saved"),
            QStringLiteral("Cannot save record"))) {
        // Adds how to finish to what SaveRecordPersonalDetails was given to say. The return skips
        // SetModified(false), so the record still counts as unsaved.
        TellUser(UserMessageProcessor.get(), QStringLiteral("Cannot save record"), FinishLaterText(),
            failureUrlReceiveRequest());
        return false;
    }
    record.SetModified(false);
    return true;
}

void TCallSaveSpirometryRecordWithLocalBackup::processFailedRequest(
    const IProcessUserMessagePtr& UserMessageProcessor)
{
    // A record without a server id gets no backup and keeps its modified flag.
    if (FSpirometryRecord.Locked().Demographic().InternetRecordID() < 0)
        return;
    bool backupWritten = false;
    const QString text = WriteLocalRecordBackup(FSpirometryRecord.Saveable(), backupWritten);
    TellUser(UserMessageProcessor.get(), failureCaption(), text, backupUrl());
    if (FLeavePersonalDetailsFile)
        return;
    // Tried even when the backup failed, so that one failure does not cost the other. With the
    // backup written and the identity not, SetModified gets true and the record still counts as
    // unsaved.
    const bool identityWritten = SaveRecordPersonalDetails(FSpirometryRecord.Locked(),
        ProgramOptions().InternetPersonalDetailsFilename(), UserMessageProcessor.get());
    // Counts as saved for now only when it can be sent later and its identity is kept.
    FSpirometryRecord.Editable().SetModified(!(backupWritten && identityWritten));
}

TCallSaveLocalRecordBackup::TCallSaveLocalRecordBackup(
    TSpirometryRecordContainer& SpirometryRecord, QString BackupFileName)
    : TCallSaveSpirometryRecord(SpirometryRecord)
    , FBackupFileName(std::move(BackupFileName))
{ }

bool TCallSaveLocalRecordBackup::processRequest(const IProcessUserMessagePtr& UserMessageProcessor)
{
    // The base class returns true only after the ids were accepted and the identity was written.
    // Anything short of that leaves the backup file in place for another upload.
    if (!TCallSaveSpirometryRecord::processRequest(UserMessageProcessor))
        return false;
    ForceDeleteFile(FBackupFileName);
    return true;
}

// Used by both messages of the base save: the refusal before sending and the one after a failed
// write of the personal-details file.
QString TCallSaveLocalRecordBackup::FinishLaterText() const
{
    return QStringLiteral(
        "The local backup stays on this computer. To finish, choose a patient details file that can be "
        "written (or the site's existing one) under Edit > Options, tab \"Internet\", then save the local "
        "backups again.");
}
