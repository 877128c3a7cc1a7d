/*
 * Registers the Tools commands and carries out those that need no window or module of their own.
 * AddToolsCommands gives a command its name, caption and category, usually with an update rule
 * that shows or enables it from the current conditions, and an action to run. Actions that work on
 * one record take the current one from the main window, while those for all records go through the
 * shared file controller. Several actions rely on their update rule for conditions they do not
 * test again, so rule and action have to be changed together.
 */
#include "app/ToolsCommands.h"

#include "analysis/PseudoRandom.h"
#include "app/CommandConditions.h"
#include "app/FileCommands.h"
#include "app/MainCommandRoutines.h"
#include "app/MainCommands.h"
#include "app/MainWindow.h"
#include "app/RunTestScriptCommand.h"
#include "app/StandardEvents.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/UpdateBracket.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/CachedForm.h"
#include "foundation/ui/ConnectionChecker.h"
#include "foundation/ui/MessageAndUrlBox.h"
#include "foundation/ui/ModalResult.h"
#include "record/CustomTimeline.h"
#include "record/Interpretation.h"
#include "record/SpirometryCustom.h"
#include "record/SpirometryRecord.h"
#include "record/TarvoOptions.h"
#include "server/CallEngine.h"
#include "server/LoginRequests.h"
#include "server/PersonalDetailsBackupRequests.h"
#include "server/PersonalDetailsFiles.h"
#include "server/PersonalDetailsXml.h"
#include "server/ServiceLocator.h"
#include "server/ServiceTarvoProxy.h"
#include "session/Anonymising.h"
#include "session/BlowDataExports.h"
#include "session/CsvSave.h"
#include "session/CurrentRecordController.h"
#include "session/FileController.h"
#include "session/OpenPatientsCsvExport.h"
#include "session/ProgramOptions.h"
#include "session/SessionDialogs.h"
#include "session/WorkbookExports.h"
#include "windows/analysis/InterpretationMode.h"
#include "windows/base/VaskMDIFrame.h"
#include "windows/entry/Asma1Import.h"
#include "windows/entry/ImportSuppInfo.h"
#include "windows/entry/ManyPatientDataEntry.h"
#include "windows/server/DeleteInternetPatientsAndRecords.h"
#include "windows/server/EncryptDetails.h"
#include "windows/server/ExportPatientDetails.h"
#include "windows/server/ImportPatientDetails.h"
#include "windows/server/RestorePersonalDetails.h"
#include "windows/server/SaveTarvo2Files.h"
#include "windows/server/TestGetAndSetAnonymousData.h"
#include "windows/server/TestLoadTest.h"
#include "windows/server/TestOpenAndSaveMessages.h"

#include <QSaveFile>

#include <cmath>

