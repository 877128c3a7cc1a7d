/*
 * Builds the main window around its area of child windows and ties together panels, wait bars,
 * printing, file opening and the log-on. Changes of records, focus, active child or application
 * state start one zero-delay timer, whose pass refreshes the panels and then runs the commands'
 * update rules. File opening goes through LoadRecords, which adds to the file controller's list
 * and reports the outcome. The first show starts the log-on shortly afterwards. Hooks registered
 * at construction are replaced by the earlier ones at destruction.
 */
#include "app/MainForm.h"

#include "app/CommandConditions.h"
#include "app/EditCommands.h"
#include "app/InternetPatientWindow.h"
#include "app/MRUFileList.h"
#include "app/MainCommandRoutines.h"
#include "app/MainCommands.h"
#include "app/StandardEvents.h"
#include "app/ViewCommands.h"
#include "entry/RecordFileOpening.h"
#include "foundation/core/SpecialFolders.h"
#include "foundation/report/widgets/ReportPrintDialog.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/CachedForm.h"
#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/MainWindowHooks.h"
#include "foundation/ui/ModalResult.h"
#include "foundation/ui/ResultsWindows.h"
#include "foundation/ui/RunGuarded.h"
#include "foundation/ui/UserMessageAddToTreeView.h"
#include "foundation/ui/VaskProgressBar.h"
#include "record/ReadingTypes.h"
#include "record/SpirometryRecord.h"
#include "server/ServerTransport.h"
#include "session/FileController.h"
#include "session/OpenRecordList.h"
#include "session/ProgramOptions.h"
#include "session/RecordSaving.h"
#include "session/SessionDialogs.h"
#include "session/ShellHooks.h"
#include "windows/base/CurrentRecordKeepsInterpretationMDI.h"
#include "windows/base/CurrentRecordMDI.h"
#include "windows/base/HelpPages.h"
#include "windows/base/RecordListPopup.h"
#include "windows/server/ChooseInternetPatient.h"
#include "windows/server/InternetDatabaseLogin.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace {

// Shared by all main windows; while it is empty, GetPrintDialog uses DefaultPrinter.
TMainForm::TPrinterSource& PrinterSource()
{
    static TMainForm::TPrinterSource source;
    return source;
}

std::unique_ptr<QPrinter> DefaultPrinter()
{
    return TMainForm::SystemPrinterOrPdf(QPrinterInfo::defaultPrinter());
}

// Answers the frame and hands out the label inside it: callers filter events and change the shadow
// on the frame, but write the text to the label.
QFrame* MakePanel(QWidget* parent, QLabel*& label)
{
    auto* panel = new QFrame(parent);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Plain);
    panel->setLineWidth(1);
    panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    label = new QLabel(panel);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->addWidget(label);
    panel->setAttribute(Qt::WA_Hover);
    return panel;
}

// A width of 0 leaves the panel free to stretch, as the hint panel needs.
QLabel* MakeStatusPanel(QWidget* parent, int width)
{
    auto* panel = new QLabel(parent);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    if (width > 0)
        panel->setFixedWidth(width);
    return panel;
}

// The designed width, or the widest text's width and the panel's frame.
int PanelWidth(const QWidget& parent, int designed, const QStringList& texts)
{
    // With a designed width of 56, a widest text of 40 gives 56 and one of 70 gives 78.
    int widest = 0;
    for (const QString& text : texts)
        widest = std::max(widest, parent.fontMetrics().horizontalAdvance(text));
    return std::max(designed, widest + 8);
}

void SetPanelText(QLabel* label, const QString& text)
{
    // The tip repeats the text so that a caption cut off by a narrow panel can still be read
    // whole.
    label->setText(text);
    label->setToolTip(text);
}

} // namespace

