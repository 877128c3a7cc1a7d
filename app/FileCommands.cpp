/*
 * Registers the File commands and does the saving, opening, creating and closing behind them.
 * Saving one record goes through SaveRecord, which checks the personal-details file for a server
 * record, runs the save and reports success in the hint panel. Work done elsewhere is reached
 * through MainCommandRoutines(), and the commands that depend on it test
 * MainCommandRoutinesInPlace() in their update handlers. Execute handlers look up the current
 * record again when they run, because it may have changed since the last update.
 */
#include "app/FileCommands.h"

#include "app/CommandConditions.h"
#include "app/DatabaseThreads.h"
#include "app/EprRecordOpening.h"
#include "app/MRUFileList.h"
#include "app/MainCommandRoutines.h"
#include "app/MainCommands.h"
#include "app/MainWindow.h"
#include "app/ViewCommands.h"
#include "foundation/core/UpdateBracket.h"
#include "foundation/ui/MainWindowHooks.h"
#include "record/SpirometryRecord.h"
#include "server/PersonalDetailsFiles.h"
#include "session/CurrentRecordController.h"
#include "session/FileController.h"
#include "session/ProgramOptions.h"
#include "session/RecordSaving.h"
#include "session/SessionDialogs.h"
#include "windows/base/CurrentRecordMDI.h"
#include "windows/base/VaskMDIFrame.h"
#include "windows/entry/DataSheet.h"

#include <QStyle>

#include <algorithm>

namespace {

const QString File = QStringLiteral("File");

bool SavableRecord(const TSpirometryRecordReadOnly& record, bool eprInUse)
{
    // All three conditions must hold. A modified, writable record of the EPR is savable only while
    // the EPR is in use; the same record outside the EPR is savable either way.
    return record.Modified() && !record.IsReadOnly() && (!record.Demographic().InEPRDatabase() || eprInUse);
}

void SetInternetRecord(TSpirometryRecordContainer& record)
{
    // Callers mark the record before saving it, because SaveRecord reads this flag to decide
    // whether the personal-details checks apply.
    record.Editable().Demographic().SetInInternetDatabase(true);
}

void SaveAllRecords(IMainWindow& form)
{
    // Without installed routines the record controller does the saving, so Save All works in
    // either setup.
    if (MainCommandRoutinesInPlace())
        MainCommandRoutines().SaveAllOpenRecords();
    else
        form.Records().SaveAll();
}

void OpenFromServer(IMainWindow& form)
{
    // Opening needs a personal-details file that already exists, hence mustExist; no new-file
    // confirmation is asked for.
    if (!PersonalDetailsChecks(true, false))
        return;
    const std::vector<int32_t> ids = MainCommandRoutines().OpenServerRecords();
    // An empty answer means nothing was opened, so the current record and its report stay as they
    // are.
    if (ids.empty())
        return;
    // Takes the first open record, in list order, whose server id is among those returned, and
    // stops there. With ids 5 and 9 and open records 9 then 5, record 9 is shown.
    for (int i = 0; i < form.Records().getNumRecords(); ++i) {
        const int32_t id = form.Records().GetRecord(i).Locked().Demographic().InternetRecordID();
        if (std::find(ids.begin(), ids.end(), id) != ids.end()) {
            form.Records().setCurrentRecord(i);
            ShowReport(form);
            return;
        }
    }
}

void NewServerRecord(IMainWindow& form)
{
    if (!PersonalDetailsChecks(false, false))
        return;
    // The record is owned here and joins the open records only in ShowNewRecord, so the return on
    // a cancelled wizard frees it.
    auto record = std::make_unique<TSpirometryRecordContainer>();
    {
        TSpirometryRecord& editable = record->Editable();
        // The bracket ends with this block, so the update is complete before the record is passed
        // to SaveRecord.
        const TUpdateBracket<TSpirometryRecord> bracket(editable);
        editable.Demographic().SetMeterType(omMiniWrightNonLinear);
        editable.Demographic().SetInInternetDatabase(true);
    }
    if (!SaveRecord(form, *record, true)) {
        // Unless the person cancelled the wizard, what was typed into it stays
        // open to be saved again; the save's messages said why it was not.
        if (MainCommandRoutines().NewRecordWizardCancelled())
            return;
    }
    ShowNewRecord(form, std::move(record), MainCommandRoutines().LastNewRecordStartDate());
}

void SaveToDifferentPatient(IMainWindow& form, TMainCommand& command)
{
    // Works out the command's state afresh, so the Enabled() test below reflects the record and
    // log-on as they are now, not as they were at the last update.
    command.Update(CommandConditionsOf(form));
    TSpirometryRecordContainer* record = form.Records().GetCurrentRecord();
    if (!command.Enabled() || !record)
        return;
    // The save follows only when the routine answers true; otherwise the record is left without a
    // save from here.
    if (MainCommandRoutines().SaveToDifferentPatient(*record))
        SaveRecord(form, *record, false);
}

// Hands the current record to the external record database on its own thread,
// which frees itself when it ends.
void StartDatabaseCommand(IMainWindow& form, bool update)
{
    // A false answer ends the command before a record is looked up or a thread is made.
    if (!FileController().CheckNoTotal())
        return;
    TSpirometryRecordContainer* record = form.Records().GetCurrentRecord();
    if (!record)
        return;
    if (update)
        StartDatabaseThread(std::make_unique<TUpdateDatabaseThread>(), *record);
    else
        StartDatabaseThread(std::make_unique<TAddDatabaseThread>(), *record);
}

} // namespace

