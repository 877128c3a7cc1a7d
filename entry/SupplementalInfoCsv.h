#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class QIODevice;

// One data row of the spreadsheet: its number as in the spreadsheet (rows of
// nothing but blanks, the header and any before it count) and its fields.
struct TSuppInfoRow
{
    int Number = 0;
    QStringList Fields;

    bool operator==(const TSuppInfoRow&) const = default;
};

// A spreadsheet of supplemental information saved as CSV, read whole before
// anything is done with it. A row of nothing but blanks and commas is no row
// at all. The first row is the header: its first field names the file-name
// column, the others are supplemental-information names. Every further row
// is one data row, split into its fields as written (SplitCSVLine: quoted
// fields may hold commas, doubled quotes and line ends; nothing is trimmed).
// A quoted field that no later line closes ends its row with the line it
// opens on and is left out, as SplitCSVLine leaves out a field open at the
// end of its line; it is reported, and the rows after it stay rows. The text is UTF-8 (a
// byte-order mark skipped) when its bytes are valid UTF-8, otherwise
// Windows-1252; CR LF, LF and CR all end rows. Reading takes time in
// proportion to the file, whatever its quotes.
struct TSuppInfoCsv
{
    // The header's fields.
    QStringList Header;
    // The data rows in file order.
    std::vector<TSuppInfoRow> Rows;
    // The numbers of the rows that open a quote no later line closes, in
    // file order.
    std::vector<int> UnclosedQuoteRows;

    // The header's names after the file-name column.
    QStringList Columns() const { return Header.mid(1); }
    // What the import's memo says of those rows, one line each ("2 - A
    // double quote in this row is not closed ...").
    QStringList Problems() const;
};

// Reads the file; raises EInOutError naming the file (and the line where
// reading stopped) when it cannot be read whole.
TSuppInfoCsv ReadSuppInfoCsv(const QString& fileName);
// The same from an open device; fileName only names it in messages.
TSuppInfoCsv ReadSuppInfoCsv(QIODevice& device, const QString& fileName);