namespace {

const QString Tools = QStringLiteral("Tools");

// Creates the file empty, replacing one of that name only once the new one is complete.
void CreateEmptyFile(const QString& name)
{
    // QSaveFile writes to a temporary file and puts it under the real name at commit, so a failure
    // leaves an existing file as it was.
    QSaveFile file(name);
    // commit is reached only if open succeeded; whichever of the two fails, errorString gives the
    // reason for the message.
    if (!file.open(QIODevice::WriteOnly) || !file.commit())
        throw Exception(
            QStringLiteral("Could not create ") + name + QStringLiteral(": ") + file.errorString());
}

void InfectionPatternTest()
{
    const QString name = ChooseCsvFile();
    // An empty name ends the command without touching any file.
    if (!name.isEmpty())
        CreateEmptyFile(name);
}

void TidyAllFiles()
{
    TFileController& controller = FileController();
    // One bracket spans the whole loop, so the controller is bracketed once for all records and
    // not once for each.
    const TUpdateBracket<TFileController> bracket(controller);
    for (int i = 0; i < controller.AllRecords().Count(); ++i) {
        TSpirometryRecordContainer& record = controller.getAllRecord(i);
        // The read-only test goes through Locked(), and Editable() is asked for only once the
        // record has passed it. Read-only records are skipped without a message.
        if (!record.Locked().IsReadOnly())
            record.Editable().TidyMarkersAtStartAndEnd();
    }
}

void AnonymiseAll()
{
    TFileController& controller = FileController();
    // The source and destination lists are handled one after the other; a record list added to the
    // controller later would need its own call here.
    Anonymise(controller.SrcList());
    Anonymise(controller.DstList());
}

void FixLostInternetRecord(IMainWindow& form)
{
    TSpirometryRecordContainer* record = form.Records().GetCurrentRecord();
    // The missing record is tested first, so with no current record the question is never asked.
    // Any answer but OK leaves the record unchanged.
    if (!record || ShowMessageBox(QStringLiteral("Are you sure?"), MB_OKCANCEL | MB_ICONWARNING) != IDOK)
        return;
    TSpirometryRecord& editable = record->Editable();
    {
        // The inner block closes the bracket before "Done" is shown, so the update does not stay
        // open while the message box waits for the user.
        const TUpdateBracket<TSpirometryRecord> bracket(editable);
        // Both ids are reset inside the same bracket, so the record does not leave the update with
        // one of them still pointing at the server.
        editable.Demographic().SetInternetRecordID(-1);
        editable.Demographic().SetInternetPatientID(-1);
    }
    ShowMessageBox(QStringLiteral("Done"), MB_OK);
}

void ImportAsma1(IMainWindow& form)
{
    // With no current record nothing happens. Whether the record may be changed is not tested
    // here; the command's update rule enables it only for an editable one.
    if (TSpirometryRecordContainer* record = form.Records().GetCurrentRecord())
        ImportFromAsma1(record->Editable());
}

// Asks the record server whether it answers; its answer shows in a pop-up.
void CheckServerOnline(IMainWindow& form)
{
    // Held in a shared pointer because the call uses the request and the success caption is read
    // from it afterwards.
    auto request = std::make_shared<TCallCheckServerOnline>();
    // This check uses the SOAP format and channel with the authentication proxy, unlike the backup
    // below, which takes the default format and channel and the Tarvo proxy.
    TTarvoServerAsyncCall call(PopupUserMessages(), TTarvoServerServiceLocator::MessageFormatSOAP(),
        TTarvoServerServiceLocator::MessageChannelSOAP(), request,
        std::make_shared<TServiceAuthenticationProxy>());
    call.callMessage(&form.Frame());
    // The box appears only when the call succeeded and its success message has not been processed
    // already, which avoids telling the user twice. The caption serves as both title and text.
    if (call.WasCallSuccessfull() && !call.SuccessMessageProcessed())
        ShowMessageBoxWithCaption(request->successCaption(), request->successCaption(), MB_OK);
}

// Backs the whole personal-details file up to the record server, encrypted
// under a pass phrase the user gives in "Encryption Details" and that only
// the user keeps.
void BackupPersonalDetails(IMainWindow& form)
{
    // The try block covers everything from finding the file to the final message, so an exception
    // from any step ends in the one error box below and does not reach the event loop.
    try {
        const QString fileName = ProgramOptions().InternetPersonalDetailsFilename();
        const IProcessUserMessagePtr popups = PopupUserMessages();
        // The two checks run in this order, and the second is skipped if the first fails. Both get
        // the pop-up object for their messages, so the function itself just returns.
        if (!CheckPersonalDetailsFile(fileName, popups.get())
            || !PersonalDetailsFileExists(fileName, popups.get()))
            return;
        // The document is owned here and handed to the request by reference. It is declared before
        // the call and lives to the end of the try block, so it is still there while the call
        // runs.
        const std::unique_ptr<TPersonalDetailsXml> document = OpenPersonalDetailsXml(fileName, popups.get());
        if (!document)
            return;
        // The lease lasts beyond the dialog's closing, because the description and pass phrase are
        // read from the form after ShowModal returns.
        TFormLease<Tfencryptdetails> details;
        // Leaving the dialog any other way than by accepting it ends the backup before a request
        // is made.
        if (details->ShowModal() != QDialog::Accepted)
            return;
        auto request = std::make_shared<TCallBackupPersonalDetails>(
            details->Description(), *document, details->Passphrase());
        TTarvoServerAsyncCall call(popups, TTarvoServerServiceLocator::MessageFormat(),
            TTarvoServerServiceLocator::MessageChannel(), request, std::make_shared<TServiceTarvoProxy>());
        call.callMessage(&form.Frame());
        // A failed call shows nothing from here; the call was given the same pop-up object as the
        // file checks.
        if (call.WasCallSuccessfull() && !call.SuccessMessageProcessed())
            ShowMessageBox(request->successCaption(), MB_OK);
    } catch (const std::exception& error) {
        ShowMessageAndUrlBox(QStringLiteral("Could not backup patient details"),
            QStringLiteral("Unexpected error: ") + QString::fromUtf8(error.what()), QString(), false);
    }
}

void NoLongerSupported()
{
    // Both 2110 database commands end here, so choosing either shows this message and writes
    // nothing.
    ShowMessageBox(QStringLiteral("Exporting to Vitalograph databases is no longer supported"), MB_OK);
}

} // namespace

