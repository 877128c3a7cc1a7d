/*
 * Saves the open records one by one, as steps of the base class's timed run. StartOperations fixes
 * the number of steps, PerformOperation handles the record at FIndex and files it under success or
 * failure, and OperationsFinished reports the two counters.
 */
#include "windows/server/SaveAll.h"

#include "foundation/core/Finally.h"
#include "foundation/core/UserMessageStoreInMemory.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/FormCache.h"
#include "record/SpirometryRecord.h"
#include "session/FileController.h"
#include "session/RecordSaving.h"
#include "windows/base/HelpPages.h"

#include <QLabel>
#include <QTreeWidgetItem>

#include <exception>
#include <memory>

Tfsaveall::Tfsaveall(QWidget* parent)
    : Tfperformmultipleasyncmessages(parent)
{
    setWindowTitle(QStringLiteral("Save All"));
}

void Tfsaveall::StartOperations()
{
    // Counted once, so the run covers as many records as were open when it started.
    FCount = FileController().AllRecords().Count();
    FSaved = 0;
    FTriedToSave = 0;
    Tfperformmultipleasyncmessages::StartOperations();
}

void Tfsaveall::ShowOperationProgress()
{
    // FIndex starts at 0, so the first of five records shows "Saving 1 of 5".
    lprogresscount->setText(QStringLiteral("Saving %1 of %2").arg(FIndex + 1).arg(FCount));
}

// An error in one record becomes a failure node here, so the run goes on to the next. FFinishedOne
// is set on both paths, since the base class waits for it before taking another step.
void Tfsaveall::PerformOperation()
{
    try {
        SaveOneOpenRecord();
    } catch (const std::exception& error) {
        QTreeWidgetItem* node = AddFailure(FileController().getAllRecord(FIndex).Locked().Description());
        AddLines(
            QStringLiteral("Unexpected error when saving this record: ") + QString::fromUtf8(error.what()),
            node);
        AddLines(HelpPages::SavingRecords(), node);
        node->setExpanded(true);
    }
    FFinishedOne = true;
}

// Unmodified records are listed as successes but left out of both counters. With five records
// open, two of them unmodified and one failing, the closing message is "2 records saved out of 3
// modified records".
void Tfsaveall::SaveOneOpenRecord()
{
    TSpirometryRecordContainer& record = FileController().getAllRecord(FIndex);
    if (!record.Locked().Modified()) {
        ++FCompleted;
        QTreeWidgetItem* node = AddSuccess(record.Locked().Description());
        AddLines(QStringLiteral("No changes made since last save"), node);
        return;
    }
    ++FTriedToSave;
    const auto messages =
        std::make_shared<TProcessUserMessagesStoreInMemory>(QStringLiteral("Results of loading"));
    {
        // The guard ends the hourglass when the block is left, also when the save throws.
        StartHourglass();
        const TFinally hourglassOff([this] { EndHourglass(); });
        SaveSpirometryRecord(record, messages.get(), false);
    }
    // The answer is false for records saved locally or to the EPR: the flag tells.
    const bool saved = !record.Locked().Modified();
    if (saved)
        ++FSaved;
    ++FCompleted;
    AddResult(saved, record.Locked().Description(), *messages);
}

void Tfsaveall::OperationsFinished()
{
    ShowMessageBox(
        QStringLiteral("%1 records saved out of %2 modified records").arg(FSaved).arg(FTriedToSave), MB_OK);
}

void SaveAllOpenRecords()
{
    TFormLease<Tfsaveall> form;
    form->ShowModal();
}