TMainForm::TMainForm(QWidget* parent)
    : TVaskMDIFrame(parent)
    , FRecords(std::make_unique<TCurrentRecordController>(static_cast<ICurrentRecordView&>(*this)))
    , FUpdateTimer(new QTimer(this))
    , FTransport(std::make_unique<TServerTransport>())
    , FMRUlist(std::make_unique<TMRUFileList>())
    , FStandardEvents(std::make_unique<TStandardEvents>())
{
    setWindowTitle(QApplication::applicationDisplayName());
    SetHelpUrl(HelpPages::MainWindow());
    setAcceptDrops(false);
    BuildMenus();
    BuildTopPanel();
    BuildStatusBar();
    BuildCommands();

    // Starting a running timer only restarts it, so a burst of changes within one turn of the
    // event loop ends in a single pass.
    FUpdateTimer->setSingleShot(true);
    FUpdateTimer->setInterval(0);
    ConnectGuarded(FUpdateTimer, &QTimer::timeout, this, &TMainForm::RunUpdatePass);
    ConnectGuarded(&MdiArea(), &QMdiArea::subWindowActivated, this, &TMainForm::ScheduleUpdate);
    ConnectGuarded(qApp, &QApplication::focusChanged, this, &TMainForm::ScheduleUpdate);
    ConnectGuarded(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive)
            CloseRecordList();
        ScheduleUpdate();
    });

    // Needs the submenu made in BuildMenus. The list has already loaded its names, so this call
    // fills the submenu at once.
    FMRUlist->SetActionClient(FReopenMenu);
    ConnectGuarded(FMRUlist.get(), &TMRUFileList::MRUFileClicked, this, &TMainForm::OpenFile);
    ConnectGuarded(FMRUlist.get(), &TMRUFileList::MRUFilesClicked, this, &TMainForm::DstOpenFiles);
    RegisterHooks();
}

TMainForm::~TMainForm()
{
    // No update pass is asked for while the window goes.
    FInputWatcher.reset();
    // The application object outlives the window and would go on reporting focus changes while the
    // window is taken apart.
    disconnect(qApp, nullptr, this, nullptr);
    disconnect(&MdiArea(), nullptr, this, nullptr);
    CloseRecordList();
    // This call and the next return at once if closeEvent has already made them; they matter when
    // the window is destroyed without being closed.
    StopPatientNotifications();
    UnregisterFromFileController();
    // The registered hooks capture this window, so the earlier ones must be back in place before
    // it is gone.
    RegisterMainWindowHooks(std::move(FPreviousWindowHooks));
    RegisterShellHooks(std::move(FPreviousShellHooks));
    ClearSecrets();
}

void TMainForm::BuildMenus()
{
    QMenuBar* bar = menuBar();
    FFileMenu = bar->addMenu(QStringLiteral("&File"));
    FEditMenu = bar->addMenu(QStringLiteral("&Edit"));
    FViewMenu = bar->addMenu(QStringLiteral("&View"));
    FToolsMenu = bar->addMenu(QStringLiteral("&Tools"));
    FWindowMenu = bar->addMenu(QStringLiteral("&Window"));
    FHelpMenu = bar->addMenu(QStringLiteral("&Help"));
    // The recent-files submenu: kept up to date but not offered; the File
    // commands place it.
    FReopenMenu = new QMenu(QStringLiteral("&Reopen"), this);
    BuildTestingMenu();
}

void TMainForm::BuildTopPanel()
{
    // An outer tool bar holds the button bar and the record or patient panel, which keeps them in
    // one row across the window.
    auto* top = new QToolBar(QStringLiteral("tvask"), this);
    top->setMovable(false);
    top->setFloatable(false);
    tbMain = new QToolBar(QStringLiteral("tbMain"), top);
    tbMain->setToolButtonStyle(Qt::ToolButtonIconOnly);
    tbMain->setMovable(false);
    top->addWidget(tbMain);
    pcurrentrecord = MakePanel(top, lcurrentrecord);
    pCurrentPatient = MakePanel(top, lCurrentPatient);
    pCurrentPatient->hide();
    // The panels share a plain widget because a widget added directly to a QToolBar is shown and
    // hidden through its action; here setVisible works and the visible panel takes the whole room.
    auto* holder = new QWidget(top);
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pcurrentrecord);
    layout->addWidget(pCurrentPatient);
    holder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    top->addWidget(holder);
    addToolBar(Qt::TopToolBarArea, top);
    // A QFrame has no click signal, so eventFilter handles the mouse for both panels.
    pcurrentrecord->installEventFilter(this);
    pCurrentPatient->installEventFilter(this);
}

