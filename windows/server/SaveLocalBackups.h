#pragma once

#include "windows/server/PerformMultipleAsyncMessages.h"

#include <QStringList>

#include <memory>

// "Save Local Backups": uploads every encrypted local backup (the ".keb"
// files of the backup folder, in any letter case, oldest first) to the record
// server. Each backup is decrypted under the local-backup pass phrase, read as
// a record and sent with TCallSaveLocalRecordBackup, which writes its identity
// to the personal-details file and deletes the backup, by its own path, once
// the server has it. One that cannot be opened, decrypted, read or sent stays
// for the next run and is listed under "Local backups that could not be
// saved". Ends with "<saved> local backups saved to the Tarvo server out of
// <count>".
class Tfsavelocalbackups : public Tfperformmultipleasyncmessages
{
    Q_OBJECT
public:
    explicit Tfsavelocalbackups(QWidget* parent = nullptr);

protected:
    void StartOperations() override;
    void OperationsFinished() override;
    void ShowOperationProgress() override;
    void PerformOperation() override;
    QString SuccessCaption() override { return QStringLiteral("Local backups saved successfully"); }
    QString FailureCaption() override { return QStringLiteral("Local backups that could not be saved"); }

    virtual void ListLocalBackupFiles();
    virtual void SaveOneLocalBackup();

    // The backups of the run, full paths.
    std::unique_ptr<QStringList> FFilenames;
};

// Checks the personal-details file (messages as pop-ups), then runs "Save
// Local Backups".
void SaveLocalBackupsToInternet();