// Binds the steps of the standard events object to small callables and lets the file controller
// run them, over many records or over one. The two ways differ only in the start step and in how
// the records are chosen.
void AddStandardEventTimes(IMainWindow& form)
{
    TStandardEvents& patients = form.StandardEvents();
    TFileController& controller = FileController();
    // The callables hold a reference to the main window's events object and not a copy, so the
    // steps all work on the same state.
    const auto end = [&patients] { patients.VCLEndSetEvents(); };
    const auto finalise = [&patients] { patients.FinaliseSetEvents(); };
    const auto initialise = [&patients] { patients.InitialiseSetEvents(); };
    const auto set = [&patients](TSpirometryRecordContainer& record, const TVclProcOfObject& proc) {
        return patients.SetEvents(record, proc);
    };
    if (TarvoOptions().checkUIMode(uimResearch)) {
        // Declining the selection falls through to the return below, so research mode never goes
        // on to the current record instead.
        if (controller.ShowModal(QStringLiteral("Please select files to add events to"),
                QStringLiteral("Add events to these files"),
                QStringLiteral("Don't add events to these files")))
            controller.DoMany(
                end, finalise, initialise, [&patients] { return patients.VCLStartSetEventsMany(); }, set);
        return;
    }
    TSpirometryRecordContainer* record = form.Records().GetCurrentRecord();
    if (!record)
        return;
    // DoOne takes the start step before initialise, while DoMany takes initialise before the start
    // step. Keep this in mind when copying arguments from one call to the other.
    controller.DoOne(
        *record, end, finalise,
        [&patients](TSpirometryRecordContainer& one) { return patients.VCLStartSetEventsOne(one); },
        initialise, set);
}

