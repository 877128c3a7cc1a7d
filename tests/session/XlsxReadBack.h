#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>

// Reads back what a test needs of an .xlsx file, straight from its zip
// entries and XML: the sheet names of xl/workbook.xml and the cells of one
// sheet, with shared strings resolved and each cell's number format.
struct TXlsxCell
{
    // The cell's type attribute: "s" shared string, "str" formula text, "" number...
    QString Type;
    // The text of a string cell, or the stored value of any other.
    QString Value;
    bool HasFormula = false;
    // The format code of the cell's style ("General" without one).
    QString NumberFormat;
};

class TXlsxReadBack
{
public:
    // Reads the file; a missing entry or bad XML fails the calling test.
    explicit TXlsxReadBack(const QString& fileName);

    QStringList SheetNames() const { return FSheetNames; }
    // Cells of sheet n (from 1) by reference ("A1").
    std::map<QString, TXlsxCell> Cells(int sheet) const;
    // The raw bytes of an entry of the archive; empty when it is missing.
    QByteArray Entry(const QString& name) const;

private:
    QString FFileName;
    QStringList FSheetNames;
    QStringList FSharedStrings;
    QStringList FCellFormats;
};