bool PersonalDetailsChecks(bool mustExist, bool confirmNew)
{
    const QString fileName = ProgramOptions().InternetPersonalDetailsFilename();
    IProcessUserMessagePtr messages = PopupUserMessages();
    // The checks run in a fixed order and stop at the first failure, so the existence check runs
    // only on a file that passed this one.
    if (!CheckPersonalDetailsFile(fileName, messages.get()))
        return false;
    if (mustExist && !PersonalDetailsFileExists(fileName, messages.get()))
        return false;
    // With confirmNew false the answer is true without a question; otherwise the person's answer
    // decides.
    return !confirmNew || ConfirmNewPersonalDetailsFile(fileName);
}

bool SaveRecord(IMainWindow& form, TSpirometryRecordContainer& record, bool isNew)
{
    const TDemographicReadOnly& header = record.Locked().Demographic();
    // A record outside the server skips the checks altogether. For a server record isNew is
    // inverted: a new one passes confirmNew as false, an existing one as true.
    if (header.InInternetDatabase() && !PersonalDetailsChecks(false, !isNew))
        return false;
    // A record of neither the server nor the EPR goes to its local file, a
    // save the record saving answers as not saved (it answers for the
    // server); the record's modified flag, cleared by the write, tells.
    const bool localFile = !header.InInternetDatabase() && !header.InEPRDatabase();
    // Must be read before the save, because a successful write clears the flag and the change from
    // true to false is the sign looked for afterwards.
    const bool wasModified = record.Locked().Modified();
    bool saved = false;
    {
        // The inner block takes the hourglass down before the hint is shown, and also if the save
        // throws.
        const TFrameHourglass hourglass(form.Frame());
        IProcessUserMessagePtr messages = PopupUserMessages();
        saved = SaveSpirometryRecord(record, messages.get(), isNew);
    }
    // For a local record that was modified before the save and is not afterwards, the hint appears
    // although saved is false and false is returned. A local record that was unmodified to begin
    // with gives no hint.
    if (saved || (localFile && wasModified && !record.Locked().Modified()))
        SetMainFormHint(QStringLiteral("Record saved successfully"));
    return saved;
}

