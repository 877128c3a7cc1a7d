/*
 * Builds the main window's commands and ties them to its menus, tool bar and keys. BuildCommands
 * creates the command collection first, lets each area add its commands to it, and only then fills
 * the menus and the tool bar by command name, so one name can serve in both places. States are
 * brought up to date in two ways: an executed command or a released key or mouse button calls
 * ScheduleUpdate, while a menu about to open calls RunUpdatePass directly. The input watcher and
 * the key handler are made last, when the commands and menus they work with exist.
 */
#include "app/CommandKeysFirst.h"
#include "app/EditCommands.h"
#include "app/FileCommands.h"
#include "app/HelpCommands.h"
#include "app/MainCommands.h"
#include "app/MainForm.h"
#include "app/ToolsCommands.h"
#include "app/ViewCommands.h"
#include "app/WindowCommands.h"
#include "foundation/ui/ConnectGuarded.h"
#include "windows/base/VaskMDIChild.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolBar>

namespace {

// Asks the main window for an update pass after each key or mouse button is
// let go anywhere in the program, so that states that change without a focus
// change (a selection, the clipboard) reach the commands.
class TInputWatcher : public QObject
{
public:
    // The form is held by reference and must outlive the watcher; BuildCommands stores the watcher
    // in the form's own FInputWatcher.
    explicit TInputWatcher(TMainForm& form)
        : FForm(form)
    {
        // A filter on the application object sees events for the program's objects on the GUI
        // thread, dialogs included, not just those of the main window. QObject's destructor takes
        // the filter out again.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter runs before the watched object handles the release, so the change it causes
        // has not happened yet; that is why an update is requested here and the pass is not run
        // directly. One release can pass through here more than once, as Qt delivers it to the
        // window and then to the widget.
        if (event->type() == QEvent::KeyRelease || event->type() == QEvent::MouseButtonRelease)
            FForm.ScheduleUpdate();
        // The base class returns false, so the event goes on to its receiver; returning true would
        // swallow keys and clicks.
        return QObject::eventFilter(watched, event);
    }

private:
    TMainForm& FForm;
};

} // namespace

