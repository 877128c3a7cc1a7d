#pragma once

#include <QString>
#include <QTemporaryDir>

// A folder that exists for the life of the object and is removed with it.
class TempFolder
{
public:
    TempFolder();

    QString Path() const;
    // Full path of a file inside the folder.
    QString File(const QString& name) const;
    // Writes bytes to a file inside the folder and returns its path.
    QString Write(const QString& name, const QByteArray& bytes) const;

private:
    QTemporaryDir FDir;
};