void TMainForm::BuildStatusBar()
{
    auto* bottom = new QWidget(this);
    auto* column = new QVBoxLayout(bottom);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    FpbPrimary = new TVaskProgressBar(bottom);
    FpbPrimaryRandom = new TVaskRandomProgressBar(bottom);
    FpbSecondary = new TVaskProgressBar(bottom);
    FpbSecondaryRandom = new TVaskRandomProgressBar(bottom);
    FpbPrimary->SetDisableParent(true);
    FpbPrimaryRandom->SetDisableParent(true);
    FpbSecondary->SetDisableParent(false);
    FpbSecondaryRandom->SetDisableParent(false);
    // The casts give the braced list a single element type, which the loop needs.
    for (TVaskProgressBar* bar : {FpbPrimary, static_cast<TVaskProgressBar*>(FpbPrimaryRandom), FpbSecondary,
             static_cast<TVaskProgressBar*>(FpbSecondaryRandom)}) {
        // Hidden also means free: getSingleWaitBar and getRandomWaitBar hand out a bar only while
        // it is hidden.
        bar->hide();
        column->addWidget(bar);
    }
    auto* status = new QWidget(bottom);
    status->setFixedHeight(20);
    auto* row = new QHBoxLayout(status);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    pHint = MakeStatusPanel(status, 0);
    // The Ignored policy keeps a long hint from forcing the window wider; the stretch factor below
    // gives the panel whatever width is left.
    pHint->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    const QString help = QStringLiteral("F1 - Help");
    // The designed widths are minimums: a panel is as wide as the widest of
    // its texts needs in the font shown.
    pf1forhelp = MakeStatusPanel(status, PanelWidth(*status, 56, {help}));
    pf1forhelp->setText(help);
    pf1forhelp->installEventFilter(this);
    QStringList readingTypes;
    // Relies on the reading types from ortPEF to ortPIF being consecutive values.
    for (int type = ortPEF; type <= ortPIF; ++type)
        readingTypes << ReadingTypeName(KDFReadingType(type));
    pReading = MakeStatusPanel(status, PanelWidth(*status, 56, readingTypes));
    pInterpretation = MakeStatusPanel(status,
        PanelWidth(*status, 160,
            {QStringLiteral("No Interpretation"), QStringLiteral("Interpretation as Recommended"),
                QStringLiteral("Custom Interpretation")}));
    row->addWidget(pHint, 1);
    row->addWidget(pf1forhelp);
    row->addWidget(pReading);
    row->addWidget(pInterpretation);
    column->addWidget(status);
    QStatusBar* bar = statusBar();
    bar->setSizeGripEnabled(false);
    bar->addWidget(bottom, 1);
}

void TMainForm::RegisterHooks()
{
    TShellHooks shell;
    shell.MainWindow = [this]() -> QObject* { return this; };
    shell.PrintDialog = [this]() -> TProgramPrintDialog {
        // The form keeps owning both the printer and the dialog. GetPrintDialog has already told
        // the user when there is none, and the caller then gets an empty pair.
        TVaskReportPrintDialog* dialog = GetPrintDialog();
        return dialog ? TProgramPrintDialog{FPrinter.get(), dialog} : TProgramPrintDialog{};
    };
    shell.FileClosed = [this](const QString& fileName) { FMRUlist->FileClosed(fileName); };
    FPreviousShellHooks = RegisterShellHooks(std::move(shell));

    TMainWindowHooks hooks;
    hooks.SetHint = [this](const QString& text) { pHint->setText(text); };
    hooks.GetWaitBar = [this] { return getSingleWaitBar(); };
    // The guard keeps an error of the dialog from escaping into whichever window called the hook.
    hooks.AddComment = [this] { RunGuarded([this] { ::AddComment(*this); }); };
    hooks.AddOpinion = [this] { RunGuarded([this] { ::AddOpinion(*this); }); };
    hooks.ShowAsChildWindow = [this](QWidget* window) {
        // Program child windows go through AddChild; any other widget is wrapped in a sub-window
        // of its own.
        if (auto* child = qobject_cast<TVaskMDIChild*>(window)) {
            AddChild(child);
            return;
        }
        QMdiSubWindow* sub = MdiArea().addSubWindow(window);
        // Without this, closing would only hide the sub-window and keep it and its widget in the
        // work area.
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
    };
    FPreviousWindowHooks = RegisterMainWindowHooks(std::move(hooks));
}

// --- Open records ---------------------------------------------------------

void TMainForm::RegisterWithFileController()
{
    // FRegistered keeps registering and unregistering paired, since closeEvent and the destructor
    // both unregister.
    if (FRegistered)
        return;
    FRegistered = true;
    FileController().RegisterClient(*this);
}

void TMainForm::UnregisterFromFileController()
{
    if (!FRegistered)
        return;
    FRegistered = false;
    // The file controller may already be gone when the window is destroyed.
    if (HasFileController())
        FileController().UnregisterClient(*this);
}

void TMainForm::OpenRecordsChanged()
{
    // The controller checks its current record first, because DisplayRecordDetails then reads that
    // record.
    FRecords->CheckCurrentRecord();
    DisplayRecordDetails();
    ScheduleUpdate();
}

void TMainForm::OneRecordChanged(TSpirometryRecordContainer&)
{
    FRecords->CheckCurrentRecord();
    DisplayRecordDetails();
    ScheduleUpdate();
}

