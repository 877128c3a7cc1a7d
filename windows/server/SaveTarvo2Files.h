#pragma once

#include "windows/server/PerformMultipleAsyncMessages.h"

#include <QString>

#include <memory>

class QPushButton;
class TBetaFileListing;

// "Save files from Tarvo-2 beta Version": uploads every record of a folder of
// older beta-format files (TBetaFileListing) to the record server as a new
// server record. Each record is read from its ".kd1" file when it has one
// (its readings were linearised: meter Mini-Wright non-linear), else from its
// ".kdf" file (meter unknown), marked as held on the server and sent with the
// plain save request, which writes its identity to the personal-details file.
// The files of an uploaded record are renamed by appending ".old" to their
// whole names, so a later run does not upload it again; a rename that fails
// leaves the file as it was and is said under the record. A record that cannot
// be read or sent keeps its files and is listed under "Files that could not
// be saved". Ends with "<saved> files saved to the Tarvo server out of <count>".
class Tfsavetarvo2files : public Tfperformmultipleasyncmessages
{
    Q_OBJECT
public:
    explicit Tfsavetarvo2files(QWidget* parent = nullptr);
    ~Tfsavetarvo2files() override;

    // The folder of the files.
    QString Directory;

    QPushButton* bhelp;

protected:
    void StartOperations() override;
    void OperationsFinished() override;
    void ShowOperationProgress() override;
    void PerformOperation() override;
    QString SuccessCaption() override { return QStringLiteral("Files saved successfully"); }
    QString FailureCaption() override { return QStringLiteral("Files that could not be saved"); }

    virtual void ListFiles();
    virtual void UploadFile();

    // The files and records of the run.
    std::unique_ptr<TBetaFileListing> FListing;
};

// Runs "Save files from Tarvo-2 beta Version" on the folder.
void SaveBetaFilesInFolder(const QString& folder);

// The Tools command: checks the personal-details file (messages as pop-ups),
// asks for the folder, makes sure there is a personal-details file to write
// to (or that the user agrees to a new one), then uploads the folder's files.
void SaveTarvo2BetaFiles();
