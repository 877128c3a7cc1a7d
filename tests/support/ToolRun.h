#pragma once

#include "tests/support/ChildProcesses.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>

// Runs a helper program (pdftotext, pdftoppm ...) with the arguments and
// answers what it wrote; a program that fails or runs over a minute fails the
// test with what it wrote to its error output, and answers nothing.
inline QString RunTool(const QString& tool, const QStringList& arguments)
{
    if (!ChildProcessesAllowed) {
        ADD_FAILURE() << tool.toStdString() << " would start a child process: begin the test with "
                      << "REQUIRE_CHILD_PROCESSES()";
        return QString();
    }
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << tool.toStdString() << ": " << process.readAllStandardError().toStdString();
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}
