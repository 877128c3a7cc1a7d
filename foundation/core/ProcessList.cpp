/*
 * Reads procfs to find out which programs are running and whether this process is being traced.
 * GetProcessList resolves the exe link of each process, and IsProcessRunning searches a fresh list
 * of those paths on each call, so nothing is cached between calls.
 */
#include "foundation/core/ProcessList.h"

#include "foundation/core/PlatformText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

void GetProcessList(QStringList* list)
{
    if (!list)
        return;
    QStringList ids = QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::vector<qint64> pids;
    for (const QString& id : ids) {
        bool number = false;
        const qint64 pid = id.toLongLong(&number);
        if (number)
            pids.push_back(pid);
    }
    // entryList sorts the names as text, which would put "10" before "9"; sorting the numbers
    // gives the order of ids.
    std::sort(pids.begin(), pids.end());
    for (qint64 pid : pids) {
        const QString program = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
        if (!program.isEmpty())
            list->append(program);
    }
}

bool IsProcessRunning(const QString& name, bool wholeEntry)
{
    QStringList processes;
    GetProcessList(&processes);
    return std::any_of(processes.begin(), processes.end(), [&](const QString& entry) {
        return SameText(wholeEntry ? entry : QFileInfo(entry).fileName(), name);
    });
}

bool IsDebuggerAttached()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("TracerPid:"))
            return line.mid(10).trimmed() != "0";
    return false;
}