// Works in three stages: gather the distinct work exposures into a scratch interpretation, let the
// user edit it in the dialog, then copy the result to the records. The records are not written to
// before the last stage, so cancelling leaves them unchanged.
void InterpretAllFiles()
{
    TFileController& controller = FileController();
    // Belongs to no record; it carries the gathered exposures into the dialog and the chosen
    // settings out of it.
    TInterpretationContainer scratch;
    TWorkExposureList& gathered = scratch.Editable().WorkExposures();
    // Read-only records are included here, since their exposures are only read. They are left out
    // when the settings are written.
    for (int i = 0; i < controller.AllRecords().Count(); ++i) {
        const TWorkExposureListReadOnly& own =
            controller.getAllRecord(i).Locked().Demographic().Interpretation().WorkExposures();
        for (int j = 0; j < own.Count(); ++j) {
            const TWorkExposureReadOnly& exposure = own.getWorkExposureReadOnly(j);
            bool known = false;
            // Compares with everything gathered so far and stops at the first equal one. If one
            // record has exposures A and B and the next has B and C, the list becomes A, B, C in
            // that order.
            for (int k = 0; k < gathered.Count() && !known; ++k)
                known = gathered.Locked().getWorkExposureReadOnly(k).EqualTo(exposure, wecAll);
            if (!known)
                gathered.Add(exposure.Description(), exposure.Included(), exposure.Colour());
        }
    }
    TFormLease<TfInterpretationMode> dialog;
    dialog->setInterpretation(scratch.Locked());
    if (dialog->ShowModal() != mrOk)
        return;
    // Overwrites the scratch interpretation with the user's choices, which the loop below then
    // gives to each record that can be changed.
    dialog->getInterpretation(scratch.Editable());
    {
        const TUpdateBracket<TFileController> bracket(controller);
        for (int i = 0; i < controller.AllRecords().Count(); ++i) {
            TSpirometryRecordContainer& record = controller.getAllRecord(i);
            // The scratch object holds the exposures of all records together, so a plain copy
            // would spread them to every record; this setter keeps the record's own.
            if (!record.Locked().IsReadOnly())
                record.Editable().Demographic().setInterpretationKeepWorkExposures(scratch.Locked());
        }
    }
    ShowMessageBox(QStringLiteral("Interpretation set for all open files."), MB_OK);
}

void AddTestData(IMainWindow& form)
{
    TSpirometryRecordContainer* record = form.Records().GetCurrentRecord();
    if (!record)
        return;
    // Only the presence of a record is tested above. That it can be edited rests on the update
    // rule of the short-cut command that calls this.
    TSpirometryRecord& editable = record->Editable();
    const TUpdateBracket<TSpirometryRecord> bracket(editable);
    TCustomTimelineList& timelines = editable.Demographic().CustomTimelines();
    // Taken before the timelines are added, so that the new items refer to the new timelines: with
    // two already present, first is 2 and the items go to timelines 2, 3 and 4. This relies on Add
    // appending.
    const int first = timelines.Count();
    timelines.Add(
        std::make_unique<TCustomTimelineContainer>(QStringLiteral("cough"), 0.0f, 100.0f, 0x00FF99CC));
    timelines.Add(
        std::make_unique<TCustomTimelineContainer>(QStringLiteral("wheeze"), 0.0f, 100.0f, 0x00FFCC99));
    timelines.Add(std::make_unique<TCustomTimelineContainer>(
        QStringLiteral("shortness of breath"), 0.0f, 100.0f, 0x00FFCCFF));
    // 86,400,000, which fits in 32 bits.
    constexpr uint32_t MillisecondsADay = 24 * 60 * 60 * 1000;
    TPseudoRandom& random = PseudoRandom();
    const double lastDay = std::floor(record->EndDateTime());
    // Days run from the start's midnight up to, but not including, the day of the end. A record
    // from 100.4 to 103.6 gets days 100, 101 and 102, so 3 x 24 x 3 = 216 items; one that starts
    // and ends on the same day gets none.
    for (double day = std::floor(record->StartDateTime()); day < lastDay; day += 1) {
        // The 24 passes set the number of items, not their hours: n does not enter the time, so
        // several items can fall in the same hour.
        for (int n = 0; n < 24; ++n)
            for (int timeline = 0; timeline < 3; ++timeline) {
                // Dividing the draw by the length of a day gives a fraction of that day:
                // 21,600,000 becomes 0.25, which is 06:00. On the first day the time may fall
                // before the record's start.
                const double time = day + double(random.Random(MillisecondsADay)) / MillisecondsADay;
                // The third argument is drawn separately for each item, and the index is offset by
                // first to reach one of the three timelines added above.
                editable.Add(std::make_unique<TSpirometryCustomContainer>(
                    TDateTime(time), first + timeline, float(random.Random(101))));
            }
    }
}

