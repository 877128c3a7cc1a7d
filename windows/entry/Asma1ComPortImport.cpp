/*
 * Import dialog that drives a serial link to the meter and shows what the link reports. The
 * buttons trigger actions, the actions call the link, and the link answers through the events set
 * in the constructor: result lines, message boxes, trace text, the port in use and changes of its
 * busy state. That busy state decides which commands are enabled and whether the dialog may close.
 * The user does not pass a port to the link here; the list only shows the ports.
 */
#include "windows/entry/Asma1ComPortImport.h"

#include "foundation/core/ProcessList.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/VaskMemo.h"
#include "windows/base/HelpPages.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Members are built in the order of their declaration: the actions before the buttons that copy
// their texts, and FChannel and FClock before FLink, which is given both. They are destroyed in
// reverse, so the link goes first. Keep that order in the header.
Tfasma1tcomport::Tfasma1tcomport(QWidget* parent)
    : TfImportDialog(parent)
    , actnImport(new QAction(QStringLiteral("Import Readings from Asma-1"), this))
    , actnClear(new QAction(QStringLiteral("Clear Asma-1 memory"), this))
    , actndebug(new QAction(this))
    , bimport(new QPushButton(actnImport->text(), this))
    , bclearmemory(new QPushButton(actnClear->text(), this))
    , lcomport(new QLabel(QStringLiteral("Port"), this))
    , cbcomport(new QComboBox(this))
    , mtrace(new TVaskMemo(this))
    , FChannel(NewAsma1SerialChannel())
    , FClock(NewAsma1SystemClock())
    , FLink(std::make_unique<TAsma1ComPortLink>(*FChannel, *FClock, FImport, &Asma1SerialPorts))
{
    setWindowTitle(QStringLiteral("Vitalograph Asma-1 Import"));
    SetHelpUrl(HelpPages::MeterImports());
    BindHelpButton(btnHelp);
    FCommands->addWidget(bimport);
    FCommands->addWidget(bclearmemory);
    FCommands->addStretch(1);
    FCommands->addWidget(lcomport);
    FCommands->addWidget(cbcomport);
    lcomport->setBuddy(cbcomport);
    cbcomport->setMinimumContentsLength(12);
    mtrace->setReadOnly(true);
    mtrace->setLineWrapMode(QPlainTextEdit::NoWrap);
    mtrace->setMaximumBlockCount(5000);
    // The cast relies on the base dialog having a QVBoxLayout. The trace goes in at index 2, with
    // stretch 1 to share spare height.
    static_cast<QVBoxLayout*>(layout())->insertWidget(2, mtrace, 1);

    actndebug->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_D));
    // No button carries this action, so it must be added to the dialog for its shortcut to work.
    addAction(actndebug);
    ConnectGuarded(actnImport, &QAction::triggered, this, [this] { actnImportExecute(); });
    ConnectGuarded(actnClear, &QAction::triggered, this, [this] { actnClearExecute(); });
    ConnectGuarded(actndebug, &QAction::triggered, this, [this] { actndebugExecute(); });
    ConnectGuarded(bimport, &QPushButton::clicked, actnImport, &QAction::trigger);
    ConnectGuarded(bclearmemory, &QPushButton::clicked, actnClear, &QAction::trigger);

    // The handlers are matched by position, not by name, so their order must follow the link's
    // event structure. A port missing from the list makes findText return -1, which leaves no port
    // selected.
    FLink->SetEvents({
        [this](const QString& line) { AddLine(line); },
        [](const QString& text) { ShowMessageBox(text, MB_OK); },
        [this](const QString& line) { mtrace->appendPlainText(line); },
        [this](const QString& word) { mtrace->appendPlainText(word); },
        [this](const QString& port) { cbcomport->setCurrentIndex(cbcomport->findText(port)); },
        [this] { ActionManager1Update(); },
    });
}

Tfasma1tcomport::~Tfasma1tcomport() = default;

void Tfasma1tcomport::initialise()
{
    TfImportDialog::initialise();
    mtrace->clear();
    cbcomport->clear();
    // The list is still empty here; it is filled after an import or a clear.
    ShowPorts(IsDebuggerAttached());
    ActionManager1Update();
}

void Tfasma1tcomport::ClosePort()
{
    FLink->Abandon();
}

void Tfasma1tcomport::done(int result)
{
    // Accepting, rejecting and closing a QDialog all come through done, so this one test keeps it
    // open during an exchange.
    if (!FLink->Busy())
        TfImportDialog::done(result);
}

// Runs when the dialog is initialised and again on the link's last event, so the buttons follow
// Busy.
void Tfasma1tcomport::ActionManager1Update()
{
    const bool idle = !FLink->Busy();
    actnImport->setEnabled(idle);
    actnClear->setEnabled(idle);
    bimport->setEnabled(idle);
    bclearmemory->setEnabled(idle);
    btnFinished->setEnabled(idle);
}

void Tfasma1tcomport::actnImportExecute()
{
    mresults->clear();
    mtrace->clear();
    FLink->Import();
    // Rebuilt after the call, from the ports the link then reports.
    cbcomport->clear();
    cbcomport->addItems(FLink->Ports());
}

void Tfasma1tcomport::actnClearExecute()
{
    mresults->clear();
    mtrace->clear();
    FLink->Clear();
    cbcomport->clear();
    cbcomport->addItems(FLink->Ports());
}

void Tfasma1tcomport::actndebugExecute()
{
    // isVisibleTo ignores whether the dialog itself is on screen. The trace can answer for all
    // three controls because ShowPorts switches them together.
    ShowPorts(!mtrace->isVisibleTo(this));
}

void Tfasma1tcomport::ShowPorts(bool visible)
{
    lcomport->setVisible(visible);
    cbcomport->setVisible(visible);
    mtrace->setVisible(visible);
}

TDateTime ImportFromAsma1ComPort(TSpirometryRecord& record)
{
    return OpenImportDialog<Tfasma1tcomport>(record);
}
