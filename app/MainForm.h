#pragma once

#include "app/MainWindow.h"
#include "foundation/ui/MainWindowHooks.h"
#include "record/OpenRecordsClient.h"
#include "record/SpirometryRecordClient.h"
#include "session/AnalysisDumpRun.h"
#include "session/CurrentRecordController.h"
#include "session/PatientChangeNotifier.h"
#include "session/ShellHooks.h"
#include "windows/base/VaskMDIFrame.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class IProcessUserMessage;
class QFrame;
class QLabel;
class QMenu;
class QPrinter;
class QPrinterInfo;
class QTimer;
class QToolBar;
class TInterpretationReadOnly;
class TMRUFileList;
class TMainCommands;
class TOpenRecordList;
class TServerTransport;
class TSpirometryRecordContainer;
class TSpirometryRecordReadOnly;
class TStandardEvents;
class TVaskMDIChild;
class TVaskProgressBar;
class TVaskRandomProgressBar;
class TVaskReportPrintDialog;
class Tfrecordlist;

// The program's main window: a work area of child windows under the menu bar
// and the tool bar, with the current record (or the current server patient)
// beside the tool bar and the hint, help, reading type and interpretation in
// the status bar. It shows the current record its controller keeps and binds
// it into every record window, hands out the wait bars, owns the printer and its print dialog, the
// way to the record server and the recent-files list, and opens record files.
//
// It follows the open records from RegisterWithFileController until closing
// is allowed; closing offers to save modified records first and then closes
// every record without further questions.
class TMainForm : public TVaskMDIFrame,
                  public IOpenRecordsClient,
                  public IMainWindow,
                  private ICurrentRecordView
{
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // --- Open records.
    void OpenRecordsChanged() override;
    void OneRecordChanged(TSpirometryRecordContainer& record) override;
    void RegisterWithFileController();
    void UnregisterFromFileController();

    // --- The current record among the open records, saving and closing them all.
    TVaskMDIFrame& Frame() override { return *this; }
    const TVaskMDIFrame& Frame() const override { return *this; }
    TCurrentRecordController& Records() const override { return *FRecords; }
    TStandardEvents& StandardEvents() override { return *FStandardEvents; }
    // The server patient of the active child window, or of the current record
    // without one; -1 when there is none.
    int32_t GetActiveChildInternetPatientId() const override;
    // Refreshes every child window.
    void RefreshChildren() override;

    // --- Wait bars: a free one or none.
    TVaskProgressBar* getSingleWaitBar();
    TVaskProgressBar* getRandomWaitBar();
    TVaskProgressBar& pbPrimary() const { return *FpbPrimary; }
    TVaskProgressBar& pbSecondary() const;
    TVaskRandomProgressBar& pbPrimaryRandom() const { return *FpbPrimaryRandom; }
    TVaskRandomProgressBar& pbSecondaryRandom() const { return *FpbSecondaryRandom; }

    // --- Printing: the printer and its dialog, made on first use; none (and
    // the printer message shown) when no printer can be made at all.
    TVaskReportPrintDialog* GetPrintDialog() override;
    QPrinter* Printer() const { return FPrinter.get(); }
    // Where the printer comes from: SystemPrinterOrPdf of the system's default
    // printer unless replaced; a source that answers none leaves the program
    // without printing. Tests put in a printer of their own.
    using TPrinterSource = std::function<std::unique_ptr<QPrinter>()>;
    static TPrinterSource SetPrinterSource(TPrinterSource source);
    // A printer on the system's printer, or, when the system has none (a null
    // info), Qt's PDF printer on A4 writing "Tarvo.pdf" in the documents
    // folder (made when missing), whose file the print dialog offers to change.
    static std::unique_ptr<QPrinter> SystemPrinterOrPdf(const QPrinterInfo& system);

    // --- Opening record files through the record-file opening in place.
    void OpenFiles(const QStringList& filenames, bool EnterInto = false,
        const std::vector<int32_t>& eprrecordids = {}, TTarvoLoadingOptions lo = {}) override;
    void OpenFile(const QString& Filename);
    void DstOpenFiles(const QStringList& filenames);
    // Files named on the command line and files dropped are not opened.
    void OpenCommandLineFiles() { }

    // --- Server patients.
    void StartPatientNotifications();
    void StopPatientNotifications();
    void InternetPatientChanged(int32_t id);
    // The patient panel follows the notifier's current patient.
    bool FollowsInternetPatient() const override { return FGettingInternetPatientChanges; }

    // --- Status bar and panels.
    void InterpretationCaption(
        const TSpirometryRecordReadOnly* record, const TInterpretationReadOnly* interpretation);
    // The panels' part of the commands' update, run once per coalesced pass.
    void UpdatePanels();
    // Asks for one update pass once the current events are done.
    void ScheduleUpdate();
    // Runs the update pass now.
    void RunUpdatePass();

    void HideCaptionBar() override;
    void ShowCaptionBar() override;

    // --- Start-up after the window was first shown: one update pass, the
    // server address, the log-on.
    void aftershow();
    // What the window system shows as the title: the title, but a maximised
    // child window's title alone in place of "<name> - [<child>]".
    void ShowTitleOnce();
    void ApplyServerAddress() override;
    // "Log On to the Tarvo Server": the log-on dialog, then the offer to
    // upload local backups.
    void InternetLogin() override;
    TServerTransport& Transport() const { return *FTransport; }

    // --- The panels' choices.
    // The patient panel's click, "Choose Patient": the server patients of the
    // personal-details file, the one chosen made the notifier's current patient.
    void ChooseCurrentInternetPatient();
    // The record panel's click: opens the record list popup under the record
    // panel, or closes it when open.
    void ShowRecordList() override;
    Tfrecordlist* RecordList() const;

    // --- The research dumps: one internal table of the current record's
    // calendar-day analysis written to a file (session/AnalysisDumpRun.h).
    void RunAnalysisDump(TAnalysisDump dump);
    // The "Testing" menu of the dumps, made invisible and never shown.
    QMenu* Testing1 = nullptr;

    // --- The commands of the menus, the tool bar and the short-cuts.
    TMainCommands& Commands() const override { return *FCommands; }

    // --- Parts of the window (tests and commands).
    QMenu* FileMenu() const { return FFileMenu; }
    QMenu* EditMenu() const { return FEditMenu; }
    QMenu* ViewMenu() const { return FViewMenu; }
    QMenu* ToolsMenu() const { return FToolsMenu; }
    QMenu* WindowMenu() const { return FWindowMenu; }
    QMenu* HelpMenu() const { return FHelpMenu; }
    QMenu* ReopenMenu() const { return FReopenMenu; }
    TMRUFileList& MRUlist() const override { return *FMRUlist; }
    QToolBar* tbMain;
    QFrame* pcurrentrecord;
    QLabel* lcurrentrecord;
    QFrame* pCurrentPatient;
    QLabel* lCurrentPatient;
    QLabel* pHint;
    QLabel* pf1forhelp;
    QLabel* pReading;
    QLabel* pInterpretation;

    // The memory-only log-on details of the last log-on dialog.
    bool HasInternetPassword() const { return !FInternetPassword.isEmpty(); }
    const QString& InternetUsername() const { return FInternetUsername; }

signals:
    // Closing was allowed: every record is closed and the window is going.
    void Closed();

protected:
    // The report window for the current record, after files were opened into it.
    virtual void ShowReportForCurrentRecord();
    void ShowHelp() override;
    int GetUsableClientHeight() const override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CurrentRecordChanged() override;
    bool SaveRecordsBeforeClosing() override;
    void DisplayRecordDetails();
    void BuildMenus();
    // The File, Edit and View commands in the menus and on the tool bar.
    void BuildCommands();
    void BuildTestingMenu();
    void BuildTopPanel();
    void BuildStatusBar();
    void RegisterHooks();
    void ClearSecrets();
    // Runs one load into the "Use these files:" list with the results tree as
    // its message sink: a clean load is reported in the hint panel, anything
    // else shows the tree. Answers how many records were loaded.
    using TLoadRecords = std::function<bool(IProcessUserMessage* messages, TOpenRecordList& target)>;
    int LoadRecords(const TLoadRecords& load);
    void CloseRecordList();

    std::unique_ptr<TCurrentRecordController> FRecords;
    bool FRegistered = false;
    bool FGettingInternetPatientChanges = false;
    IPatientChangeNotifier::TToken FPatientToken{};
    bool FAfterShowDone = false;
    bool FUpdateQueued = false;
    QString FInternetUsername;
    QString FInternetPassword;

    QMenu* FFileMenu = nullptr;
    QMenu* FEditMenu = nullptr;
    QMenu* FViewMenu = nullptr;
    QMenu* FToolsMenu = nullptr;
    QMenu* FWindowMenu = nullptr;
    QMenu* FHelpMenu = nullptr;
    QMenu* FReopenMenu = nullptr;
    QTimer* FUpdateTimer;
    TVaskProgressBar* FpbPrimary;
    TVaskRandomProgressBar* FpbPrimaryRandom;
    TVaskProgressBar* FpbSecondary;
    TVaskRandomProgressBar* FpbSecondaryRandom;
    std::unique_ptr<QPrinter> FPrinter;
    std::unique_ptr<TVaskReportPrintDialog> FPrintDialog;
    std::unique_ptr<TServerTransport> FTransport;
    std::unique_ptr<TMRUFileList> FMRUlist;
    std::unique_ptr<TStandardEvents> FStandardEvents;
    std::unique_ptr<TMainCommands> FCommands;
    // Asks for an update pass after input anywhere in the program.
    std::unique_ptr<QObject> FInputWatcher;
    // The command short-cuts before the focused edit box's own keys.
    std::unique_ptr<QObject> FCommandKeys;
    QPointer<Tfrecordlist> FRecordList;
    TShellHooks FPreviousShellHooks;
    TMainWindowHooks FPreviousWindowHooks;
};
