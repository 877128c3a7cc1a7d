/*
 * Wraps a temporary directory so that a test stops with an exception when the folder or a file in
 * it cannot be made.
 */
#include "tests/support/TempFolder.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

TempFolder::TempFolder()
{
    if (!FDir.isValid())
        throw std::runtime_error("cannot create a temporary folder");
}

QString TempFolder::Path() const
{
    return FDir.path();
}

QString TempFolder::File(const QString& name) const
{
    return QDir(FDir.path()).filePath(name);
}

QString TempFolder::Write(const QString& name, const QByteArray& bytes) const
{
    const QString path = File(name);
    QFile file(path);
    // Opening for writing empties an existing file of that name, and a partial write counts as a
    // failure.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
    return path;
}
