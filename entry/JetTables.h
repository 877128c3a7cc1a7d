#pragma once

#include "foundation/core/DateTime.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

// The database files of other spirometry programs, read whole table by table.
// A table is rows of named columns (names matched without regard to case)
// holding typed values. The converters see only this layer: the files are
// read through libmdb (OpenJetDatabase), tests fill tables in memory.

// A date-time value of a column, as a day count.
struct TJetDateTime
{
    TDateTime Days = 0;
    bool operator==(const TJetDateTime&) const = default;
};

// One value: Null, a text, an integer, a real, a Boolean, a date-time or bytes.
// The readers raise EConvertError for a value that is not of their kind (a
// Null included), as a failing query would.
class TJetValue
{
public:
    TJetValue() = default;
    TJetValue(const char* text)
        : FValue(QString::fromUtf8(text))
    { }
    TJetValue(const QString& text)
        : FValue(text)
    { }
    TJetValue(int value)
        : FValue(int64_t(value))
    { }
    TJetValue(int64_t value)
        : FValue(value)
    { }
    TJetValue(double value)
        : FValue(value)
    { }
    TJetValue(bool value)
        : FValue(value)
    { }
    TJetValue(TJetDateTime value)
        : FValue(value)
    { }
    TJetValue(const QByteArray& bytes)
        : FValue(bytes)
    { }

    bool IsNull() const { return std::holds_alternative<std::monostate>(FValue); }
    bool IsText() const { return std::holds_alternative<QString>(FValue); }
    bool IsDateTime() const { return std::holds_alternative<TJetDateTime>(FValue); }
    // A text as it is, a number or date-time in the database's text form
    // (numbers with ".", dates "dd/mm/yyyy" and " hh:nn:ss" when not midnight,
    // Booleans "True"/"False"); Null as "".
    QString AsText() const;
    // An integer, a real or a Boolean (True is -1) as a number; a text that
    // holds a number with "." is read too.
    double AsReal() const;
    // AsReal rounded to the nearest integer.
    int64_t AsInteger() const;
    // A Boolean, or a number (not 0 is true).
    bool AsBoolean() const;
    // A date-time of the years 1 to 9999; any other (not a number among them)
    // raises EConvertError, as no record can hold it.
    TDateTime AsDateTime() const;
    QByteArray AsBytes() const;

    bool operator==(const TJetValue&) const = default;

private:
    std::variant<std::monostate, QString, int64_t, double, bool, TJetDateTime, QByteArray> FValue;
};

// A whole table, rows in the order the file holds them.
class TJetTable
{
public:
    TJetTable() = default;
    TJetTable(QString name, QStringList columns)
        : FName(std::move(name))
        , FColumns(std::move(columns))
    { }

    const QString& Name() const { return FName; }
    const QStringList& Columns() const { return FColumns; }
    int RowCount() const { return static_cast<int>(FRows.size()); }

    // The position of the column; raises EConvertError "Column "<column>" not
    // found in table "<table>"" when there is none.
    int ColumnIndex(const QString& column) const;
    const TJetValue& Value(int row, int column) const { return FRows.at(row).at(column); }
    const TJetValue& Value(int row, const QString& column) const { return Value(row, ColumnIndex(column)); }

    // Appends a row of one value per column (missing ones Null).
    void AddRow(std::vector<TJetValue> values);

private:
    QString FName;
    QStringList FColumns;
    std::vector<std::vector<TJetValue>> FRows;
};

class IJetDatabase
{
public:
    virtual ~IJetDatabase() = default;
    // The file the tables come from, for messages.
    virtual QString FileName() const = 0;
    // The table of that name (without regard to case); raises Exception
    // "Table "<name>" not found in "<file>"" when there is none.
    virtual TJetTable Table(const QString& name) const = 0;
};

// Tables given in code.
class TMemoryJetDatabase : public IJetDatabase
{
public:
    explicit TMemoryJetDatabase(QString fileName = QStringLiteral("memory.mdb"))
        : FFileName(std::move(fileName))
    { }
    QString FileName() const override { return FFileName; }
    TJetTable Table(const QString& name) const override;
    void AddTable(TJetTable table) { FTables.push_back(std::move(table)); }

private:
    QString FFileName;
    std::vector<TJetTable> FTables;
};

// Opens the file read-only through libmdb; raises Exception "Unable to open
// "<file>" as a database" when it is missing or not a database.
std::unique_ptr<IJetDatabase> OpenJetDatabase(const QString& fileName);

// The typed value of libmdb's text of a column of that libmdb type (dates in
// the form "yyyy-mm-dd hh:nn:ss", numbers with "." or ","): Null for a
// value of no bytes; raises EConvertError for a text its type cannot hold.
TJetValue JetValueFromMdbText(int mdbType, const QByteArray& text);
