#pragma once

#include <QString>
#include <QStringList>

class QIODevice;

// CSV files that other programs write, read whole. The text is UTF-8 (a
// byte-order mark skipped) when its bytes are valid UTF-8, otherwise
// Windows-1252; CR LF, LF and CR (old Macintosh files) all end lines, and a
// line end at the very end adds no empty line.

// The file's lines without their line ends. Raises EInOutError "Cannot read
// the file "<name>"[ at line <n>]: <reason>" when it cannot be read whole.
QStringList ReadCsvTextLines(const QString& fileName);
// The same from an open device; fileName only names it in messages.
QStringList ReadCsvTextLines(QIODevice& device, const QString& fileName);

// The fields of one line as written (SplitCSVLine: quoted fields may hold
// commas and doubled quotes; nothing is trimmed).
QStringList SplitCsvFields(const QString& line);
