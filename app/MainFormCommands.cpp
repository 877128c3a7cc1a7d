#include "app/EditCommands.h"
#include "app/FileCommands.h"
#include "app/MainCommands.h"
#include "app/MainForm.h"
#include "app/ViewCommands.h"

#include <QApplication>
#include <QMenu>
#include <QToolBar>

namespace {

// Asks the main window for an update pass after each key or mouse button is
// let go anywhere in the program, so that states that change without a focus
// change (a selection, the clipboard) reach the commands.
class TInputWatcher : public QObject
{
public:
    explicit TInputWatcher(TMainForm& form)
        : FForm(form)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyRelease || event->type() == QEvent::MouseButtonRelease)
            FForm.ScheduleUpdate();
        return QObject::eventFilter(watched, event);
    }

private:
    TMainForm& FForm;
};

} // namespace

void TMainForm::BuildCommands()
{
    FCommands = std::make_unique<TMainCommands>(*this);
    FCommands->AfterExecute = [this] { ScheduleUpdate(); };
    AddFileCommands(*FCommands, *this);
    AddEditCommands(*FCommands, *this);
    AddViewCommands(*FCommands, *this);

    TMainCommands& commands = *FCommands;
    commands.AddToMenu(*FFileMenu, {"actnNew", "actnNewEPR", "actnNewInternetRecord", "actnOpen"});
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
    commands.AddToToolBar(*tbMain,
        {"actnNew", "actnOpen", "actnNewEPR", "actnOpenEPR", "actnNewInternetRecord", "actnopeninternet",
            "actnSave", "-", "EditCut1", "EditCopy1", "EditPaste1", "-", "actnHeaderData", "actnNewDataSheet",
            "actnReport", "actnChooseInterpretation", "-", "actnViewClinicalAuditData",
            "actnPatientTolvanReport", "actnUserTolvanReport", "-", "actnPrintPreview", "actnPrint", "-",
            "actnHelp", "-", "actnPreviousRecord", "actnNextRecord"});

    // A menu about to open shows the states of this moment.
    for (QMenu* menu : {FFileMenu, FEditMenu, FViewMenu})
        connect(menu, &QMenu::aboutToShow, this, &TMainForm::RunUpdatePass);
    FInputWatcher = std::make_unique<TInputWatcher>(*this);
}