void TMainForm::BuildCommands()
{
    // Must come first: the calls below dereference FCommands.
    FCommands = std::make_unique<TMainCommands>(*this);
    ConnectGuarded(FCommands.get(), &TMainCommands::CommandExecuted, this, &TMainForm::ScheduleUpdate);
    AddFileCommands(*FCommands, *this);
    AddEditCommands(*FCommands, *this);
    AddViewCommands(*FCommands, *this);
    AddToolsCommands(*FCommands, *this);
    AddWindowCommands(*FCommands, *this);
    AddHelpCommands(*FCommands, *this);

    TMainCommands& commands = *FCommands;
    commands.AddToMenu(*FFileMenu, {"actnNew", "actnNewEPR", "actnNewInternetRecord", "actnOpen"});
    // Menu entries keep the order of these calls, so this sits between the two AddToMenu calls to
    // place the reopen submenu right after actnOpen. Its entry starts hidden.
    FFileMenu->addMenu(FReopenMenu)->setVisible(false);
    commands.AddToMenu(*FFileMenu,
        {"actnopeninternet", "actnOpenAnyFromInternet", "actnOpenEPR", "actnClose", "actnCloseAll", "actnEPR",
            "actnSave", "actnSaveAs", "actnSaveNewEPR", "actnSaveAll", "actnSaveTarvo2", "actnSaveToInternet",
            "actnsavealltointernet", "actnSaveToDifferentInternetPatient", "actninternetlogin", "-",
            "actnPrintSetup", "actnPrintPreview", "actnPrint", "-", "actnExit"});
    commands.AddToMenu(*FEditMenu,
        {"EditCut1", "EditCopy1", "EditPaste1", "EditDelete1", "-", "actnChooseInterpretation",
            "actnAddComment", "actnAddOpinion", "actnSupplementalInfo", "actnOptions"});
    commands.AddToMenu(*FViewMenu,
        {"actnHeaderData", "actnNewDataSheet", "actnReport", "actnCombinedReport", "-",
            "actnViewClinicalAuditData", "actnPatientTolvanReport", "actnUserTolvanReport", "-",
            "actnDailyPef", "actnInterpretationInfo", "actnSerialPlot", "actnViewComments",
            "actnViewOpinions", "actnAverageWorkplace", "actnMaxSpace"});
    // The server's shut-down has a command but never shows on the menu.
    commands.AddToMenu(*FToolsMenu,
        {"actnBackupPersonalDetails", "actnRestorePersonalDetailsFile", "actnSaveLocalBackups", "-",
            "actnSetEvents", "actnManyRecordEntry", "actnInterpretAll", "actnAnonymise",
            "actnListDemographics", "actnImportSuppInfo", "actnTidyStartEnd", "actnListBlowDataSequential2",
            "actnListBlowDataSequential", "actnListBlowDataTabulated", "actn2110v2", "actnRunTestScript",
            "actnPrePostShift", "actnKestaResearch", "actnTestOpenAndSaveAnonymousDetails",
            "actnTestOpenAndSaveInternetRecords", "actnLoadTestInternetDatabase", "actnSaveTarvo2BetaFiles",
            "actnFixLostInternetRecord", "-", "actnExportPatientDetails",
            "actnExportPatientDetailsOpenRecords", "actnImportPatientDetails", "actnRemovePatientsAndRecords",
            "-", "actnTarvoServerConnectionChecker", "actnQueryServerAlive"});
    commands.AddToMenu(*FWindowMenu,
        {"actnCascade", "actnTileVertical", "actnTileHorizontal", "actnMinimiseAll", "-", "actnArrangeIcons",
            "-", "actnPrevious", "actnNext", "actnMinimise", "actnRestore", "actnMaximise", "actnCloseWindow",
            "-", "actnMinimiseApp", "actnMaximiseApp", "actnMaximiseAllScreens"});
    commands.AddToMenu(*FHelpMenu,
        {"actnHelp", "actnHelpAbout", "-", "actnWebsiteHome", "actnWebsiteTarvo", "actnWebsiteOA"});
    // Most names here repeat menu entries, but actnPreviousRecord and actnNextRecord are placed
    // only on the tool bar in this function.
    commands.AddToToolBar(*tbMain,
        {"actnNew", "actnOpen", "actnNewEPR", "actnOpenEPR", "actnNewInternetRecord", "actnopeninternet",
            "actnSave", "-", "EditCut1", "EditCopy1", "EditPaste1", "-", "actnHeaderData", "actnNewDataSheet",
            "actnReport", "actnChooseInterpretation", "-", "actnViewClinicalAuditData",
            "actnPatientTolvanReport", "actnUserTolvanReport", "-", "actnPrintPreview", "actnPrint", "-",
            "actnHelp", "-", "actnPreviousRecord", "actnNextRecord"});

    // A menu about to open shows the states of this moment.
    for (QMenu* menu : {FFileMenu, FEditMenu, FViewMenu, FToolsMenu, FWindowMenu, FHelpMenu})
        ConnectGuarded(menu, &QMenu::aboutToShow, this, &TMainForm::RunUpdatePass);
    // F1 is the main window's "&Contents", which shows the active child's
    // page: a child's own F1 would make the key ambiguous while it has the focus.
    ConnectGuarded(&MdiArea(), &QMdiArea::subWindowActivated, &MdiArea(), [](QMdiSubWindow* sub) {
        // Qt passes a null sub when no child window is active, and the cast gives null for a
        // widget of another class; both cases leave the short-cuts alone.
        if (auto* child = sub ? qobject_cast<TVaskMDIChild*>(sub->widget()) : nullptr)
            child->actnHelp()->setShortcut(QKeySequence());
    });
    // Connected after the loop above, which already connected this menu: Qt calls slots in the
    // order of connection, so the update pass runs before the child windows are listed.
    ConnectGuarded(FWindowMenu, &QMenu::aboutToShow, this, [this] { ListChildWindows(*FWindowMenu, *this); });
    FInputWatcher = std::make_unique<TInputWatcher>(*this);
    FCommandKeys = std::make_unique<TCommandKeysFirst>(*this, *FCommands);
}
