#pragma once

#include "foundation/core/ProgramInformation.h"
#include "session/ProgramOptions.h"

#include "tests/support/TempFolder.h"

#include <QByteArray>
#include <QFile>
#include <QString>

// A settings file of the test's own ("Tarvo.settings" in a temporary folder)
// in place of the program's, and fresh program options, for the life of the
// object.
class TOwnSettings
{
public:
    // The temporary folder, and a file in it.
    QString Path() const { return FFolder.Path(); }
    QString File(const QString& name) const { return FFolder.File(name); }
    // Writes bytes to a file in the folder and answers its path.
    QString Write(const QString& name, const QByteArray& bytes) const { return FFolder.Write(name, bytes); }
    // The settings file as text; empty while it is not written.
    QByteArray Text() const
    {
        QFile file(File(QStringLiteral("Tarvo.settings")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    TempFolder FFolder;
    TScopedProgramInformation FStore{FFolder.File(QStringLiteral("Tarvo.settings"))};
    TScopedProgramOptions FOptions;
};
