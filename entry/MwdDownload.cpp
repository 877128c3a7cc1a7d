/*
 * Runs a helper program with a download or erase command and watches it with two timers. Start
 * launches it; a second later StartWatching reports an end that has already come, or else allows
 * 20 more seconds. A run then ends through Finish with Ended, or through TimeoutReached with
 * TimedOut, and FBusy marks one whose outcome is still to be told.
 */
#include "entry/MwdDownload.h"

#include "foundation/core/FileNames.h"
#include "foundation/core/SpecialFolders.h"

#include <QDir>

QString MwdCommandWord(TMwdCommand command)
{
    return command == TMwdCommand::Download ? QStringLiteral("memorydownload")
                                            : QStringLiteral("memoryerase");
}

QString MwdFileName()
{
    const QString folder = QDir(GetAppDataFolder()).filePath(QStringLiteral("Tarvo"));
    QDir().mkpath(folder);
    return QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral("mwd.xml")));
}

QString MwdProgramName()
{
    return GetApplicationPath() + QStringLiteral("Tarvomwd.exe");
}

TMwdRun::TMwdRun(QObject* parent)
    : QObject(parent)
    , FProgram(MwdProgramName())
{
    FStartDelay.setSingleShot(true);
    FStartDelay.setInterval(1000);
    FTimeout.setSingleShot(true);
    FTimeout.setInterval(20000);
    // The program's own output is not read; left in a pipe it could stall the program.
    FProcess.setStandardOutputFile(QProcess::nullDevice());
    FProcess.setStandardErrorFile(QProcess::nullDevice());
    connect(&FStartDelay, &QTimer::timeout, this, &TMwdRun::StartWatching);
    connect(&FTimeout, &QTimer::timeout, this, &TMwdRun::TimeoutReached);
    connect(&FProcess, &QProcess::finished, this, &TMwdRun::ProcessFinished);
}

TMwdRun::~TMwdRun()
{
    // Cleared before the kill, whose finished signal would otherwise make ProcessFinished emit
    // Ended during destruction.
    FBusy = false;
    if (FProcess.state() != QProcess::NotRunning) {
        FProcess.kill();
        FProcess.waitForFinished(5000);
    }
}

bool TMwdRun::Start(TMwdCommand command, const QString& fileName)
{
    FProcess.start(FProgram, {MwdCommandWord(command), fileName});
    // Blocks for up to ten seconds. FBusy is set only after this succeeds.
    if (!FProcess.waitForStarted(10000)) {
        FProcess.kill();
        FProcess.waitForFinished(5000);
        return false;
    }
    FBusy = true;
    FStartDelay.start();
    return true;
}

void TMwdRun::StartWatching()
{
    if (FProcess.state() == QProcess::NotRunning)
        Finish();
    else
        FTimeout.start();
}

void TMwdRun::ProcessFinished()
{
    // During the start delay the end is noticed when the delay is over.
    if (FBusy && !FStartDelay.isActive())
        Finish();
}

void TMwdRun::TimeoutReached()
{
    // Cleared first so that the kill does not lead to Ended as well as TimedOut.
    FBusy = false;
    FProcess.kill();
    FProcess.waitForFinished(5000);
    emit TimedOut();
}

void TMwdRun::Finish()
{
    // Stopped so that a run which has ended cannot time out afterwards.
    FTimeout.stop();
    FBusy = false;
    emit Ended();
}
