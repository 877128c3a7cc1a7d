/*
 * Starts the program, runs its event loop and saves its settings at the end. Start-up first
 * prepares the application object and the options, then puts the hooks in place through which
 * lower libraries reach windows and server calls, and only then builds the main window. The hooks
 * are local objects, so they last until the function returns and go in reverse order. The order of
 * declarations is therefore part of the design: whatever a hook points to must stand above it.
 */
#include "app/TarvoStartUp.h"

#include "app/EprHistoricalRecord.h"
#include "app/EprRecordOpening.h"
#include "app/MRUFileList.h"
#include "app/MainForm.h"
#include "app/StartUpRoutines.h"
#include "app/TarvoApplication.h"
#include "entry/RecordFileOpening.h"
#include "entry/SupplementalInfoImport.h"
#include "epr/EprLinkServices.h"
#include "foundation/core/FileSizeSignal.h"
#include "foundation/core/ProgramInformation.h"
#include "foundation/report/ReportDrawer.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/ConnectionChecker.h"
#include "foundation/ui/FadingHint.h"
#include "foundation/ui/FormCache.h"
#include "foundation/ui/MainWindowHooks.h"
#include "foundation/ui/MessageAndUrlBox.h"
#include "foundation/ui/ModalResult.h"
#include "foundation/ui/OverwriteCheck.h"
#include "foundation/ui/ProgramPictures.h"
#include "foundation/ui/ReportErrorBox.h"
#include "foundation/ui/RunGuarded.h"
#include "foundation/ui/ShowMessageAndUrl.h"
#include "graphs/HalfScaleBitmaps.h"
#include "record/ModelMessages.h"
#include "record/TarvoOptions.h"
#include "server/CallFailureHint.h"
#include "server/MessageAndUrlService.h"
#include "server/PatientChangeNotifier.h"
#include "server/ServerWait.h"
#include "session/FileController.h"
#include "session/PatientChangeNotifier.h"
#include "session/ProgramOptions.h"
#include "session/RecordSaving.h"
#include "session/TarvoOptionsRegistry.h"
#include "windows/base/EprSelectValue.h"
#include "windows/base/GlobalFileDialogs.h"
#include "windows/base/OutliersCheckOpener.h"
#include "windows/base/SessionDialogsInWindows.h"
#include "windows/entry/CheckAllOutliers.h"
#include "windows/entry/ChoosePatientsToConvert.h"
#include "windows/epr/ConfirmNewValue.h"
#include "windows/epr/EprWriteQuestionsInWindows.h"
#include "windows/server/AsyncWait.h"
#include "windows/server/ConnectionCheckerForm.h"
#include "windows/server/PendingBackupQuestion.h"
#include "windows/server/RecordSave.h"

#include <QApplication>
#include <QDir>

#include <exception>
#include <functional>
#include <memory>

namespace {

// The record model's messages in the application's message box.
TModelMessageAnswer ModelMessageInBox(const QString& text, TModelMessageButtons buttons)
{
    if (buttons == TModelMessageButtons::OK) {
        ShowMessageBox(text, MB_OK);
        return TModelMessageAnswer::OK;
    }
    // Anything but OK, such as closing the box, counts as Cancel.
    return ShowMessageBox(text, MB_OKCANCEL) == IDOK ? TModelMessageAnswer::OK : TModelMessageAnswer::Cancel;
}

using TScopedReportErrorNotifier = TScopedHook<TVaskReportErrorNotifier, setReportErrorNotifier>;
using TScopedConnectionChecker = TScopedHook<TConnectionChecker, RegisterConnectionChecker>;

// The saves at the end of the run: each runs even when one before failed;
// the first failure is shown once, as "Unexpected Error: " and its message.
class TShutDownSaves
{
public:
    // Keeps the exception and returns normally, so the caller's next save still runs. Only
    // exceptions derived from std::exception are held back.
    void Run(const std::function<void()>& save)
    {
        try {
            save();
        } catch (const std::exception&) {
            if (!FFailed)
                FFailed = std::current_exception();
        }
    }
    // Rethrows inside RunGuarded, because an exception leaving a destructor would end the program.
    ~TShutDownSaves()
    {
        if (FFailed)
            RunGuarded([this] { std::rethrow_exception(FFailed); });
    }

private:
    // Empty until a save fails; later failures do not replace it.
    std::exception_ptr FFailed;
};

} // namespace

