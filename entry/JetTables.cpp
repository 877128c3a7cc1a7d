/*
 * Converts typed database values to the form a caller asks for, and finds tables and columns by
 * name without regard to case. Each reader looks at the type the variant holds and either converts
 * it or raises EConvertError. AsInteger, and AsBoolean for values that are not Booleans, go
 * through AsReal and so share its rules.
 */
#include "entry/JetTables.h"

#include "foundation/core/DateTimeFormatting.h"
#include "foundation/core/Exceptions.h"

#include <QLocale>

#include <cmath>

namespace {

// Joins several lambdas into one object whose call operator is overloaded, so that std::visit
// picks the lambda for the type held.
template <class... Ts> struct TOverloaded : Ts...
{
    using Ts::operator()...;
};
template <class... Ts> TOverloaded(Ts...) -> TOverloaded<Ts...>;

// Being marked as not returning, it can end a reader that has no value to return.
[[noreturn]] void RaiseNotOfKind(const char* kind)
{
    throw EConvertError(
        QStringLiteral("The value is not ") + QString::fromLatin1(kind) + QStringLiteral("."));
}

QString DatabaseDateText(TDateTime value)
{
    // The quotes make the slashes and colons plain text in the format. Midnight gives
    // "14/03/2016", half past eight "14/03/2016 08:30:00".
    QString text = FormatDateTime(QStringLiteral("dd'/'mm'/'yyyy"), value);
    if (TimeOfDayMSecs(value) != 0)
        text += FormatDateTime(QStringLiteral("' 'hh':'nn':'ss"), value);
    return text;
}

} // namespace

QString TJetValue::AsText() const
{
    // Fifteen digits in the C locale write a real 12.0 as "12", the same text as the integer 12,
    // so keys built from these texts match across both types.
    return std::visit(TOverloaded{
                          [](std::monostate) { return QString(); },
                          [](const QString& text) { return text; },
                          [](int64_t value) { return QString::number(value); },
                          [](double value) { return QLocale::c().toString(value, 'g', 15); },
                          [](bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); },
                          [](TJetDateTime value) { return DatabaseDateText(value.Days); },
                          [](const QByteArray& bytes) { return QString::fromLatin1(bytes); },
                      },
        FValue);
}

double TJetValue::AsReal() const
{
    // The last lambda takes the types without one of their own here: Null, date-times and bytes
    // all raise.
    return std::visit(TOverloaded{
                          [](int64_t value) { return double(value); },
                          [](double value) { return value; },
                          [](bool value) { return value ? -1.0 : 0.0; },
                          [](const QString& text) {
                              bool ok = false;
                              // Blanks around the number are allowed, but "3,5" and an empty text
                              // raise.
                              const double value = QLocale::c().toDouble(text.trimmed(), &ok);
                              if (!ok)
                                  throw EConvertError(QStringLiteral("'") + text
                                      + QStringLiteral("' is not a valid floating point value"));
                              return value;
                          },
                          [](const auto&) -> double { RaiseNotOfKind("a number"); },
                      },
        FValue);
}

int64_t TJetValue::AsInteger() const
{
    // Halves are rounded away from zero: 2.5 gives 3, -2.5 gives -3.
    return std::llround(AsReal());
}

bool TJetValue::AsBoolean() const
{
    if (const bool* value = std::get_if<bool>(&FValue))
        return *value;
    // A text must hold a number to be read here: "0" is false, while the text "True" raises.
    return AsReal() != 0;
}

TDateTime TJetValue::AsDateTime() const
{
    // The range test below is written as a negation so that a not-a-number, for which every
    // comparison is false, is refused too.
    if (const TJetDateTime* value = std::get_if<TJetDateTime>(&FValue)) {
        // 1 January of the year 1 and the day after 31 December 9999.
        if (!(value->Days >= -693593 && value->Days < 2958466))
            RaiseNotOfKind("a date of the years 1 to 9999");
        return value->Days;
    }
    RaiseNotOfKind("a date");
}

QByteArray TJetValue::AsBytes() const
{
    if (const QByteArray* value = std::get_if<QByteArray>(&FValue))
        return *value;
    RaiseNotOfKind("binary data");
}

int TJetTable::ColumnIndex(const QString& column) const
{
    // If two columns differ only in case, the first one is found.
    for (int i = 0; i < FColumns.size(); ++i)
        if (FColumns[i].compare(column, Qt::CaseInsensitive) == 0)
            return i;
    throw EConvertError(QStringLiteral("Column \"") + column + QStringLiteral("\" not found in table \"")
        + FName + QStringLiteral("\""));
}

void TJetTable::AddRow(std::vector<TJetValue> values)
{
    // Rows are brought to the table's width: missing values become Null and surplus ones are
    // dropped, so an index from ColumnIndex fits every row.
    values.resize(FColumns.size());
    FRows.push_back(std::move(values));
}

TJetTable TMemoryJetDatabase::Table(const QString& name) const
{
    // The caller gets a copy of the table, which does not depend on the database afterwards.
    for (const TJetTable& table : FTables)
        if (table.Name().compare(name, Qt::CaseInsensitive) == 0)
            return table;
    throw Exception(QStringLiteral("Table \"") + name + QStringLiteral("\" not found in \"") + FFileName
        + QStringLiteral("\""));
}
