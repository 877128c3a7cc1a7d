#pragma once

#include "foundation/core/TextFile.h"

#include <QString>
#include <QStringList>

// Where a line-by-line import takes its lines from.
class ILineSource
{
public:
    virtual ~ILineSource() = default;
    // The next line, without its line end; false after the last one. A source
    // that fails part-way raises its error.
    virtual bool NextLine(QString& line) = 0;
};

// The lines of a text file in the "ANSI code page" (Windows-1252); CR LF, LF
// and CR all end a line.
class TTextFileLines : public ILineSource
{
public:
    // Raises EInOutError when the file cannot be opened.
    explicit TTextFileLines(const QString& fileName);
    bool NextLine(QString& line) override;

private:
    TextFile FFile;
};

// The lines of a UTF-8 text file (a byte-order mark is dropped); CR LF, LF and
// CR all end a line, and a line end at the very end adds no empty line.
// Raises EInOutError "Cannot open file "<name>". <reason>" when the file
// cannot be read.
QStringList ReadUtf8Lines(const QString& fileName);
