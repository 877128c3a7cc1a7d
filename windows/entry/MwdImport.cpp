/*
 * Talks to the meter through a separate program that leaves its answer in an XML file. A button
 * calls StartCommand, which returns while the program is still running; FRun later signals Ended
 * or TimedOut, and RunEnded reads the file. FCommand and FFileName carry the request from the
 * start to that later call, so they must not change in between.
 */
#include "windows/entry/MwdImport.h"

#include "entry/ReadingXmlFile.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/FileNames.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/RunGuarded.h"
#include "foundation/ui/VaskMemo.h"
#include "record/XmlDocument.h"
#include "windows/base/HelpPages.h"

#include <QHBoxLayout>
#include <QPushButton>

Tfmwd::Tfmwd(QWidget* parent)
    : TfReadingXmlImport(parent)
    , Button1(new QPushButton(QStringLiteral("Import Readings from Mini Wright Digital"), this))
    , Button2(new QPushButton(QStringLiteral("Clear Mini Wright Digital memory"), this))
{
    setWindowTitle(QStringLiteral("Clement Clarke Mini Wright Digital Import"));
    SetHelpUrl(HelpPages::MeterImports());
    BindHelpButton(btnHelp);
    FCommands->addWidget(Button1);
    FCommands->addWidget(Button2);
    FCommands->addStretch(1);
    ConnectGuarded(Button1, &QPushButton::clicked, this, &Tfmwd::Button1Click);
    ConnectGuarded(Button2, &QPushButton::clicked, this, &Tfmwd::Button2Click);
    ConnectGuarded(&FRun, &TMwdRun::Ended, this, [this] { RunEnded(); });
    ConnectGuarded(&FRun, &TMwdRun::TimedOut, this, [this] { RunTimedOut(); });
}

// Escape and the window's close button both arrive here in Qt. Closing during a run would let
// RunEnded import into a dialog that is no longer in use.
void Tfmwd::reject()
{
    if (!FRun.IsBusy())
        TfReadingXmlImport::reject();
}

void Tfmwd::Button1Click()
{
    RunGuarded([this] { StartCommand(TMwdCommand::Download); });
}

void Tfmwd::Button2Click()
{
    RunGuarded([this] { StartCommand(TMwdCommand::Erase); });
}

bool Tfmwd::StartCommand(TMwdCommand command)
{
    mresults->clear();
    FFileName = MwdFileName();
    // A file left by an earlier run must go first, or RunEnded could take its old readings for the
    // answer to this command.
    if (DoesFileExist(FFileName) && !ForceDeleteFile(FFileName)) {
        const QString purpose = command == TMwdCommand::Download
            ? QStringLiteral(") ready for Mini Wright data")
            : QStringLiteral(") ready for Mini Wright messages");
        ShowMessageBox(
            QStringLiteral("Unable to delete existing file (") + FFileName + purpose, MB_OK | MB_ICONERROR);
        return false;
    }
    if (!FRun.Start(command, FFileName)) {
        ShowMessageBox(
            QStringLiteral("Unable to launch program to communicate with the Mini Wright Digital."),
            MB_OK | MB_ICONERROR);
        return false;
    }
    // Set only once the program has started, so a failed start shows no hourglass. StartHourglass
    // is paired with the EndHourglass in RunEnded or RunTimedOut.
    FCommand = command;
    FImport.ClearEarliest();
    StartHourglass();
    return true;
}

void Tfmwd::RunEnded()
{
    // Ended first, because the dialog is disabled under the hourglass and messages may follow.
    EndHourglass();
    TXmlDocument document;
    try {
        document.LoadFromFile(FFileName);
    } catch (const Exception&) {
        ShowMessageBox(QStringLiteral("Cannot communiate with Mini Wright Digital: Unable to read file \"")
                + FFileName + QStringLiteral("\""),
            MB_OK | MB_ICONERROR);
    }
    if (FCommand == TMwdCommand::Download) {
        ImportDocument(document, false);
        return;
    }
    QString text;
    // The test stops at the first element found, so a file with both "Error" and "Message" shows
    // only the error, and one with neither shows no box.
    if (TReadingXmlFile::RootText(document, QStringLiteral("Error"), text)
        || TReadingXmlFile::RootText(document, QStringLiteral("Message"), text))
        ShowMessageBox(text, MB_OK);
}

void Tfmwd::RunTimedOut()
{
    EndHourglass();
    ShowMessageBox(
        QStringLiteral("Timeout when communicating with the Mini-Wright Digital"), MB_OK | MB_ICONERROR);
}

TDateTime ImportFromMWD(TSpirometryRecord& record)
{
    return OpenImportDialog<Tfmwd>(record);
}
