#pragma once

#include <QFile>
#include <QString>

// The port trace and log of the Asma-1 link on a chosen port, two text files in
// the program's application data folder: the trace holds the frames sent and
// the blocks received, the log the port's events. Each start begins them afresh.
class TAsma1TraceFiles
{
public:
    static QString TraceFileName();
    static QString LogFileName();

    void Start();
    void Stop();
    void Trace(const QString& line) { Write(FTrace, line); }
    void Log(const QString& word) { Write(FLog, word); }

private:
    static void Write(QFile& file, const QString& line);

    QFile FTrace;
    QFile FLog;
};