void ShowNewRecord(IMainWindow& form, std::unique_ptr<TSpirometryRecordContainer> record, TDateTime When)
{
    TFileController& controller = FileController();
    // Taken before the move below, which leaves the pointer empty; moving a unique_ptr does not
    // move the record, so the reference still names the same object.
    TSpirometryRecordContainer& added = *record;
    // Read into a local first, because C++ does not fix the order in which arguments are
    // evaluated, and the pointer could already be moved from.
    const QString description = record->Locked().Description();
    controller.DstList().Add(description, std::move(record));
    // Sent after the record has joined the list, so that clients who look at the open records find
    // it there.
    controller.NotifyClientsOpenRecordsChanged();
    // From here on the record is reached through the reference, since the list was given
    // ownership.
    added.Locked().RegisterClient(controller);
    TfMDE* sheet = OpenDataSheet(form);
    form.Records().setCurrentRecord(&added);
    sheet->setReadOnly(false);
    if (When != 0)
        sheet->ScrollTo(When);
}

void CloseCurrent(IMainWindow& form)
{
    TVaskMDIChild* child = form.Frame().ActiveChild();
    // A missing child fails the first test and a record window the second, so both go on to close
    // the record; other windows are closed alone.
    if (child && !qobject_cast<TfCurrentSerialSpirometryRecordMDI*>(child)) {
        child->CloseWindow();
        return;
    }
    TSpirometryRecordContainer* record = form.Records().GetCurrentRecord();
    if (!record)
        return;
    // Done while the record is still open, since its index means nothing once it has been closed.
    form.Records().RememberCurrentRecordIndex();
    // Held until the function returns, so changes to the recent files made during the close fall
    // within one update.
    const TUpdateBracket<TMRUFileList> recentFiles(form.MRUlist());
    FileController().CloseRecord(*record);
}

