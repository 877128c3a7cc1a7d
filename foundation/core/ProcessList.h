#pragma once

#include <QString>
#include <QStringList>

// Appends the full path of each running process's program that can be read
// (processes of other users may be left out), in the order of their ids.
// Does nothing for no list.
void GetProcessList(QStringList* list);

// Whether a process runs the named program, comparing without regard to the
// case of A to Z: with wholeEntry the name is compared with the program's
// full path, otherwise with its file name.
bool IsProcessRunning(const QString& name, bool wholeEntry);

// Whether a debugger is attached to this process (its TracerPid in procfs is not 0).
bool IsDebuggerAttached();
