/*
 * Opens each listed record from the server and saves it straight back, one step for each half.
 * FirstStep puts the opened record into frecord; SecondStep saves that same container and then
 * writes a local backup of it. The record therefore has to outlive FirstStep, and
 * OperationsFinished releases the last one. A server call that answers false pauses the run,
 * whereas an exception is listed as a failure without a pause.
 */
#include "windows/server/TestOpenAndSaveMessages.h"

#include "foundation/core/Exceptions.h"
#include "foundation/core/UserMessageStoreInMemory.h"
#include "foundation/ui/MainWindowHooks.h"
#include "record/SpirometryRecord.h"
#include "server/InternetPersonalDetailsList.h"
#include "server/LocalRecordBackups.h"
#include "server/PersonalDetailsFiles.h"
#include "server/RecordRequests.h"
#include "session/SessionDialogs.h"

#include <QTreeWidgetItem>

#include <exception>

Tftestopenandsavemessages::Tftestopenandsavemessages(QWidget* parent)
    : TTwoStepTestBatch(parent)
{
    setWindowTitle(QStringLiteral("Test Open And Save Tarvo Server Records"));
}

Tftestopenandsavemessages::~Tftestopenandsavemessages() = default;

std::unique_ptr<TInternetPersonalDetailsList> Tftestopenandsavemessages::LoadEntries()
{
    return LoadPersonalDetailsRecords(PopupUserMessages().get());
}

bool Tftestopenandsavemessages::OpenRecord(const TInternetPersonalDetails& entry,
    TSpirometryRecordContainer& record, const std::shared_ptr<TProcessUserMessagesStoreInMemory>& messages)
{
    return CallServer(std::make_shared<TCallOpenSpirometryRecord>(entry, record), messages, this);
}

void Tftestopenandsavemessages::FirstStep()
{
    const TInternetPersonalDetails& entry = *fpersonaldetails->getByIndex(EntryIndex());
    try {
        // A new container for each entry, so nothing of the previous record can remain in this one
        // if the opening fails part way.
        frecord = std::make_unique<TSpirometryRecordContainer>();
        const auto messages = ResultsStore();
        const bool opened = OpenRecord(entry, *frecord, messages);
        // Opening and saving count separately, so a record that passes both steps adds 2 to
        // FCompleted.
        if (opened)
            ++FCompleted;
        else
            fpaused = true;
        AddResult(opened, frecord->Locked().Description(), *messages);
    } catch (const std::exception& error) {
        // Named by the server record id, which comes from the entry; a record that failed to open
        // may have no description to give.
        QTreeWidgetItem* node = AddFailure(QString::number(entry.InternetRecordId));
        AddLines(QStringLiteral("Unknown error when opening this record: ") + QString::fromUtf8(error.what()),
            node);
        // Nothing was opened, so there is nothing to save.
        ++FIndex;
    }
}

void Tftestopenandsavemessages::SecondStep()
{
    const TInternetPersonalDetails& entry = *fpersonaldetails->getByIndex(EntryIndex());
    try {
        // Throwing here turns an absent record into an ordinary failure node through the handler
        // below, instead of dereferencing a null pointer.
        if (!frecord)
            throw Exception(QStringLiteral("No record was opened"));
        const auto messages = ResultsStore();
        const bool saved = CallServer(std::make_shared<TCallSaveSpirometryRecord>(*frecord), messages, this);
        if (saved)
            ++FCompleted;
        else
            fpaused = true;
        QTreeWidgetItem* node = AddResult(saved, frecord->Locked().Description(), *messages);
        // The backup is attempted whether or not the save succeeded. The text that comes back is
        // added under the record's node only when written is still false, so a backup that worked
        // leaves no line.
        bool written = false;
        const QString backup = WriteLocalRecordBackup(frecord->Saveable(), written);
        if (!written)
            AddLines(backup, node);
    } catch (const std::exception& error) {
        QTreeWidgetItem* node = AddFailure(QString::number(entry.InternetRecordId));
        AddLines(QStringLiteral("Unknown error when saving this record: ") + QString::fromUtf8(error.what()),
            node);
    }
}

void Tftestopenandsavemessages::OperationsFinished()
{
    TTwoStepTestBatch::OperationsFinished();
    // Released after the base class has finished, as no step needs the record now; otherwise it
    // would stay in memory for as long as the window is kept.
    frecord.reset();
}

void ShowTestOpenAndSaveInternetRecords()
{
    ShowAsChildWindow(new Tftestopenandsavemessages());
}