void TMainForm::CurrentRecordChanged()
{
    DisplayRecordDetails();
    // With no current record the child windows keep what they show. Otherwise each window showing
    // a serial record is moved to the new one, active or not.
    if (TSpirometryRecordContainer* current = FRecords->GetCurrentRecord()) {
        for (TVaskMDIChild* child : ChildWindows())
            if (auto* window = qobject_cast<TfCurrentSerialSpirometryRecordMDI*>(child))
                window->SetSerialSpirometryRecord(*current);
    }
    ScheduleUpdate();
}

bool TMainForm::SaveRecordsBeforeClosing()
{
    // Anything but Yes answers false.
    return ShowMessageBoxWithCaption(QStringLiteral("Save records before closing?"),
               QStringLiteral("You have records open that have not been saved yet, do you  to save these "
                              "before closing?"),
               MB_YESNO | MB_ICONWARNING)
        == IDYES;
}

void TMainForm::DisplayRecordDetails()
{
    // Stays empty when there is no current record, which clears the panel.
    QString text;
    if (const TSpirometryRecordContainer* current = FRecords->GetCurrentRecord()) {
        // A record without items has no dates to show, rather than day 0's.
        const TSpirometryRecordReadOnly& record = current->Locked();
        text = QStringLiteral(" Record: ")
            + (record.Timeline().Count() > 0 ? record.Description() : record.DescriptionNoDates());
    }
    SetPanelText(lcurrentrecord, text);
}

int32_t TMainForm::GetActiveChildInternetPatientId() const
{
    TVaskMDIChild* child = ActiveChild();
    // An open child decides alone: its patient, the patient of its record, or -1 for other kinds
    // of window. The current record counts only when no child is active.
    if (child) {
        int32_t patientId = -1;
        if (IsInternetPatientWindow(child, patientId))
            return patientId;
        if (auto* window = qobject_cast<TfCurrentSerialSpirometryRecordMDI*>(child))
            return window->SerialSpirometryRecord()
                ? window->SerialSpirometryRecord()->Locked().Demographic().InternetPatientID()
                : -1;
        return -1;
    }
    const TSpirometryRecordContainer* current = FRecords->GetCurrentRecord();
    return current ? current->Locked().Demographic().InternetPatientID() : -1;
}

void TMainForm::RefreshChildren()
{
    for (TVaskMDIChild* child : ChildWindows())
        child->Refresh();
}

void TMainForm::ShowRecordList()
{
    // A second call while the list is open closes it, so the panel works as a toggle.
    if (FRecordList) {
        CloseRecordList();
        return;
    }
    Tfrecordlist* popup = TCachedForm::CreateForm<Tfrecordlist>();
    FRecordList = popup;
    popup->SetCurrentRecord(FRecords->GetCurrentRecord());
    ConnectGuarded(popup, &Tfrecordlist::RecordChosen, this,
        [this](TSpirometryRecordContainer& record) { FRecords->setCurrentRecord(&record); });
    // Closing is put off to the next turn of the event loop, so the popup is not freed inside its
    // own finished signal.
    ConnectGuarded(
        popup, &QDialog::finished, this, [this] { SingleShotGuarded(0, this, &TMainForm::CloseRecordList); });
    // Placed right under the record panel and given its width, so that it looks like a drop-down
    // of the panel.
    popup->move(pcurrentrecord->mapToGlobal(QPoint(0, pcurrentrecord->height())));
    popup->setFixedWidth(pcurrentrecord->width());
    popup->show();
}

Tfrecordlist* TMainForm::RecordList() const
{
    return FRecordList;
}

void TMainForm::CloseRecordList()
{
    if (!FRecordList)
        return;
    Tfrecordlist* popup = FRecordList;
    // Cleared before the form is freed, so a nested call finds nothing left to close; the
    // disconnect keeps the popup's last signals from reaching this window.
    FRecordList = nullptr;
    disconnect(popup, nullptr, this, nullptr);
    popup->FreeForm();
}

// --- Wait bars --------------------------------------------------------------

TVaskProgressBar& TMainForm::pbSecondary() const
{
    return *FpbSecondary;
}

// The caller must show the bar it gets, or the next call hands out the same one. A first operation
// gets the primary bar, one nested inside it the secondary bar, and a further one null, which
// callers must expect.
TVaskProgressBar* TMainForm::getSingleWaitBar()
{
    if (FpbPrimary->isHidden() && FpbPrimaryRandom->isHidden())
        return FpbPrimary;
    if (FpbSecondary->isHidden()) {
        FpbSecondary->setEnabled(true);
        return FpbSecondary;
    }
    return nullptr;
}

