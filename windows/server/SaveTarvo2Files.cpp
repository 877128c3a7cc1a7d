/*
 * Uploads the beta-format records of one folder, one stub per operation, where a stub stands for a
 * record with a ".kd1" file, a ".kdf" file or both. SaveTarvo2BetaFiles does the checks and
 * questions, then SaveBetaFilesInFolder passes the folder on through Directory, which has to be
 * set before the run starts because ListFiles reads it. UploadFile reads, marks, sends and finally
 * renames; an exception on the way becomes a failure node and the run continues. FListing is
 * created by StartOperations and freed by OperationsFinished.
 */
#include "windows/server/SaveTarvo2Files.h"

#include "foundation/core/Finally.h"
#include "foundation/core/UserMessageStoreInMemory.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/CachedForm.h"
#include "record/SpirometryRecord.h"
#include "server/BetaFileListing.h"
#include "server/PersonalDetailsFiles.h"
#include "server/RecordRequests.h"
#include "session/ProgramOptions.h"
#include "session/SessionDialogs.h"
#include "windows/base/HelpPages.h"
#include "windows/server/SaveTarvo2FilesSetup.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidgetItem>

#include <exception>

namespace {

// Appends ".old" to the whole name; a failure goes to messages and leaves the file as it was.
void RenameAsOld(const QString& fileName, IProcessUserMessage& messages)
{
    QFile file(fileName);
    // The suffix follows the old one, so "a.kd1" and "a.kdf" become "a.kd1.old" and "a.kdf.old"
    // and cannot collide. QFile::rename does not overwrite: if the new name is already taken it
    // fails, and the user gets the message below.
    const QString renamed = fileName + QStringLiteral(".old");
    if (!file.rename(renamed))
        messages.processUserMessage(QStringLiteral("Could not rename the file"),
            QStringLiteral("Could not rename \"%1\" to \"%2\": %3")
                .arg(fileName, renamed, file.errorString()),
            QString());
}

} // namespace

Tfsavetarvo2files::Tfsavetarvo2files(QWidget* parent)
    : Tfperformmultipleasyncmessages(parent)
    , bhelp(new QPushButton(QStringLiteral("Help"), this))
{
    setWindowTitle(QStringLiteral("Save files from Tarvo-2 beta Version"));
    ButtonRow->addWidget(bhelp);
    SetHelpUrl(HelpPages::BetaFiles());
    BindHelpButton(bhelp);
}

// Defined here, where TBetaFileListing is a complete type; the header only forward-declares it,
// and the unique_ptr member needs the full type to delete it.
Tfsavetarvo2files::~Tfsavetarvo2files() = default;

void Tfsavetarvo2files::StartOperations()
{
    ListFiles();
    // Counts records and not files: a stub with both a ".kd1" and a ".kdf" file adds 1.
    FCount = int32_t(FListing->Stubs().size());
    Tfperformmultipleasyncmessages::StartOperations();
}

void Tfsavetarvo2files::ListFiles()
{
    FListing = std::make_unique<TBetaFileListing>(Directory);
}

void Tfsavetarvo2files::ShowOperationProgress()
{
    lprogresscount->setText(QStringLiteral("Saving %1 of %2").arg(FIndex + 1).arg(FCount));
}

void Tfsavetarvo2files::PerformOperation()
{
    try {
        UploadFile();
    } catch (const std::exception& error) {
        // Named by the stub, which is known even when the record could not be read.
        QTreeWidgetItem* node = AddFailure(FListing->Stubs().at(FIndex));
        AddLines(
            QStringLiteral("Unexpected error when saving this record: ") + QString::fromUtf8(error.what()),
            node);
        AddLines(HelpPages::BetaFiles(), node);
    }
    FFinishedOne = true;
}

void Tfsavetarvo2files::UploadFile()
{
    const QString stub = FListing->Stubs().at(FIndex);
    TSpirometryRecordContainer record;
    const auto messages =
        std::make_shared<TProcessUserMessagesStoreInMemory>(QStringLiteral("Results of loading"));
    const QString kd1 = FListing->KD1File(stub);
    const QString kdf = FListing->KDFFile(stub);
    TSpirometryRecord& editable = record.Editable();
    // The name has to be set before ReadFromKDF, which is given no file name of its own.
    editable.SetFilename(kd1.isEmpty() ? kdf : kd1);
    editable.ReadFromKDF(messages.get());
    // Only the linearised files of the beta version were written as ".kd1".
    editable.Demographic().SetMeterType(kd1.isEmpty() ? omUnknown : omMiniWrightNonLinear);
    // This flag and the meter type are set after the read, so they stand whatever the file held,
    // and before the request is built from the record.
    editable.Demographic().SetInInternetDatabase(true);
    bool sent = false;
    {
        StartHourglass();
        const TFinally hourglassOff([this] { EndHourglass(); });
        sent = CallServer(std::make_shared<TCallSaveSpirometryRecord>(record), messages, this);
    }
    if (sent) {
        // Renaming waits for a successful send, so a record that failed keeps its names and can be
        // tried again. Both files are renamed although only one was read; a ".kdf" left behind
        // would still look like a record to upload. A failed rename adds a message but leaves sent
        // true, so the record still counts as saved.
        ++FCompleted;
        if (!kd1.isEmpty())
            RenameAsOld(kd1, *messages);
        if (!kdf.isEmpty())
            RenameAsOld(kdf, *messages);
    }
    AddResult(sent, record.Locked().Description(), *messages);
}

void Tfsavetarvo2files::OperationsFinished()
{
    ShowMessageBox(
        QStringLiteral("%1 files saved to the Tarvo server out of %2").arg(FCompleted).arg(FCount), MB_OK);
    FListing.reset();
}

void SaveBetaFilesInFolder(const QString& folder)
{
    TFormLease<Tfsavetarvo2files> form;
    form->Directory = folder;
    form->ShowModal();
}

void SaveTarvo2BetaFiles()
{
    const QString fileName = ProgramOptions().InternetPersonalDetailsFilename();
    const IProcessUserMessagePtr popups = PopupUserMessages();
    if (!CheckPersonalDetailsFile(fileName, popups.get()))
        return;
    QString folder;
    // Cancelling the folder dialog ends the command here, before the user is asked about a new
    // personal-details file.
    if (ChooseBetaFilesFolder(folder) != QDialog::Accepted)
        return;
    if (!ConfirmNewPersonalDetailsFile(fileName))
        return;
    SaveBetaFilesInFolder(folder);
}
