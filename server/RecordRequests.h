#pragma once

#include "server/ServiceTarvoRequest.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

class TInternetPersonalDetails;
class TSpirometryRecordContainer;

// Opening and saving server records. The server never holds a patient's
// identity: it is joined from the personal-details file when a record is
// opened, and stripped (with the workplace turned into its digest) before a
// record is sent; after a save it is merged into the file. Records and
// details given to a request stay the caller's.

// "getspirometryrecord" of the details' InternetRecordId. Refuses details
// whose patient half is missing or failed its check (the tampered-with text;
// the record is left untouched); otherwise reads the record, joins the
// identity of the details, marks it as the server's record of that id and
// clears its modified flag.
class TCallOpenSpirometryRecord : public TServiceTarvoRequest
{
public:
    TCallOpenSpirometryRecord(
        const TInternetPersonalDetails& RecordToOpen, TSpirometryRecordContainer& SpirometryRecord);

    bool invokeRequest(const IProcessUserMessagePtr& UserMessageProcessor, TServerAsyncProxy& proxy) override;
    bool retrieveRequest(TServerAsyncProxy& returnedproxy) override;
    bool processRequest(const IProcessUserMessagePtr& UserMessageProcessor) override;
    void freeRequestVariables() override;
    QString failureCaption() const override { return QStringLiteral("Failed to open record"); }
    QString successCaption() const override { return QStringLiteral("Record opened successfully"); }

private:
    QByteArray FSpirometryRecordStream;
    TSpirometryRecordContainer& FSpirometryRecord;
    const TInternetPersonalDetails& FRecordToOpen;
};

// "getpatientslastspirometryrecord": the patient's latest record read as a
// source of values, forced modifiable, with no identity and no server marks.
class TCallOpenPatientsLatestSpirometryRecord : public TTarvoServerProcessMessage
{
public:
    TCallOpenPatientsLatestSpirometryRecord(
        int32_t InternetPatientId, TSpirometryRecordContainer& SpirometryRecord);

    bool invokeRequest(const IProcessUserMessagePtr& UserMessageProcessor, TServerAsyncProxy& proxy) override;
    bool retrieveRequest(TServerAsyncProxy& returnedproxy) override;
    bool processRequest(const IProcessUserMessagePtr& UserMessageProcessor) override;
    void freeRequestVariables() override;
    QString failureUrlSendRequest() const override { return {}; }
    QString failureUrlReceiveRequest() const override { return {}; }
    QString failureCaption() const override { return QStringLiteral("Could not open patient's last record"); }
    QString successCaption() const override
    {
        return QStringLiteral("Opened patient's last record successfully");
    }

private:
    QByteArray FSpirometryRecordStream;
    TSpirometryRecordContainer& FSpirometryRecord;
    int32_t FInternetPatientId;
};

// "SaveSerialSpirometryRecordUnEncrypted" of the record's anonymised document
// (AnonymisedRecordDocument). Refuses to send, with RefusalText under the
// failure caption, a record whose comments, opinions or reading comments hold
// the patient's ID or a name; and, with PersonalDetailsNotWritableText, while
// the personal-details file cannot be written, since the identity the server
// never holds must be kept there once the server has the record. On success
// the record takes the server's ids and InInternetDatabase; its identity is
// merged into the personal-details file and, once that is written, its
// modified flag is cleared. When the file cannot be written the call fails,
// the record stays modified with the server's ids, and FinishLaterText says
// how to finish. A save never deletes a local backup: a backup leaves only
// once its own content reached the server (TCallSaveLocalRecordBackup) or the
// person discarded it.
//
// An accepted save whose reply cannot be taken fails as a failed save does
// (its message under the failure caption, then processFailedRequest), with
// the record as it was and the personal-details file untouched:
//   a record or patient id of 0 or below       InvalidIdsText
//   a resave answered with another record id   RecordIdChangedText
//   a new record given a record id the         RecordIdTakenText
//   personal-details file already holds
//   a patient new to the server given an id    PatientIdTakenText
//   the personal-details file already holds
class TCallSaveSpirometryRecord : public TServiceTarvoRequest
{
public:
    explicit TCallSaveSpirometryRecord(TSpirometryRecordContainer& SpirometryRecord);

    bool invokeRequest(const IProcessUserMessagePtr& UserMessageProcessor, TServerAsyncProxy& proxy) override;
    bool retrieveRequest(TServerAsyncProxy& returnedproxy) override;
    bool processRequest(const IProcessUserMessagePtr& UserMessageProcessor) override;
    QString failureCaption() const override { return QStringLiteral("Failed to save record"); }
    QString successCaption() const override { return QStringLiteral("Record saved successfully"); }
    QString refusalUrl() const { return QString::fromLatin1(HelpPageAnonymity); }

    static QString RefusalText();
    QString PersonalDetailsNotWritableText(const QString& fileName, const QString& reason) const;
    // What stays, and how to finish, when the identity cannot be kept.
    virtual QString FinishLaterText() const;
    static QString InvalidIdsText(int32_t recordId, int32_t patientId);
    static QString RecordIdChangedText(int32_t sentRecordId, int32_t recordId);
    static QString RecordIdTakenText(int32_t recordId);
    static QString PatientIdTakenText(int32_t patientId);

protected:
    // Why the server's ids cannot be taken; empty when they can.
    QString ReturnedIdsRefusal();

    TSpirometryRecordContainer& FSpirometryRecord;
    int32_t FReturnedInternetPatientId = -1;
    int32_t FReturnedInternetRecordId = -1;
    // The server ids the record had when it was sent.
    int32_t FSentInternetRecordId = -1;
    int32_t FSentInternetPatientId = -1;
    // The personal-details file must not be written after this failure.
    bool FLeavePersonalDetailsFile = false;
};

// The save that keeps an encrypted local backup when sending a record that
// is already on the server fails: the backup's text goes to the sink, the
// identity is merged into the personal-details file, and the record counts as
// saved for now (modified flag cleared) only when both were written. After a
// reply whose ids were refused, only the backup is written and the record
// stays modified.
class TCallSaveSpirometryRecordWithLocalBackup : public TCallSaveSpirometryRecord
{
public:
    using TCallSaveSpirometryRecord::TCallSaveSpirometryRecord;

    void processFailedRequest(const IProcessUserMessagePtr& UserMessageProcessor) override;
    QString backupUrl() const { return QString::fromLatin1(HelpPageLocalRecordBackups); }
};

// The upload of one local backup, read into the record: the plain save, after
// which the backup file it came from (and no other) is deleted.
class TCallSaveLocalRecordBackup : public TCallSaveSpirometryRecord
{
public:
    TCallSaveLocalRecordBackup(TSpirometryRecordContainer& SpirometryRecord, QString BackupFileName);

    bool processRequest(const IProcessUserMessagePtr& UserMessageProcessor) override;
    QString FinishLaterText() const override;

private:
    QString FBackupFileName;
};