TVaskProgressBar* TMainForm::getRandomWaitBar()
{
    if (FpbPrimary->isHidden() && FpbPrimaryRandom->isHidden())
        return FpbPrimaryRandom;
    // The secondary random bar is offered only while the plain primary bar is showing; when the
    // primary random bar is the one in use, the answer is null.
    if (!FpbPrimary->isHidden() && FpbSecondaryRandom->isHidden()) {
        FpbSecondaryRandom->setEnabled(true);
        return FpbSecondaryRandom;
    }
    return nullptr;
}

// --- Printing -----------------------------------------------------------------

TMainForm::TPrinterSource TMainForm::SetPrinterSource(TPrinterSource source)
{
    // Answers the earlier source so that the caller can put it back. A print dialog already made
    // keeps its printer, as GetPrintDialog asks the source only when it has no dialog.
    return std::exchange(PrinterSource(), std::move(source));
}

std::unique_ptr<QPrinter> TMainForm::SystemPrinterOrPdf(const QPrinterInfo& system)
{
    // A null info means the system has no default printer. Output then goes to an A4 PDF file with
    // a fixed name in the documents folder, so each print job writes to the same file.
    if (!system.isNull())
        return std::make_unique<QPrinter>(system);
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setPageSize(QPageSize(QPageSize::A4));
    // A fresh profile may have no documents folder yet.
    const QString documents = GetMyDocumentsFolder();
    QDir().mkpath(documents);
    printer->setOutputFileName(QDir(documents).filePath(QStringLiteral("Tarvo.pdf")));
    return printer;
}

TVaskReportPrintDialog* TMainForm::GetPrintDialog()
{
    // Made on first use and kept after that. A failure leaves both members empty, so the next call
    // tries again, for instance after the user has set up a printer.
    if (!FPrintDialog) {
        try {
            FPrinter = PrinterSource() ? PrinterSource()() : DefaultPrinter();
            if (FPrinter) {
                FPrintDialog = std::make_unique<TVaskReportPrintDialog>();
                // The dialog starts from the number of copies the printer is set to.
                FPrintDialog->Copies = FPrinter->copyCount();
            }
        } catch (const std::exception&) {
            FPrinter.reset();
            FPrintDialog.reset();
        }
    }
    // Reached both when making the printer raised and when the source answered none.
    if (!FPrintDialog)
        ShowMessageBox(
            QStringLiteral("Print options not available - have you set up a default printer?"), MB_OK);
    return FPrintDialog.get();
}

// --- Opening files ------------------------------------------------------------

int TMainForm::LoadRecords(const TLoadRecords& load)
{
    // Runs a loader that adds records to the controller's list and answers how many were added.
    // Messages are collected in a tree, which is shown only if the loader failed or left something
    // in it; otherwise the hint line gives the count.
    TFormLease<TFrmTreeView> tree;
    tree->setWindowTitle(QStringLiteral("Results of Operation ..."));
    TOpenRecordList& target = FileController().DstList();
    // The number loaded is the growth of the list: 2 records before and 5 after give "3 records
    // loaded."
    const int before = target.Count();
    bool ok = false;
    {
        // The inner block lets go of the sink before the tree is read below.
        auto sink = std::make_shared<TProcessUserMessageInTreeview>(
            tree->GetItems(), nullptr, QStringLiteral("Results of Operation ..."));
        ok = load(sink.get(), target);
    }
    const int loaded = target.Count() - before;
    // Messages hang below the first top-level item, so no such item, or one without children,
    // means there is nothing to report.
    const QTreeWidgetItem* root = tree->GetItems().topLevelItem(0);
    if (ok && (!root || root->childCount() == 0))
        SetMainFormHint(loaded == 0 ? QStringLiteral("No records loaded.")
                : loaded == 1       ? QStringLiteral("1 record loaded.")
                                    : QString::number(loaded) + QStringLiteral(" records loaded."));
    else
        tree->ShowModal();
    // Comes before the return because OpenFiles then searches the open records for the files just
    // loaded.
    FileController().UpdateLists();
    // Brings the main window back to the front after a results window may have been shown.
    activateWindow();
    return loaded;
}