int TarvoStartUp(int& argc, char** argv)
{
    IgnoreFileSizeSignal();
    std::unique_ptr<TTarvoApplication> ownApplication;
    // When the caller has already made an application object, that one is used and stays the
    // caller's. Its name is kept too, unless it is empty.
    if (!QCoreApplication::instance())
        ownApplication = std::make_unique<TTarvoApplication>(argc, argv);
    if (QCoreApplication::applicationName().isEmpty() || ownApplication)
        QCoreApplication::setApplicationName(QStringLiteral("Tarvo"));
    QGuiApplication::setApplicationDisplayName(QString::fromLatin1(TarvoApplicationTitle));
    QApplication::setWindowIcon(ProgramIcon());

    TarvoOptions();
    GlobalFormCache();
    ProgramInformation();
    TGlobalFileDialogs fileDialogs;
    GlobalOverwriteCheck();
    ProgramOptions();
    // Must come before LoadHalfScaleBitmaps, which is given the same options.
    LoadOptionsFromRegistry(TarvoOptions());
    // Declared before the hook that holds its address, so it is still there when the hook is
    // removed.
    TRecordFileOpening fileOpening;
    const TScopedRecordFileOpening fileOpeningInPlace(&fileOpening);
    TFadingHintController fadingHints;
    LoadHalfScaleBitmaps(TarvoOptions());

    const TScopedModelMessageHandler modelMessages(ModelMessageInBox);
    // Opens the scope with no notifier; InstallReportErrorBox then sets the one for the run inside
    // that scope. The connection checker further down is handled in the same way.
    const TScopedReportErrorNotifier reportErrors(nullptr);
    InstallReportErrorBox();
    const TSessionDialogsInWindows sessionDialogs;
    const TScopedPatientChooser patientChooser(ChoosePatientsInForm);
    const TScopedOutliersCheckOpener outliersCheck(CheckAllOutliersInForm);
    const TScopedServerWaitHandler serverWait(ServerWaitWindow());
    const TScopedCallFailureHintHandler callFailureHints(SetMainFormHint);
    const TScopedServerMessageAndUrlHandler serverMessages(
        [](const QString& caption, const QString& text, const QString& url) {
            ShowMessageAndUrl(caption, text, url, false);
        });
    // Unlike the plain message above, this one returns an answer: true only for OK.
    const TScopedServerMessageAndUrlQuestionHandler serverQuestions(
        [](const QString& caption, const QString& text, const QString& url) {
            return ShowMessageAndUrlBox(caption, text, url, true) == mrOk;
        });
    const TScopedPendingBackupQuestion pendingBackups(AskAboutPendingBackupsInBox);
    const TScopedConnectionChecker connectionChecker(nullptr);
    RegisterServerConnectionChecker();
    const TScopedRecordSaveRoad saveRoad(SaveSpirometryRecordWithServer);
    TStartUpRoutines commandRoutines;
    const TScopedMainCommandRoutines commandRoutinesInPlace(&commandRoutines);
    const TScopedEprDataModuleFactory eprModules(CreateEprDataModuleForCheck);
    const TScopedEPRValueSource eprValues(EprLookupTableValues);
    const TScopedSuppInfoEprSearch eprRecordSearch(OpenEprRecordOfStub);
    const TScopedEprNewValueDecider eprNewValues(MakeConfirmNewValueDecider());
    const TEprWriteQuestionsInWindows eprWriteQuestions;
    const TScopedEprRecordSaver eprRecordSaver(SaveRecordInEPR);
    const TScopedPatientChangeNotifierFactory patientNotifier(
        [] { return IPatientChangeNotifierPtr(TPatientChangeNotifier::Acquire()); });

    int exitCode = 0;
    // Declared after all the hooks, so its destructor runs before theirs and a failed save is
    // shown while the message handlers are still in place.
    TShutDownSaves saves;
    {
        // The form is built before the controller exists, so it can register only afterwards, once
        // the controller is in place.
        auto mainForm = std::make_unique<TMainForm>();
        TFileController controller;
        const TScopedFileController controllerInPlace(controller);
        // The notifier the registry took while it was being built joins it as a client now.
        TPatientChangeNotifier::Acquire();
        mainForm->RegisterWithFileController();
        // Done before the current directory changes below, so relative names still refer to the
        // directory the program was started in.
        mainForm->OpenCommandLineFiles();
        const QString defaultDirectory = ProgramOptions().DefaultDirectory;
        // A default directory that has since been removed is ignored, and the current one stays.
        if (!defaultDirectory.isEmpty() && QDir(defaultDirectory).exists())
            QDir::setCurrent(defaultDirectory);
        // Guarded by itself, so a database that cannot be read does not stop the start-up.
        RunGuarded([] { ProgramOptions().getEPROptionsFromDatabase(); });

        // Queued, so the quit is handled by the event loop after the closing code has returned,
        // and also takes effect if the window closes before exec has begun.
        ConnectGuarded(
            mainForm.get(), &TMainForm::Closed, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        mainForm->showMaximized();
        exitCode = QCoreApplication::exec();

        // From here the order matters: the form leaves the controller and stops its notifications
        // while both exist, and its file list is saved before the form that gives access to it is
        // destroyed.
        mainForm->UnregisterFromFileController();
        mainForm->StopPatientNotifications();
        saves.Run([&] { mainForm->MRUlist().Save(); });
        // Explicit, because at the end of the block the controller, declared later, would be
        // destroyed before the form.
        mainForm.reset();
    }
    // Saved after the form is gone, so changes made while it closes are included.
    saves.Run([] { SaveOptionsToRegistry(TarvoOptions()); });
    saves.Run([] { ProgramOptions().Save(); });
    // The event loop's own code; a failed save does not alter it.
    return exitCode;
}
