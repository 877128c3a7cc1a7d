/*
 * Three calls to the record server that store, list and fetch back encrypted copies of the
 * personal-details document. Each sends in invokeRequest, reads the answer in retrieveRequest and
 * drops what it holds in freeRequestVariables. Encryption and decryption happen on this side, so
 * the pass phrase is not an argument of the remote calls. Restoring adds processRequest, which
 * turns the fetched bytes into a document.
 */
#include "server/PersonalDetailsBackupRequests.h"

#include "foundation/core/AnsiCodePage.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/TellUser.h"
#include "foundation/core/UserMessageSuppress.h"
#include "foundation/core/VaskEncryption.h"
#include "server/PersonalDetailsFiles.h"
#include "server/PersonalDetailsXml.h"
#include "server/ServiceTarvoProxy.h"

// Keeps a reference to the document, not a copy, so the caller's document must live until
// invokeRequest has serialised it.
TCallBackupPersonalDetails::TCallBackupPersonalDetails(
    const QString& description, const TPersonalDetailsXml& personaldetails, const QString& passphrase)
    : FDescription(description)
    , FPersonalDetails(personaldetails)
    , FPassPhrase(passphrase)
{ }

bool TCallBackupPersonalDetails::invokeRequest(const IProcessUserMessagePtr&, TServerAsyncProxy& proxy)
{
    TarvoProxy(proxy).Invoke_backupPersonalDetailsFile(
        FDescription, EncryptBytesWithPassPhrase(FPersonalDetails.SaveToBytes(), StringToAnsi(FPassPhrase)));
    return true;
}

bool TCallBackupPersonalDetails::retrieveRequest(TServerAsyncProxy& returnedproxy)
{
    return TarvoProxy(returnedproxy).Retrieve_backupPersonalDetailsFile(NewUserMessage());
}

void TCallBackupPersonalDetails::freeRequestVariables()
{
    TTarvoServerProcessMessage::freeRequestVariables();
    FPassPhrase.clear();
}

bool TCallListPersonalDetailsBackups::invokeRequest(const IProcessUserMessagePtr&, TServerAsyncProxy& proxy)
{
    TarvoProxy(proxy).Invoke_listPersonalDetailsFileBackupsForUser();
    return true;
}

bool TCallListPersonalDetailsBackups::retrieveRequest(TServerAsyncProxy& returnedproxy)
{
    return TarvoProxy(returnedproxy)
        .Retrieve_listPersonalDetailsFileBackupsForUser(fbackups, NewUserMessage());
}

void TCallListPersonalDetailsBackups::freeRequestVariables()
{
    TTarvoServerProcessMessage::freeRequestVariables();
    fbackups.Clear();
}

TCallRestorePersonalDetails::TCallRestorePersonalDetails(int32_t backupid, const QString& passphrase)
    : fbackupid(backupid)
    , fpassphrase(passphrase)
{ }

// Defined here because the header only forward-declares TPersonalDetailsXml, and unique_ptr needs
// the complete type to delete it.
TCallRestorePersonalDetails::~TCallRestorePersonalDetails() = default;

bool TCallRestorePersonalDetails::invokeRequest(const IProcessUserMessagePtr&, TServerAsyncProxy& proxy)
{
    // Made anew for each send: freeRequestVariables resets the pointer, and processRequest
    // dereferences it without a check.
    fpersonaldetails = std::make_unique<TPersonalDetailsXml>();
    TarvoProxy(proxy).Invoke_restorePersonalDetailsFile(fbackupid);
    return true;
}

bool TCallRestorePersonalDetails::retrieveRequest(TServerAsyncProxy& returnedproxy)
{
    return TarvoProxy(returnedproxy)
        .Retrieve_restorePersonalDetailsFile(fencryptedpersonaldetails, NewUserMessage());
}

bool TCallRestorePersonalDetails::processRequest(const IProcessUserMessagePtr& UserMessageProcessor)
{
    const QByteArray plain = DecryptBytesWithPassPhrase(fencryptedpersonaldetails, StringToAnsi(fpassphrase));
    bool readable = true;
    try {
        fpersonaldetails->LoadFromBytes(plain);
    } catch (const Exception&) {
        readable = false;
    }
    // The check reports to this sink of its own, so its words about a corrupted file do not reach
    // UserMessageProcessor, which gets the pass phrase message instead. After a failed load the
    // check is skipped.
    TProcessMessageSupress swallow;
    if (!readable || PersonalDetailsXmlCorrupted(fpersonaldetails.get(), &swallow)) {
        TellUser(UserMessageProcessor.get(), failureCaption(),
            QStringLiteral("Could not decrypt the file with this passphrase."), failureUrlReceiveRequest());
        return false;
    }
    return true;
}

// The pass phrase is empty after this, so another restore needs a newly constructed call.
void TCallRestorePersonalDetails::freeRequestVariables()
{
    TTarvoServerProcessMessage::freeRequestVariables();
    fencryptedpersonaldetails = QByteArray();
    fpersonaldetails.reset();
    fpassphrase.clear();
}
