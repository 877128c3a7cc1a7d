#pragma once

#include <QObject>
#include <QProcess>
#include <QString>
#include <QTimer>

// The Mini Wright Digital meter is read and cleared by a download program of
// its own, started as
//
//   Tarvomwd.exe memorydownload|memoryerase <full path of the XML file>
//
// which talks to the meter, writes the file (readings, or a root "Error" or
// "Message" with a text) and ends. None ships with this system; a real meter
// needs a program that keeps this contract.

enum class TMwdCommand { Download, Erase };

// "memorydownload" or "memoryerase".
QString MwdCommandWord(TMwdCommand command);
// "mwd.xml" in the folder "Tarvo" of the user's application data, the folder
// made when missing.
QString MwdFileName();
// "Tarvomwd.exe" in the program's own folder.
QString MwdProgramName();

// One run of the download program. After the start it waits StartDelay, then
// watches the program for at most Timeout: Ended when the program ends by
// itself, or TimedOut when it is still running then, after it has been killed.
// The program is started with an argument list, never through a shell, so
// blanks and shell characters in the paths are harmless.
class TMwdRun : public QObject
{
    Q_OBJECT
public:
    explicit TMwdRun(QObject* parent = nullptr);
    // A program still running is killed.
    ~TMwdRun() override;

    const QString& Program() const { return FProgram; }
    void SetProgram(const QString& program) { FProgram = program; }
    int StartDelay() const { return FStartDelay.interval(); }
    void SetStartDelay(int msecs) { FStartDelay.setInterval(msecs); }
    int Timeout() const { return FTimeout.interval(); }
    void SetTimeout(int msecs) { FTimeout.setInterval(msecs); }

    // Starts the program with the command word and the file's path; false
    // when it cannot be started (nothing runs then).
    bool Start(TMwdCommand command, const QString& fileName);
    // From the start until Ended or TimedOut.
    bool IsBusy() const { return FBusy; }
    // The process id of the program while it runs; 0 otherwise.
    qint64 ProcessId() const { return FProcess.processId(); }

signals:
    void Ended();
    void TimedOut();

private:
    void StartWatching();
    void ProcessFinished();
    void TimeoutReached();
    void Finish();

    QString FProgram;
    QProcess FProcess;
    QTimer FStartDelay;
    QTimer FTimeout;
    bool FBusy = false;
};