void AddFileCommands(TMainCommands& commands, IMainWindow& form)
{
    const auto never = [](TMainCommand& command, const TCommandConditions&) { command.SetVisible(false); };
    for (const auto& [name, caption] :
        {std::pair{"actnNew", "&New Record on File"}, std::pair{"actnOpen", "&Open from file"},
            std::pair{"actnSaveAs", "Save &As"}, std::pair{"actnsaveaskdf", "Save as old format KDF"},
            std::pair{"actnSaveTarvo2", "Save to Tarvo 2"},
            std::pair{"actnOpenAnyFromInternet", "Open any From Tarvo Server"}})
        commands.Add(QString::fromLatin1(name), QString::fromLatin1(caption), File).OnUpdate(never);

    commands
        .Add(QStringLiteral("actnSave"), QStringLiteral("&Save"), File, QKeySequence(Qt::CTRL | Qt::Key_S))
        .WithIcon(ThemeIcon("document-save", QStyle::SP_DialogSaveButton))
        .OnUpdate([](TMainCommand& command, const TCommandConditions& is) {
            // is.current is tested first because the record is dereferenced only when there is
            // one.
            command.SetEnabled(is.current && SavableRecord(*is.record, is.eprInUse));
        })
        .OnExecute([&form] {
            if (TSpirometryRecordContainer* record = form.Records().GetCurrentRecord())
                SaveRecord(form, *record, false);
        });

    commands.Add(QStringLiteral("actnSaveAll"), QStringLiteral("Save A&ll"), File)
        .OnUpdate([&form](TMainCommand& command, const TCommandConditions& is) {
            bool any = false;
            // The loop ends at the first savable record, since one is enough to enable the
            // command.
            for (int i = 0; i < form.Records().getNumRecords() && !any; ++i)
                any = SavableRecord(form.Records().GetRecord(i).Locked(), is.eprInUse);
            command.SetEnabled(any);
        })
        .OnExecute([&form] {
            // The file is checked once for the whole run, before the first record is saved.
            if (PersonalDetailsChecks(false, false))
                SaveAllRecords(form);
        });

    commands.Add(QStringLiteral("actnSaveToInternet"), QStringLiteral("Save To Tarvo Server"), File)
        .OnUpdate([](TMainCommand& command, const TCommandConditions& is) {
            command.SetVisible(is.research);
            command.SetEnabled(is.loggedOn && is.editable);
        })
        .OnExecute([&form, &commands] {
            TSpirometryRecordContainer* record = form.Records().GetCurrentRecord();
            if (!record || !PersonalDetailsChecks(false, false))
                return;
            // Marking comes after the checks, so a failed check leaves the record as it was.
            SetInternetRecord(*record);
            TMainCommand& save = commands[QStringLiteral("actnSave")];
            // Save's state is worked out again after the marking, so it is judged on the record as
            // it now stands before it is executed.
            save.Update(CommandConditionsOf(form));
            save.Execute();
        });

    commands.Add(QStringLiteral("actnsavealltointernet"), QStringLiteral("Save All To Tarvo Server"), File)
        .OnUpdate([](TMainCommand& command, const TCommandConditions& is) {
            command.SetVisible(is.research);
            command.SetEnabled(is.loggedOn && is.current);
        })
        .OnExecute([&form] {
            // The new-file confirmation is asked once here, ahead of the marking, so refusing it
            // leaves the open records unmarked.
            if (!PersonalDetailsChecks(false, true))
                return;
            // Marks the open records one and all, whether or not they were modified, and only then
            // starts the save.
            for (int i = 0; i < form.Records().getNumRecords(); ++i)
                SetInternetRecord(form.Records().GetRecord(i));
            SaveAllRecords(form);
        });

    // The reference is kept because the execute handler passes the command back in to refresh it.
    // It is captured by reference, so the command must stay at the same address while later ones
    // are added.
    TMainCommand& different = commands.Add(QStringLiteral("actnSaveToDifferentInternetPatient"),
        QStringLiteral("Save to Different Patient"), File);
    different
        .OnUpdate([](TMainCommand& command, const TCommandConditions& is) {
            command.SetEnabled(is.loggedOn && is.current && is.record->Demographic().InInternetDatabase()
                && is.record->AllowSave() && MainCommandRoutinesInPlace());
        })
        .OnExecute([&form, &different] { SaveToDifferentPatient(form, different); });

    commands.Add(QStringLiteral("actninternetlogin"), QStringLiteral("Log On to the Tarvo Server"), File)
        .OnExecute([&form] { form.InternetLogin(); });

    commands
        .Add(QStringLiteral("actnopeninternet"), QStringLiteral("Open"), File,
            QKeySequence(Qt::CTRL | Qt::Key_O))
        .WithIcon(ThemeIcon("document-open", QStyle::SP_DialogOpenButton))
        .OnUpdate([](TMainCommand& command, const TCommandConditions& is) {
            // Opening from the server is off while the EPR is in use; creating a new record below
            // has no such condition.
            command.SetEnabled(!is.eprInUse && is.loggedOn && MainCommandRoutinesInPlace());
        })
        .OnExecute([&form] { OpenFromServer(form); });

    commands
        .Add(QStringLiteral("actnNewInternetRecord"), QStringLiteral("New Record"), File,
            QKeySequence(Qt::CTRL | Qt::Key_N))
        .WithIcon(ThemeIcon("document-new", QStyle::SP_FileIcon))
        .OnUpdate([](TMainCommand& command, const TCommandConditions& is) {
            command.SetEnabled(is.loggedOn && MainCommandRoutinesInPlace());
        })
        .OnExecute([&form] { NewServerRecord(form); });

    // Either one is enough, matching CloseCurrent, which can close a child window when there is no
    // current record.
    const auto currentOrChild = [](TMainCommand& command, const TCommandConditions& is) {
        command.SetEnabled(is.current || is.child);
    };
    commands.Add(QStringLiteral("actnClose"), QStringLiteral("&Close"), File)
        .OnUpdate(currentOrChild)
        .OnExecute([&form] { CloseCurrent(form); });
    commands.Add(QStringLiteral("actnCloseAll"), QStringLiteral("Close All"), File)
        .OnUpdate(currentOrChild)
        .OnExecute([&form] {
            // A false answer stops here, before the loop below closes a window.
            if (!form.Records().SaveAllAndCloseAll())
                return;
            for (TVaskMDIChild* child : form.Frame().ChildWindows())
                child->CloseWindow();
        });

    commands.Add(QStringLiteral("actnAddDatabase"), QStringLiteral("Add to &Database"), File)
        .OnUpdate([](TMainCommand& command, const TCommandConditions& is) {
            // This command and the update command below test ExtractedFromDatabase() in opposite
            // ways, so with a current record and a database present exactly one of them is
            // visible, and otherwise neither.
            command.SetVisible(is.current && ProgramOptions().DatabasePresent
                && !is.record->Demographic().ExtractedFromDatabase());
        })
        .OnExecute([&form] { StartDatabaseCommand(form, false); });
    commands.Add(QStringLiteral("actnUpdateDatabase"), QStringLiteral("Update in &Database"), File)
        .OnUpdate([](TMainCommand& command, const TCommandConditions& is) {
            command.SetVisible(is.current && ProgramOptions().DatabasePresent
                && is.record->Demographic().ExtractedFromDatabase());
        })
        .OnExecute([&form] { StartDatabaseCommand(form, true); });

    // Builds the commands that differ only in name, caption and the routine they call, given as a
    // member pointer. The execute handler copies that pointer, because the parameter is gone by
    // the time the command runs.
    const auto eprCommand = [&](const char* name, const char* caption,
                                void (IMainCommandRoutines::*routine)(IMainWindow&)) {
        commands.Add(QString::fromLatin1(name), QString::fromLatin1(caption), File)
            .OnUpdate([](TMainCommand& command, const TCommandConditions&) {
                command.SetVisible(false);
                command.SetEnabled(MainCommandRoutinesInPlace());
            })
            .OnExecute([&form, routine] { (MainCommandRoutines().*routine)(form); });
    };
    eprCommand("actnEPR", "Add Historical Record to EPR", &IMainCommandRoutines::AddHistoricalRecordToEPR);
    eprCommand("actnNewEPR", "New EPR Record ", &IMainCommandRoutines::NewEPRRecord);
    commands.Add(QStringLiteral("actnOpenEPR"), QStringLiteral("Open From EPR"), File)
        .OnUpdate(never)
        .OnExecute([&form] { OpenFromEPR(form); });
    eprCommand("actnSaveNewEPR", "Save as New EPR Record", &IMainCommandRoutines::SaveAsNewEPRRecord);

    const auto printable = [](TMainCommand& command, const TCommandConditions& is) {
        command.SetEnabled(is.printable);
    };
    // Returns a handler bound to one print operation, so setup, preview and printing share the
    // same guard. The operation is copied into the handler, which outlives this call.
    const auto print = [&form](void (TVaskMDIChild::*operation)()) {
        return [&form, operation] {
            TVaskMDIChild* child = form.Frame().ActiveChild();
            // The print dialog is asked for only when there is an active child, and a null one
            // ends the command without printing.
            if (child && form.GetPrintDialog())
                (child->*operation)();
        };
    };
    commands.Add(QStringLiteral("actnPrintSetup"), QStringLiteral("Print Set&up"), File)
        .OnUpdate(printable)
        .OnExecute(print(&TVaskMDIChild::DoPrintSetup));
    commands.Add(QStringLiteral("actnPrintPreview"), QStringLiteral("Print Pre&View"), File)
        .WithIcon(ThemeIcon("document-print-preview", QStyle::SP_FileDialogContentsView))
        .OnUpdate(printable)
        .OnExecute(print(&TVaskMDIChild::DoPrintPreview));
    commands
        .Add(QStringLiteral("actnPrint"), QStringLiteral("&Print"), File, QKeySequence(Qt::CTRL | Qt::Key_P))
        .WithIcon(ThemeIcon("document-print", QStyle::SP_DriveFDIcon))
        .OnUpdate(printable)
        .OnExecute(print(&TVaskMDIChild::DoPrint));

    // Exit closes the main frame instead of ending the program directly, and has no update handler
    // to disable it.
    commands
        .Add(QStringLiteral("actnExit"), QStringLiteral("E&xit"), File, QKeySequence(Qt::ALT | Qt::Key_F4))
        .OnExecute([&form] { form.Frame().close(); });
}
