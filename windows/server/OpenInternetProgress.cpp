/*
 * Supplies the steps of a batch that opens server records one by one inside a modal form.
 * OpenServerRecords lends the form a list and loading options and shows it; the base class then
 * drives the overrides from its timers. FIndex picks the record of each step, and OpenOneRecord
 * settles its local backups, downloads it and offers it to the registry. Every outcome ends as a
 * node in the result tree, with its messages beneath.
 */
#include "windows/server/OpenInternetProgress.h"

#include "foundation/core/UserMessageStoreInMemory.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/FormCache.h"
#include "record/SpirometryRecord.h"
#include "server/CallEngine.h"
#include "server/InternetPersonalDetailsList.h"
#include "server/PendingRecordBackups.h"
#include "server/PersonalDetailsFiles.h"
#include "server/RecordRequests.h"
#include "server/ServiceLocator.h"
#include "session/FileController.h"
#include "windows/base/HelpPages.h"

#include <QLabel>

Tfopeninternetprogress::Tfopeninternetprogress(QWidget* parent)
    : Tfperformmultipleasyncmessages(parent)
{
    setWindowTitle(QStringLiteral("Opening Records"));
}

void Tfopeninternetprogress::StartOperations()
{
    // FCount comes first because the base method uses it as the progress maximum. A null list
    // counts as zero, so the run ends before any step could use the pointer.
    FCount = FRecordsToOpen ? FRecordsToOpen->Count() : 0;
    Tfperformmultipleasyncmessages::StartOperations();
}

void Tfopeninternetprogress::ShowOperationProgress()
{
    // FIndex counts from zero: with three records, index 0 shows "Opening 1 of 3".
    lprogresscount->setText(QStringLiteral("Opening %1 of %2").arg(FIndex + 1).arg(FCount));
}

void Tfopeninternetprogress::PerformOperation()
{
    // Caught here rather than in the base class so that the failure names the record and carries
    // the help page.
    try {
        OpenOneRecord();
    } catch (const std::exception& error) {
        QTreeWidgetItem* node = AddFailure(FRecordsToOpen->getByIndex(FIndex)->DescribeRecord());
        AddLines(
            QStringLiteral("Unexpected error when opening this record: ") + QString::fromUtf8(error.what()),
            node);
        AddLines(HelpPages::OpenFromServer(), node);
    }
    // Set on both paths, since the base timer starts no further step until this is true.
    FFinishedOne = true;
}

void Tfopeninternetprogress::OpenOneRecord()
{
    const TInternetPersonalDetails& listed = *FRecordsToOpen->getByIndex(FIndex);
    auto record = std::make_unique<TSpirometryRecordContainer>();
    const auto messages =
        std::make_shared<TProcessUserMessagesStoreInMemory>(QStringLiteral("Results of loading"));
    // Works on a copy because the identity may be reloaded below, while the caller's list is
    // const.
    TInternetPersonalDetails details;
    details.Copy(listed);
    // Backups are settled before the download; a failed upload ends this record as a failure, with
    // the reasons in messages.
    switch (SettlePendingRecordBackups(
        listed.InternetRecordId, TPendingBackupMoment::Opening, listed.DescribeRecord(), messages, this)) {
    case TPendingBackupsSettled::UploadFailed:
        AddResult(false, listed.DescribeRecord(), *messages);
        return;
    case TPendingBackupsSettled::Uploaded:
        // The upload wrote the backup's identity to the file: open with it.
        if (!LoadOnePersonalDetails(details, messages.get())) {
            AddResult(false, listed.DescribeRecord(), *messages);
            return;
        }
        break;
    default:
        break;
    }
    TTarvoServerAsyncCall call(messages, TTarvoServerServiceLocator::MessageFormat(),
        TTarvoServerServiceLocator::MessageChannel(),
        std::make_shared<TCallOpenSpirometryRecord>(details, *record),
        std::make_shared<TServiceTarvoProxy>());
    call.callMessage(this);
    const bool downloaded = call.WasCallSuccessfull();
    // Read before AddOpenedRecord, which moves the record away on success. Without a download the
    // description comes from the identity instead.
    const QString description = downloaded ? record->Locked().Description() : details.DescribeRecord();
    const bool opened = downloaded && AddOpenedRecord(record, *messages);
    // Comes after the registry's check, so messages added there are listed too, even under a
    // success.
    AddResult(opened, description, *messages);
    if (opened)
        ++FCompleted;
}

bool Tfopeninternetprogress::AddOpenedRecord(
    std::unique_ptr<TSpirometryRecordContainer>& record, IStoreUserMessages& messages)
{
    TFileController& controller = FileController();
    // A refused record is left with the caller's pointer and is freed when OpenOneRecord returns.
    if (!controller.CanAdd(record->Locked(), &messages, FLoadingOptions))
        return false;
    try {
        record->Editable().ApplyLoadingOptions(FLoadingOptions);
    } catch (const std::exception&) {
        messages.processUserMessage(QString(),
            QStringLiteral("Unable to apply loading options to the patient."), HelpPages::OpenFromServer());
        return false;
    }
    // Taken in a statement of its own, because the order in which arguments are evaluated would
    // not guarantee it is read before the move.
    const QString description = record->Locked().Description();
    controller.DstList().Add(description, std::move(record));
    return true;
}

void Tfopeninternetprogress::OperationsFinished()
{
    // Runs once for the whole batch, also when no record was opened.
    FileController().UpdateFiles();
    ShowMessageBox(QStringLiteral("%1 records opened out of %2").arg(FCompleted).arg(FCount), MB_OK);
}

int OpenServerRecords(const TInternetPersonalDetailsList& records, TTarvoLoadingOptions options)
{
    TFormLease<Tfopeninternetprogress> form;
    // The form keeps only a pointer, so the list must outlive ShowModal, and it must be set before
    // the timers start the run.
    form->FRecordsToOpen = &records;
    form->FLoadingOptions = options;
    form->ShowModal();
    return form->SuccessCount();
}
