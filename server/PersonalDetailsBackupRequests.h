#pragma once

#include "server/ServiceTarvoRequest.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>

class TPersonalDetailsXml;

// Backups of the whole personal-details file on the record server, encrypted
// under a pass phrase of the user's that only the user knows. The pass phrase
// is kept only for the call and forgotten when it is over; it is never logged
// or shown.

// "backupPersonalDetailsFile": the document encrypted under the pass phrase
// (EncryptStreamWithPassPhrase over its Windows-1252 bytes, a fresh salt and
// IV each time), with the description.
class TCallBackupPersonalDetails : public TServiceTarvoRequest
{
public:
    TCallBackupPersonalDetails(
        const QString& description, const TPersonalDetailsXml& personaldetails, const QString& passphrase);

    bool invokeRequest(const IProcessUserMessagePtr& UserMessageProcessor, TServerAsyncProxy& proxy) override;
    bool retrieveRequest(TServerAsyncProxy& returnedproxy) override;
    void freeRequestVariables() override;
    QString failureCaption() const override { return QStringLiteral("Could not backup patient details"); }
    QString successCaption() const override
    {
        return QStringLiteral("Patient details backed up successfully");
    }

private:
    QString FDescription;
    const TPersonalDetailsXml& FPersonalDetails;
    QString FPassPhrase;
};

// "listPersonalDetailsFileBackupsForUser": the user's backups into fbackups.
class TCallListPersonalDetailsBackups : public TServiceTarvoRequest
{
public:
    bool invokeRequest(const IProcessUserMessagePtr& UserMessageProcessor, TServerAsyncProxy& proxy) override;
    bool retrieveRequest(TServerAsyncProxy& returnedproxy) override;
    void freeRequestVariables() override;
    QString failureCaption() const override { return QStringLiteral("Could not list your backups"); }
    QString successCaption() const override { return QStringLiteral("Backups listed successfully"); }

protected:
    ttarvopersonaldetailsfilebackups fbackups;
};

// "restorePersonalDetailsFile" of one backup: decrypts it under the pass
// phrase into fpersonaldetails, which a subclass takes in its own
// processRequest (it is freed with the request's variables). A document
// that does not load, or has no root or no root "version", counts as a wrong
// pass phrase: "Could not decrypt the file with this passphrase." and the
// call fails. An error of the decryption itself escapes.
class TCallRestorePersonalDetails : public TServiceTarvoRequest
{
public:
    TCallRestorePersonalDetails(int32_t backupid, const QString& passphrase);
    ~TCallRestorePersonalDetails() override;

    bool invokeRequest(const IProcessUserMessagePtr& UserMessageProcessor, TServerAsyncProxy& proxy) override;
    bool retrieveRequest(TServerAsyncProxy& returnedproxy) override;
    bool processRequest(const IProcessUserMessagePtr& UserMessageProcessor) override;
    void freeRequestVariables() override;
    QString failureCaption() const override { return QStringLiteral("Could not retrieve the backup"); }
    QString successCaption() const override
    {
        return QStringLiteral("Patient details restored successfully");
    }

protected:
    int32_t fbackupid;
    QByteArray fencryptedpersonaldetails;
    std::unique_ptr<TPersonalDetailsXml> fpersonaldetails;
    QString fpassphrase;
};