void TMainForm::OpenFiles(const QStringList& filenames, bool EnterInto,
    const std::vector<int32_t>& eprrecordids, TTarvoLoadingOptions lo)
{
    // Without a file opener in place the request is dropped without a message.
    TRecordFileOpening* opening = RecordFileOpening();
    if (!opening)
        return;
    // Capturing by reference is fine here, as LoadRecords calls the loader before it returns.
    const int loaded = LoadRecords([&](IProcessUserMessage* messages, TOpenRecordList& target) {
        return opening->AddFromFilenames(filenames, messages, eprrecordids, lo, target);
    });
    // When nothing was added, neither the current record nor the report is touched.
    if (loaded > 0 && EnterInto) {
        // The first open record whose file is among those just given.
        for (int i = 0; i < FRecords->getNumRecords(); ++i) {
            // Both sides are made absolute, so a relative name such as "data/a.keb" matches the
            // full path held by the record.
            const QString name = QFileInfo(FRecords->GetRecord(i).Locked().Filename()).absoluteFilePath();
            const bool given = std::any_of(filenames.begin(), filenames.end(),
                [&](const QString& f) { return QFileInfo(f).absoluteFilePath() == name; });
            if (given) {
                FRecords->setCurrentRecord(i);
                break;
            }
        }
        // Shows whichever record is current by now, also when no open record matched a given name.
        ShowReportForCurrentRecord();
    }
}

void TMainForm::OpenFile(const QString& Filename)
{
    TRecordFileOpening* opening = RecordFileOpening();
    if (!opening)
        return;
    // Unlike OpenFiles, this neither makes the record current nor opens its report.
    LoadRecords([&](IProcessUserMessage* messages, TOpenRecordList& target) {
        return opening->AddFromFilenames({Filename}, messages, {-1}, {}, target);
    });
}

void TMainForm::ShowReportForCurrentRecord()
{
    ShowReport(*this);
}

void TMainForm::DstOpenFiles(const QStringList& filenames)
{
    // Files picked in the more-files dialog are entered at once: the first match becomes current
    // and its report opens.
    OpenFiles(filenames, true);
}

// --- Server patients ------------------------------------------------------------

void TMainForm::StartPatientNotifications()
{
    // UpdatePanels calls this on every pass while a patient window is active, so a repeated call
    // must not register a second time.
    if (FGettingInternetPatientChanges || !HasFileController())
        return;
    IPatientChangeNotifier* notifier = FileController().PatientNotifier();
    if (!notifier)
        return;
    // The token is the only way to unregister later, in StopPatientNotifications.
    FPatientToken = notifier->registerClient([this](int32_t id) { InternetPatientChanged(id); });
    FGettingInternetPatientChanges = true;
}

void TMainForm::StopPatientNotifications()
{
    if (!FGettingInternetPatientChanges)
        return;
    // Cleared before the controller is looked for, so the window counts as unregistered even when
    // the controller has gone.
    FGettingInternetPatientChanges = false;
    if (!HasFileController())
        return;
    if (IPatientChangeNotifier* notifier = FileController().PatientNotifier()) {
        notifier->unRegisterClient(FPatientToken);
        // The notifier is moved on to the patient of the active child or current record, or -1.
        // This follows the unregistering, so the window is not called back for it.
        notifier->newPatient(GetActiveChildInternetPatientId());
    }
}

void TMainForm::ChooseCurrentInternetPatient()
{
    IPatientChangeNotifier* notifier = HasFileController() ? FileController().PatientNotifier() : nullptr;
    if (!notifier)
        return;
    int32_t id = notifier->CurrentPatientId();
    // A cancelled dialog or the id -1 leaves the current patient alone. The panel is not written
    // here; its text comes from InternetPatientChanged.
    if (::ChooseInternetPatient(id) == mrOk && id != -1)
        notifier->newPatient(id);
}

void TMainForm::InternetPatientChanged(int32_t)
{
    // The id passed in is not used: the text describes the patient the notifier holds now.
    IPatientChangeNotifier* notifier = HasFileController() ? FileController().PatientNotifier() : nullptr;
    SetPanelText(lCurrentPatient,
        notifier ? QStringLiteral(" Patient: ") + notifier->DescribeCurrentPatient() : QString());
}

// --- Closing ----------------------------------------------------------------------

void TMainForm::closeEvent(QCloseEvent* event)
{
    // What the control in hand holds but has not taken yet (a reading typed
    // into a data sheet cell) is taken as it loses the focus, before the
    // question whether to save.
    const QPointer<QWidget> inHand = QApplication::focusWidget();
    // The control is held in a QPointer because closing the child windows may delete it before the
    // focus is given back below.
    if (inHand)
        inHand->clearFocus();
    // Stays false if saving raises an error, so a failed save keeps the window open.
    bool allowed = false;
    SetClosingChildren(true);
    RunGuarded([&] { allowed = FRecords->SaveAllAndCloseAll(); });
    if (!allowed) {
        // A refused close must undo the flag, since the remaining child windows go on being used.
        SetClosingChildren(false);
        if (inHand)
            inHand->setFocus();
        event->ignore();
        return;
    }
    // Registrations are dropped only once closing is certain; after a refused close the window
    // still needs them.
    UnregisterFromFileController();
    StopPatientNotifications();
    event->accept();
    emit Closed();
}

