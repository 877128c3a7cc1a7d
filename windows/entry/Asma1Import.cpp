/*
 * Import dialog in which the user picks the serial port, or has it detected, before reading or
 * clearing the meter. Button clicks trigger actions, which hand the selected port's name to the
 * link; the link reports back through the events set in the constructor. Result lines go to the
 * dialog, while the trace goes to files that are started in initialise and stopped in ClosePort.
 * While the link is busy, the commands and the port list are disabled and done is refused.
 */
#include "windows/entry/Asma1Import.h"

#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/VaskMemo.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

Tfasma1::Tfasma1(QWidget* parent)
    : TfImportDialog(parent)
    , actnImport(new QAction(QStringLiteral("Import Readings From Asma-1"), this))
    , actnAutoDetect(new QAction(QStringLiteral("Auto Detect COM Port"), this))
    , actnClearMemory(new QAction(QStringLiteral("Clear Asma-1 Memory"), this))
    , bimport(new QPushButton(actnImport->text(), this))
    , bautodetect(new QPushButton(actnAutoDetect->text(), this))
    , bclearmemory(new QPushButton(actnClearMemory->text(), this))
    , cbcomport(new QComboBox(this))
    , FChannel(NewAsma1SerialChannel())
    , FClock(NewAsma1SystemClock())
    , FLink(std::make_unique<TAsma1DirectLink>(*FChannel, *FClock, FImport, &Asma1SerialPorts))
{
    setWindowTitle(QStringLiteral("Vitalograph Asma-1"));
    auto* label = new QLabel(QStringLiteral("Port"), this);
    label->setBuddy(cbcomport);
    cbcomport->setMinimumContentsLength(12);
    FCommands->addWidget(label);
    FCommands->addWidget(cbcomport);
    FCommands->addWidget(bimport);
    FCommands->addWidget(bautodetect);
    FCommands->addWidget(bclearmemory);
    FCommands->addStretch(1);

    ConnectGuarded(actnImport, &QAction::triggered, this, [this] { bimportClick(); });
    ConnectGuarded(actnAutoDetect, &QAction::triggered, this, [this] { bautodetectClick(); });
    ConnectGuarded(actnClearMemory, &QAction::triggered, this, [this] { bclearmemoryClick(); });
    ConnectGuarded(bimport, &QPushButton::clicked, actnImport, &QAction::trigger);
    ConnectGuarded(bautodetect, &QPushButton::clicked, actnAutoDetect, &QAction::trigger);
    ConnectGuarded(bclearmemory, &QPushButton::clicked, actnClearMemory, &QAction::trigger);

    // Matched by position, so the order must follow the link's event structure. The fifth handler
    // selects the reported port by its text, which works only if the list already holds it;
    // otherwise findText gives -1 and nothing is selected.
    FLink->SetEvents({
        [this](const QString& line) { AddLine(line); },
        [](const QString& text) { ShowMessageBox(text, MB_OK); },
        [this](const QString& line) { FTraceFiles.Trace(line); },
        [this](const QString& word) { FTraceFiles.Log(word); },
        [this](const QString& port) { cbcomport->setCurrentIndex(cbcomport->findText(port)); },
        [this] { ActionManager1Update(); },
    });
}

Tfasma1::~Tfasma1() = default;

void Tfasma1::initialise()
{
    TfImportDialog::initialise();
    // Started before the ports are listed and before a command can run, so that the trace covers
    // the whole session.
    FTraceFiles.Start();
    FillPorts();
    ActionManager1Update();
}

void Tfasma1::ClosePort()
{
    // The link is abandoned before the files stop, so that anything it reports while ending can
    // still be traced.
    FLink->Abandon();
    FTraceFiles.Stop();
}

void Tfasma1::done(int result)
{
    if (!FLink->Busy())
        TfImportDialog::done(result);
}

void Tfasma1::hideEvent(QHideEvent* event)
{
    // done refuses to close during an exchange, but a dialog can also be hidden in other ways,
    // such as by hide(). The exchange is then given up instead of running on behind a hidden
    // window.
    FLink->Abandon();
    TfImportDialog::hideEvent(event);
}

void Tfasma1::ActionManager1Update()
{
    const bool idle = !FLink->Busy();
    for (QAction* action : {actnImport, actnAutoDetect, actnClearMemory})
        action->setEnabled(idle);
    for (QPushButton* button : {bimport, bautodetect, bclearmemory, btnFinished})
        button->setEnabled(idle);
    // Locked as well, so that the port shown stays the one the exchange was started with.
    cbcomport->setEnabled(idle);
}

void Tfasma1::FillPorts()
{
    cbcomport->clear();
    cbcomport->addItems(FLink->Ports());
    // The first port is the default; with no ports the index is -1 and currentText is empty, which
    // is what Import and ClearMemory are then given.
    cbcomport->setCurrentIndex(cbcomport->count() > 0 ? 0 : -1);
}

void Tfasma1::bimportClick()
{
    mresults->clear();
    FLink->Import(cbcomport->currentText());
}

void Tfasma1::bautodetectClick()
{
    mresults->clear();
    // Refreshed before detection, so that a port connected since the dialog opened is in the list
    // when the link reports it. This resets the user's choice to the first port.
    FillPorts();
    FLink->AutoDetect();
}

void Tfasma1::bclearmemoryClick()
{
    mresults->clear();
    // The list is not refilled here, as that would replace the chosen port with the first one.
    FLink->ClearMemory(cbcomport->currentText());
}

TDateTime ImportFromAsma1(TSpirometryRecord& record)
{
    return OpenImportDialog<Tfasma1>(record);
}
