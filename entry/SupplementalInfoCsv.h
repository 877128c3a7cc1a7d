#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class QIODevice;

// A spreadsheet of supplemental information saved as CSV, read whole before
// anything is done with it. The first line is the header: its first field
// names the file-name column, the others are supplemental-information names.
// Every further line is one data row, split into its fields as written
// (SplitCSVLine: quoted fields may hold commas and doubled quotes; nothing is
// trimmed). The text is UTF-8 (a byte-order mark skipped) when its bytes are
// valid UTF-8, otherwise Windows-1252; CR LF and LF both end lines.
struct TSuppInfoCsv
{
    // The header's fields.
    QStringList Header;
    // The data rows' fields; row k of the file (numbered from 2) is Rows[k - 2].
    std::vector<QStringList> Rows;

    // The header's names after the file-name column.
    QStringList Columns() const { return Header.mid(1); }
};

// Reads the file; raises EInOutError naming the file (and the line where
// reading stopped) when it cannot be read whole.
TSuppInfoCsv ReadSuppInfoCsv(const QString& fileName);
// The same from an open device; fileName only names it in messages.
TSuppInfoCsv ReadSuppInfoCsv(QIODevice& device, const QString& fileName);
