/*
 * Sends each backup file to the server as one operation of a batch run by the base class.
 * StartOperations fixes the list and its count before handing over to the base, PerformOperation
 * works on the file at FIndex, and OperationsFinished reports the totals and frees the list. An
 * exception from one file becomes a failure node, so the run goes on to the next. FFilenames is
 * filled for the length of a run and must not be used outside it.
 */
#include "windows/server/SaveLocalBackups.h"

#include "foundation/core/FileNames.h"
#include "foundation/core/Finally.h"
#include "foundation/core/UserMessageStoreInMemory.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/FormCache.h"
#include "record/SpirometryRecord.h"
#include "server/LocalRecordBackups.h"
#include "server/PersonalDetailsFiles.h"
#include "server/RecordRequests.h"
#include "session/ProgramOptions.h"
#include "session/SessionDialogs.h"

#include <QFileInfo>
#include <QLabel>
#include <QTreeWidgetItem>

#include <exception>

Tfsavelocalbackups::Tfsavelocalbackups(QWidget* parent)
    : Tfperformmultipleasyncmessages(parent)
{
    setWindowTitle(QStringLiteral("Save Local Backups"));
}

void Tfsavelocalbackups::StartOperations()
{
    FFilenames = std::make_unique<QStringList>();
    ListLocalBackupFiles();
    // The count is a snapshot taken before the base class starts: a backup written during the run
    // waits for the next one.
    FCount = int32_t(FFilenames->size());
    Tfperformmultipleasyncmessages::StartOperations();
}

void Tfsavelocalbackups::ListLocalBackupFiles()
{
    ListFilesWithExtension(*FFilenames, LocalRecordBackupFolder(), QStringLiteral(".keb"));
    *FFilenames = OldestFirst(*FFilenames);
}

void Tfsavelocalbackups::ShowOperationProgress()
{
    // FIndex counts from 0, so the first of 5 files shows as "Saving 1 of 5".
    lprogresscount->setText(QStringLiteral("Saving %1 of %2").arg(FIndex + 1).arg(FCount));
}

void Tfsavelocalbackups::PerformOperation()
{
    try {
        SaveOneLocalBackup();
    } catch (const std::exception& error) {
        // The record may not have been read, so the node is named after the file. completeBaseName
        // drops only the last suffix: "a.b.keb" is listed as "a.b".
        QTreeWidgetItem* node = AddFailure(QFileInfo(FFilenames->at(FIndex)).completeBaseName());
        AddLines(
            QStringLiteral("Unexpected error when saving this record: ") + QString::fromUtf8(error.what()),
            node);
        node->setExpanded(true);
    }
    // Reached after a caught exception as well as after a normal return, so a file that failed
    // counts as finished too.
    FFinishedOne = true;
}

void Tfsavelocalbackups::SaveOneLocalBackup()
{
    const QString fileName = FFilenames->at(FIndex);
    TSpirometryRecordContainer record;
    // One store takes the messages of both the reading and the sending, so the result node shows
    // them together.
    const auto messages =
        std::make_shared<TProcessUserMessagesStoreInMemory>(QStringLiteral("Results of loading"));
    ReadLocalRecordBackup(fileName, record, messages.get());
    bool sent = false;
    {
        StartHourglass();
        // Ends the hourglass when the block is left, even if CallServer throws.
        const TFinally hourglassOff([this] { EndHourglass(); });
        sent = CallServer(std::make_shared<TCallSaveLocalRecordBackup>(record, fileName), messages, this);
    }
    if (sent)
        ++FCompleted;
    AddResult(sent, record.Locked().Description(), *messages);
}

void Tfsavelocalbackups::OperationsFinished()
{
    // FCompleted counts only the files that were sent: 5 backups with 2 failures give "3 local
    // backups saved to the Tarvo server out of 5".
    ShowMessageBox(
        QStringLiteral("%1 local backups saved to the Tarvo server out of %2").arg(FCompleted).arg(FCount),
        MB_OK);
    FFilenames.reset();
}

void SaveLocalBackupsToInternet()
{
    const IProcessUserMessagePtr popups = PopupUserMessages();
    if (!CheckPersonalDetailsFile(ProgramOptions().InternetPersonalDetailsFilename(), popups.get()))
        return;
    TFormLease<Tfsavelocalbackups> form;
    form->ShowModal();
}
