/*
 * Saves an open record to the stores its header names and reports the outcome.
 * SaveSpirometryRecordWithServer runs SaveRecordToStores inside the update bracket; the server
 * step comes first because the EPR step needs its result, and the local file is used only when
 * neither store is named. Two variables at file level keep what the wizard reported, since the
 * bool answers cannot carry it. The EPR saver and the wizard are replaceable hooks, read at the
 * moment of each save.
 */
#include "windows/server/RecordSave.h"

#include "foundation/core/Exceptions.h"
#include "foundation/core/TellUser.h"
#include "foundation/core/UserMessageProcessor.h"
#include "foundation/ui/VaskForm.h"
#include "record/SpirometryRecord.h"
#include "server/CallEngine.h"
#include "server/PendingRecordBackups.h"
#include "server/RecordRequests.h"
#include "server/ServiceLocator.h"
#include "session/ProgramOptions.h"
#include "session/RecordSaving.h"
#include "windows/base/LocalRecordSave.h"
#include "windows/server/NewInternetRecord.h"

#include <exception>
#include <utility>

namespace {

bool FWizardCancelled = false;
TDateTime FLastNewRecordStartDate = 0;

// A static inside the function is built on first use, so a registration made during start-up finds
// it ready. It stays empty until a saver is registered, which SaveRecordToEPR checks.
TEprRecordSaver& EprSaver()
{
    static TEprRecordSaver saver;
    return saver;
}

TNewInternetRecordWizard& Wizard()
{
    static TNewInternetRecordWizard wizard = RunNewInternetRecordWizard;
    return wizard;
}

const QString CannotSaveRecord = QStringLiteral("Cannot Save Record");

// The program's own exceptions carry their text as a QString; for others the bytes of what() are
// read as UTF-8.
QString MessageOf(const std::exception& error)
{
    if (const auto* own = dynamic_cast<const Exception*>(&error))
        return own->Message();
    return QString::fromUtf8(error.what());
}

// On entry answer holds the server's result, or false for a record that is only in the EPR. A good
// EPR save therefore leaves false as it is: false && true is false, while server and EPR both
// saved gives true && true.
void SaveToEprAfterServer(
    TSpirometryRecordContainer& record, IProcessUserMessage* messages, bool serverSaved, bool& answer)
{
    TSpirometryRecord& editable = record.Editable();
    if (!ProgramOptions().UsingEPR()) {
        answer = false;
        editable.SetModified(true);
        TellUser(messages, CannotSaveRecord,
            QStringLiteral("This record needs to be saved to the EPR and the program is not in EPR mode"));
        return;
    }
    try {
        const bool eprSaved = SaveRecordToEPR(record);
        answer = answer && eprSaved;
        // An EPR save never clears the flag of a record the server did not take.
        if (!eprSaved || !serverSaved)
            editable.SetModified(true);
    } catch (const std::exception& error) {
        editable.SetModified(true);
        TellUser(messages, CannotSaveRecord, QStringLiteral("Unexpected Error: ") + MessageOf(error));
    }
}

} // namespace

bool SaveSpirometryRecordWithServer(
    TSpirometryRecordContainer& record, IProcessUserMessage* messages, bool isNew)
{
    return SaveInUpdateBracket(record, messages, [&] { return SaveRecordToStores(record, messages, isNew); });
}

bool SaveRecordToStores(TSpirometryRecordContainer& record, IProcessUserMessage* messages, bool isNew)
{
    // Reset before the modified check, so a call that sends nothing also clears an earlier
    // cancellation.
    FWizardCancelled = false;
    if (!record.Locked().Modified())
        return false;
    // Both destinations are read before anything is sent, so the routing stays the same whatever a
    // save does to the header.
    const bool toServer = record.Locked().Demographic().InInternetDatabase();
    const bool toEpr = record.Locked().Demographic().InEPRDatabase();
    bool answer = false;
    // Starts as true so that a record only in the EPR is not marked modified again for a server
    // save that was never due.
    bool serverSaved = true;
    if (toServer) {
        answer = SaveRecordToServer(record, messages, isNew);
        serverSaved = answer;
    }
    // A server save that fails without a cancelled wizard still lets the EPR save go ahead.
    if (!FWizardCancelled && toEpr)
        SaveToEprAfterServer(record, messages, serverSaved, answer);
    if (!toServer && !toEpr && !isNew)
        SaveRecordToLocalFile(record);
    return answer;
}

bool SaveRecordToServer(TSpirometryRecordContainer& record, IProcessUserMessage* messages, bool showStartDate)
{
    if (record.Locked().Demographic().InternetPatientID() == -1) {
        TDateTime startDate = 0;
        if (!Wizard()(record, showStartDate, startDate)) {
            FWizardCancelled = true;
            return false;
        }
        // Kept as soon as the wizard closes with OK, so it changes even when the upload below
        // fails.
        FLastNewRecordStartDate = startDate;
    }
    IProcessUserMessagePtr sink = messages ? BorrowUserMessageProcessor(*messages) : nullptr;
    QWidget* over = WindowToOpenOver();
    // The sink is copied here and moved into the call afterwards, so this step has to stay ahead
    // of the call's construction.
    if (SettlePendingRecordBackups(record.Locked().Demographic().InternetRecordID(),
            TPendingBackupMoment::Saving, record.Locked().Description(), sink, over)
        == TPendingBackupsSettled::UploadFailed)
        return false;
    TTarvoServerAsyncCall call(std::move(sink), TTarvoServerServiceLocator::MessageFormat(),
        TTarvoServerServiceLocator::MessageChannel(),
        std::make_shared<TCallSaveSpirometryRecordWithLocalBackup>(record),
        std::make_shared<TServiceTarvoProxy>());
    call.callMessage(over);
    return call.WasCallSuccessfull();
}

bool SaveRecordToEPR(TSpirometryRecordContainer& record)
{
    if (!record.Locked().Demographic().InEPRDatabase())
        return true;
    // Calling an empty std::function would throw std::bad_function_call; this gives the user a
    // readable message instead.
    if (!EprSaver())
        throw Exception(QStringLiteral("The EPR link is not installed."));
    return EprSaver()(record);
}

bool WizardCancelled()
{
    return FWizardCancelled;
}

TDateTime LastNewRecordStartDate()
{
    return FLastNewRecordStartDate;
}

// Answers the saver that was registered before, so the caller can put it back.
TEprRecordSaver RegisterEprRecordSaver(TEprRecordSaver saver)
{
    return std::exchange(EprSaver(), std::move(saver));
}

// An empty wizard is swapped for the default, so SaveRecordToServer can call Wizard() without a
// check.
TNewInternetRecordWizard RegisterNewInternetRecordWizard(TNewInternetRecordWizard wizard)
{
    return std::exchange(Wizard(), wizard ? std::move(wizard) : RunNewInternetRecordWizard);
}