// --- Status bar and panels -----------------------------------------------------------

void TMainForm::InterpretationCaption(
    const TSpirometryRecordReadOnly* record, const TInterpretationReadOnly* interpretation)
{
    // If either part is missing, both panels are emptied and lose their red colour, so nothing of
    // the last record remains.
    if (!record || !interpretation) {
        for (QLabel* panel : {pInterpretation, pReading}) {
            SetPanelText(panel, QString());
            panel->setStyleSheet(QString());
        }
        return;
    }
    const bool recommended = interpretation->AsReccomended();
    QString text;
    // Tested first, so a solar interpretation reads "No Interpretation" even when it is also the
    // recommended one.
    if (record->Demographic().IsSolarInterpretation(*interpretation))
        text = QStringLiteral("No Interpretation");
    else if (recommended)
        text = QStringLiteral("Interpretation as Recommended");
    else
        text = QStringLiteral("Custom Interpretation");
    // Red marks an interpretation that is not the recommended one, but an active window that keeps
    // its own interpretation decides about the highlight itself.
    bool red = !recommended;
    if (auto* keeps = qobject_cast<TfCurrentSerialSpirometryRecordKeepsInterpretationMDI*>(ActiveChild()))
        if (keeps->KeepsInterpretation())
            red = keeps->HighlightInterpretation();
    // SetPanelText is not used here because the tips differ from the captions.
    pInterpretation->setText(text);
    pInterpretation->setToolTip(interpretation->Description());
    pInterpretation->setStyleSheet(red ? QStringLiteral("color: red;") : QString());
    pReading->setText(record->Demographic().ReadingTypeDescription());
    pReading->setToolTip(record->Demographic().ReadingTypeTitle());
}

void TMainForm::UpdatePanels()
{
    int32_t patientId = -1;
    TVaskMDIChild* child = ActiveChild();
    const bool patientWindow = child && IsInternetPatientWindow(child, patientId);
    // Runs on every pass; both calls do nothing when the state is already right.
    if (patientWindow)
        StartPatientNotifications();
    else
        StopPatientNotifications();
    // Exactly one of the two panels is visible at a time.
    pCurrentPatient->setVisible(patientWindow);
    pcurrentrecord->setVisible(!patientWindow);
    if (const TSpirometryRecordContainer* current = FRecords->GetCurrentRecord()) {
        const TSpirometryRecordReadOnly& record = current->Locked();
        const TInterpretationReadOnly* interpretation = &record.Demographic().Interpretation();
        // The window's own interpretation replaces the record's only if it shows the current
        // record; otherwise the status bar would mix two records. The cast gives null when there
        // is no child.
        if (auto* keeps = qobject_cast<TfCurrentSerialSpirometryRecordKeepsInterpretationMDI*>(child))
            if (keeps->SerialSpirometryRecord() == current)
                interpretation = &keeps->Interpretation();
        InterpretationCaption(&record, interpretation);
    } else {
        InterpretationCaption(nullptr, nullptr);
    }
}

void TMainForm::ScheduleUpdate()
{
    FUpdateTimer->start();
}

void TMainForm::RunUpdatePass()
{
    // Drops a pass still waiting when this is called directly, as aftershow does.
    FUpdateTimer->stop();
    RunGuarded([this] {
        // An error here also skips the command rules of this pass; they run again with the next
        // one.
        UpdatePanels();
        FCommands->Update(CommandConditionsOf(*this));
    });
}

void TMainForm::HideCaptionBar()
{
    // Qt hides a window whose flags change, so show must follow, here and in ShowCaptionBar.
    setWindowFlag(Qt::FramelessWindowHint, true);
    show();
}

void TMainForm::ShowCaptionBar()
{
    setWindowFlag(Qt::FramelessWindowHint, false);
    show();
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pcurrentrecord || watched == pCurrentPatient) {
        auto* panel = static_cast<QFrame*>(watched);
        switch (event->type()) {
        case QEvent::Enter:
            // The record panel is raised only when a click would open the list, which takes more
            // than one record.
            if (panel != pcurrentrecord || FRecords->getNumRecords() > 1)
                panel->setFrameShadow(QFrame::Raised);
            break;
        case QEvent::Leave:
            panel->setFrameShadow(QFrame::Plain);
            break;
        case QEvent::MouseButtonRelease:
            if (panel == pcurrentrecord && FRecords->getNumRecords() > 1)
                ShowRecordList();
            else if (panel == pCurrentPatient)
                ChooseCurrentInternetPatient();
            break;
        default:
            break;
        }
    } else if (watched == pf1forhelp && event->type() == QEvent::MouseButtonRelease) {
        HelpClick();
    }
    // Events are watched but not consumed; the base class decides what happens to them.
    return TVaskMDIFrame::eventFilter(watched, event);
}

