/*
 * Supplies text lines to imports in two ways: TTextFileLines pulls one line at a time from an open
 * file, while ReadUtf8Lines loads a whole file and returns its lines together.
 */
#include "entry/LineSource.h"

#include "foundation/core/Exceptions.h"
#include "foundation/core/TextFileReaders.h"

#include <QFile>

TTextFileLines::TTextFileLines(const QString& fileName)
{
    OpenTextRead(FFile, fileName);
}

bool TTextFileLines::NextLine(QString& line)
{
    if (FFile.Eof())
        return false;
    line = ReadRestOfLine(FFile);
    return true;
}

QStringList ReadUtf8Lines(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(
            QStringLiteral("Cannot open file \"") + fileName + QStringLiteral("\". ") + file.errorString());
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EInOutError(
            QStringLiteral("Cannot open file \"") + fileName + QStringLiteral("\". ") + file.errorString());
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QString text = QString::fromUtf8(bytes);
    // Pairs go first; replacing lone CR earlier would turn each pair into two line ends.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    // Only one line end is cut: "a\n\n" still gives "a" and an empty line.
    if (text.endsWith(u'\n'))
        text.chop(1);
    if (text.isEmpty())
        return {};
    return text.split(u'\n');
}
