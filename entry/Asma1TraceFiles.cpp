/*
 * Keeps two text files in the data folder and adds a line to one of them at each call. Start
 * empties both files; before it, after Stop or after a failed open, a write does nothing.
 */
#include "entry/Asma1TraceFiles.h"

#include "foundation/core/SpecialFolders.h"

#include <QDir>

namespace {

QString FileInDataFolder(const QString& name)
{
    const QString folder = QDir(GetAppDataFolder()).filePath(QStringLiteral("Tarvo"));
    // Also creates missing parent folders, so merely asking for a file name makes the folder.
    QDir().mkpath(folder);
    return QDir::toNativeSeparators(QDir(folder).filePath(name));
}

} // namespace

QString TAsma1TraceFiles::TraceFileName()
{
    return FileInDataFolder(QStringLiteral("asma1trace.txt"));
}

QString TAsma1TraceFiles::LogFileName()
{
    return FileInDataFolder(QStringLiteral("asma1log.txt"));
}

void TAsma1TraceFiles::Start()
{
    // A QFile must be closed before its name is set.
    Stop();
    FTrace.setFileName(TraceFileName());
    FLog.setFileName(LogFileName());
    // A trace that cannot be written is no reason to refuse the meter.
    (void)FTrace.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
    (void)FLog.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
}

void TAsma1TraceFiles::Stop()
{
    FTrace.close();
    FLog.close();
}

void TAsma1TraceFiles::Write(QFile& file, const QString& line)
{
    if (!file.isOpen())
        return;
    file.write(line.toUtf8() + '\n');
    // Flushed line by line, so the file is up to date even if the program ends abruptly.
    file.flush();
}