// --- Help -----------------------------------------------------------------------

void TMainForm::ShowHelp()
{
    // The active child answers with its own help; the main window's page is for when there is
    // none.
    if (TVaskMDIChild* child = ActiveChild())
        child->HelpClick();
    else
        ShowOwnHelp();
}

int TMainForm::GetUsableClientHeight() const
{
    return height() - menuBar()->height() - statusBar()->height();
}

// --- After show and the log-on ---------------------------------------------------------

void TMainForm::ShowTitleOnce()
{
    // The work area titles the window "<name> - [<child>]" while a child
    // window is maximised, and the window system adds " — <name>" to any
    // title that does not end with the program's name: the window shows the
    // child's title, and the system adds the name once.
    QWindow* window = windowHandle();
    // There is no native window until the form is first shown or otherwise created; showEvent
    // calls this again.
    if (!window)
        return;
    const QString prefix = QApplication::applicationDisplayName() + QStringLiteral(" - [");
    // For a program named "Prog", "Prog - [Report]" has 15 characters and a prefix of 8, so the 6
    // from position 8 remain: "Report". Only the native window's title is set, so the form keeps
    // its full title and no new title change comes back here.
    const QString title = windowTitle();
    if (title.startsWith(prefix) && title.endsWith(u']'))
        window->setTitle(title.mid(prefix.size(), title.size() - prefix.size() - 1));
}

void TMainForm::changeEvent(QEvent* event)
{
    // The base class goes first, so that the title set below is the last one the window system
    // gets.
    TVaskMDIFrame::changeEvent(event);
    // The work area also marks the window modified after each title, which
    // gives the window system the whole title again.
    if (event->type() == QEvent::WindowTitleChange || event->type() == QEvent::ModifiedChange)
        ShowTitleOnce();
}

void TMainForm::showEvent(QShowEvent* event)
{
    TVaskMDIFrame::showEvent(event);
    ShowTitleOnce();
    // A window gets a show event each time it is shown again, as after HideCaptionBar, but the
    // log-on must start only once.
    if (!FAfterShowDone) {
        FAfterShowDone = true;
        // The short delay lets the window appear before the modal log-on dialog takes over.
        SingleShotGuarded(50, this, &TMainForm::aftershow);
    }
}

void TMainForm::aftershow()
{
    RunUpdatePass();
    RunGuarded([this] {
        // The transport gets the address from the options before the log-on dialog opens.
        ApplyServerAddress();
        InternetLogin();
    });
}

void TMainForm::ApplyServerAddress()
{
    FTransport->setInternetWebServiceUrl(ProgramOptions().InternetWebServiceURL());
}

void TMainForm::InternetLogin()
{
    bool ok = false;
    {
        // The entries are read inside the block, while the lease still holds the dialog.
        TFormLease<Tfinternetdatabaselogin> dialog;
        ok = dialog->ShowModal() == QDialog::Accepted;
        FInternetUsername = dialog->EmailAddress();
        FInternetPassword = dialog->Password();
    }
    if (!ok)
        return;
    const QString folder = GetAppDataFolder() + QStringLiteral("/Tarvo");
    // A missing folder gives an empty list, so no backups are offered.
    const QStringList files = QDir(folder).entryList(QDir::Files);
    const bool any = std::any_of(files.begin(), files.end(),
        [](const QString& name) { return name.endsWith(QStringLiteral(".keb"), Qt::CaseInsensitive); });
    // The second test matters because MainCommandRoutines raises when no routines are in place.
    if (!any || !MainCommandRoutinesInPlace())
        return;
    if (ShowMessageBox(QStringLiteral("You have local backups that have not been saved on the internet. Do "
                                      "you want to save these now?"),
            MB_YESNO | MB_ICONQUESTION)
        == IDYES)
        MainCommandRoutines().SaveLocalBackupsToInternet();
}

void TMainForm::ClearSecrets()
{
    // The fill has to come before clear, which leaves no characters to overwrite.
    FInternetPassword.fill(QChar(0));
    FInternetPassword.clear();
    FInternetUsername.clear();
}