// The rules used by several commands come first as named lambdas; a rule needed once is written at
// its command. Commands whose actions need the main window capture form by reference, so the
// window has to outlive the command list.
void AddToolsCommands(TMainCommands& commands, IMainWindow& form)
{
    const auto research = [](TMainCommand& command, const TCommandConditions& is) {
        // Sets visibility alone and leaves the enabled state as it is, unlike the research rules
        // below, which set both.
        command.SetVisible(is.research);
    };
    const auto researchCurrent = [](TMainCommand& command, const TCommandConditions& is) {
        command.SetVisible(is.research);
        command.SetEnabled(is.current);
    };
    const auto researchAnyEditable = [](TMainCommand& command, const TCommandConditions& is) {
        command.SetVisible(is.research);
        command.SetEnabled(is.anyEditable);
    };
    const auto loggedOn = [](TMainCommand& command, const TCommandConditions& is) {
        // Touches only the enabled state, so these commands stay in view while the user is logged
        // off.
        command.SetEnabled(is.loggedOn);
    };
    const auto researchCurrentWithExcel = [](TMainCommand& command, const TCommandConditions& is) {
        command.SetVisible(is.research);
        // The Excel version is read at each update and not at registration, so a change in the
        // program options takes effect without registering again. Zero disables the command.
        command.SetEnabled(is.current && ProgramOptions().ExcelVersion != 0);
    };

    commands.Add(QStringLiteral("actnBackupPersonalDetails"), QStringLiteral("Backup Patient Details"), Tools)
        .OnUpdate(loggedOn)
        .OnExecute([&form] { BackupPersonalDetails(form); });
    commands
        .Add(QStringLiteral("actnRestorePersonalDetailsFile"), QStringLiteral("Restore Patient Details"),
            Tools)
        .OnUpdate(loggedOn)
        .OnExecute([] { ShowRestorePersonalDetails(); });
    commands.Add(QStringLiteral("actnSaveLocalBackups"), QStringLiteral("Save local backups"), Tools)
        .OnUpdate([](TMainCommand& command, const TCommandConditions& is) {
            // The action calls through MainCommandRoutines(), so the command is also held back
            // until those routines are in place.
            command.SetEnabled(is.loggedOn && MainCommandRoutinesInPlace());
        })
        .OnExecute([] { MainCommandRoutines().SaveLocalBackupsToInternet(); });

    commands.Add(QStringLiteral("actnSetEvents"), QStringLiteral("Add standard event times"), Tools)
        .OnUpdate(
            [](TMainCommand& command, const TCommandConditions& is) { command.SetEnabled(is.anyEditable); })
        .OnExecute([&form] { AddStandardEventTimes(form); });
    commands
        .Add(QStringLiteral("actnManyRecordEntry"), QStringLiteral("Many Patient Header Data Entry"), Tools)
        .OnUpdate([](TMainCommand& command, const TCommandConditions& is) {
            command.SetVisible(is.research);
            command.SetEnabled(is.several);
        })
        .OnExecute([] { TManyPatientDataEntry().EnterData(); });
    // Enabled by the presence of a current record, though the action goes through all open records
    // and passes over the read-only ones.
    commands.Add(QStringLiteral("actnInterpretAll"), QStringLiteral("Interpret All Files"), Tools)
        .OnUpdate(researchCurrent)
        .OnExecute(InterpretAllFiles);
    commands.Add(QStringLiteral("actnAnonymise"), QStringLiteral("Anonymise All Patients"), Tools)
        .OnUpdate(researchAnyEditable)
        .OnExecute(AnonymiseAll);
    commands
        .Add(QStringLiteral("actnListDemographics"),
            QStringLiteral("Export All Open Patients to CSV (for Excel)"), Tools)
        .OnUpdate(researchCurrent)
        .OnExecute(ExportAllOpenPatientsCsv);
    commands
        .Add(QStringLiteral("actnImportSuppInfo"), QStringLiteral("Import Supplemental Information from CSV"),
            Tools)
        .OnUpdate(research)
        .OnExecute([] {
            // The lease is taken when the command runs, so no form is held merely because the
            // command is registered.
            TFormLease<TfImportSuppInfo> dialog;
            dialog->ShowModal();
        });
    commands
        .Add(QStringLiteral("actnTidyStartEnd"), QStringLiteral("Tidy Events at Start / End for All Files"),
            Tools)
        .OnUpdate([](TMainCommand& command, const TCommandConditions& is) {
            command.SetVisible(is.research);
            command.SetEnabled(is.anyEditable);
        })
        .OnExecute(TidyAllFiles);
    // This and the next two exports share one routine and differ in the header and row writer they
    // pass; the two have to be changed as a pair to keep the columns in line.
    commands
        .Add(QStringLiteral("actnListBlowDataSequential2"),
            QStringLiteral("Export This Patient Blow Data - One line per blow"), Tools)
        .OnUpdate(researchCurrent)
        .OnExecute([] { ExportBlowDataCsv(BlowRowsHeader, WriteBlowRows); });
    commands
        .Add(QStringLiteral("actnListBlowDataSequential"),
            QStringLiteral("Export This Patient Blow Data - One line per reading"), Tools)
        .OnUpdate(researchCurrent)
        .OnExecute([] { ExportBlowDataCsv(BlowSessionHeader, WriteBlowSessionRows); });
    commands
        .Add(QStringLiteral("actnListBlowDataTabulated"),
            QStringLiteral("Export All Open Patients Blow Data Summary"), Tools)
        .OnUpdate(researchCurrent)
        .OnExecute([] { ExportBlowDataCsv(BlowSummaryHeader, WriteBlowSummaryRow); });
    commands.Add(QStringLiteral("actn2110v1"), QStringLiteral("Create Vitalograph 2110 v&1 Database"), Tools)
        .OnUpdate(researchCurrent)
        .OnExecute(NoLongerSupported);
    commands.Add(QStringLiteral("actn2110v2"), QStringLiteral("Create Vitalograph 2110 v&2 Database"), Tools)
        .OnUpdate(researchCurrent)
        .OnExecute(NoLongerSupported);
    commands
        .Add(QStringLiteral("actnRunTestScript"), QStringLiteral("Run &Test Script"), Tools,
            QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_T))
        .OnUpdate([](TMainCommand& command, const TCommandConditions& is) {
            command.SetVisible(is.research);
            // Enabled whatever the other conditions are: a script can be started with no record
            // open.
            command.SetEnabled(true);
        })
        .OnExecute([] { RunTestScriptCommand(); });
    commands.Add(QStringLiteral("actnPrePostShift"), QStringLiteral("Pre Post Shift Readings"), Tools)
        .OnUpdate(researchCurrentWithExcel)
        .OnExecute([] { ExportPrePostShift(); });
    commands.Add(QStringLiteral("actnGearwick"), QStringLiteral("Gearwick Spreadsheet"), Tools)
        .OnUpdate(researchCurrentWithExcel)
        .OnExecute([] { ExportResearchSpreadsheet(); });
    commands.Add(QStringLiteral("actnKestaResearch"), QStringLiteral("Custom Research"), Tools)
        .OnUpdate(research);
    commands.Add(QStringLiteral("actnInfectionTest"), QStringLiteral("Infection Pattern Test"), Tools)
        .OnUpdate(research)
        .OnExecute(InfectionPatternTest);
    // The record server's developer tests.
    const auto researchLoggedOn = [](TMainCommand& command, const TCommandConditions& is) {
        command.SetVisible(is.research);
        command.SetEnabled(is.loggedOn);
    };
    commands
        .Add(QStringLiteral("actnTestOpenAndSaveAnonymousDetails"),
            QStringLiteral("Test Open And Save Anonymous Details"), Tools)
        .OnUpdate(researchLoggedOn)
        .OnExecute(ShowTestOpenAndSaveAnonymousDetails);
    commands
        .Add(QStringLiteral("actnTestOpenAndSaveInternetRecords"),
            QStringLiteral("Test Open And Save Tarvo Server Records"), Tools)
        .OnUpdate(researchLoggedOn)
        .OnExecute(ShowTestOpenAndSaveInternetRecords);
    commands
        .Add(QStringLiteral("actnLoadTestInternetDatabase"), QStringLiteral("Load Test Tarvo Server"), Tools)
        .OnUpdate(researchLoggedOn)
        .OnExecute(ShowLoadTest);
    commands
        .Add(QStringLiteral("actnSaveTarvo2BetaFiles"), QStringLiteral("Save old Tarvo 2 Beta Files"), Tools)
        .OnUpdate(
            [](TMainCommand& command, const TCommandConditions& is) { command.SetVisible(is.loggedOn); })
        .OnExecute(SaveTarvo2BetaFiles);
    commands
        .Add(QStringLiteral("actnFixLostInternetRecord"), QStringLiteral("Fix Lost Internet Record"), Tools)
        .OnUpdate([](TMainCommand& command, const TCommandConditions& is) {
            command.SetVisible(is.eprInUse);
            // The record pointer is tested before it is followed, as there may be no current
            // record. The action does not repeat the database test, so this line alone limits it
            // to records held there.
            command.SetEnabled(is.record && is.record->Demographic().InInternetDatabase());
        })
        .OnExecute([&form] { FixLostInternetRecord(form); });

    // Has no update rule, so nothing here ties it to being logged on or to an open record.
    commands.Add(QStringLiteral("actnExportPatientDetails"), QStringLiteral("Export Patient Details"), Tools)
        .OnExecute([] { ShowExportPatientDetails(); });
    commands
        .Add(QStringLiteral("actnExportPatientDetailsOpenRecords"),
            QStringLiteral("Export Patient Details for all Open Records"), Tools)
        .OnUpdate([](TMainCommand& command, const TCommandConditions& is) {
            command.SetEnabled(is.record != nullptr);
        })
        .OnExecute([] { ShowExportPatientDetailsOpenRecords(); });
    commands.Add(QStringLiteral("actnImportPatientDetails"), QStringLiteral("Import Patient Details"), Tools)
        .OnExecute(ShowImportPatientDetails);
    commands
        .Add(QStringLiteral("actnRemovePatientsAndRecords"), QStringLiteral("Delete Patients / Records"),
            Tools)
        .OnExecute(ShowDeleteInternetPatientsAndRecords);
    commands.Add(QStringLiteral("actnShutdownTarvoServer"), QStringLiteral("Shutdown Tarvo Server"), Tools)
        .OnUpdate(research);
    commands
        .Add(QStringLiteral("actnTarvoServerConnectionChecker"), QStringLiteral("Connection Checker"), Tools)
        .OnUpdate(research)
        .OnExecute(ShowConnectionChecker);
    commands
        .Add(QStringLiteral("actnQueryServerAlive"), QStringLiteral("Check Tarvo Server is Online"), Tools)
        .OnUpdate(research)
        .OnExecute([&form] { CheckServerOnline(form); });
    commands.Add(QStringLiteral("actnImportAsma1"), QStringLiteral("Import Readings From Asma1"), Tools)
        .OnUpdate(
            [](TMainCommand& command, const TCommandConditions& is) { command.SetEnabled(is.editable); })
        .OnExecute([&form] { ImportAsma1(form); });

    // Has no caption beyond its own name and is not put under Tools; Ctrl+Alt+D starts it. It is
    // not limited to research mode, only to an editable record.
    commands
        .Add(QStringLiteral("actnCustomDebug"), QStringLiteral("actnCustomDebug"), QString(),
            QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_D))
        .OnUpdate(
            [](TMainCommand& command, const TCommandConditions& is) { command.SetEnabled(is.editable); })
        .OnExecute([&form] { AddTestData(form); });
}
