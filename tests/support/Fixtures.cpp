/*
 * Finds test data under a root folder that the environment variable TARVO_TEST_DATA can override,
 * and reads a file whole, throwing when it cannot be opened.
 */
#include "tests/support/Fixtures.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

QString FixturePath(const QString& relative)
{
    const QString root = qEnvironmentVariable("TARVO_TEST_DATA", QStringLiteral(TARVO_TEST_DATA_DIR));
    return QDir(root).filePath(relative);
}

QByteArray ReadFixture(const QString& relative)
{
    QFile file(FixturePath(relative));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing fixture " + relative.toStdString());
    return file.readAll();
}
