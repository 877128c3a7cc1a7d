/*
 * Reads the tables of a Jet database through libmdb into TJetTable values. OpenJetDatabase opens
 * the file, loads its catalogue and sets the date format that DateTimeFromMdbText later expects;
 * the TMdbDatabase it returns owns the handle. Table looks a table up by name, binds one text
 * buffer to each column and fetches the rows in turn. JetValueFromMdbText turns each bound text
 * into a typed value by its column type, while OLE columns are read by a call of their own.
 */
#include "entry/JetTables.h"

#include "foundation/core/DateTime.h"
#include "foundation/core/Exceptions.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>

#include <mdbtools.h>

#include <memory>

// The libmdb side of the table layer: files opened read-only, every column
// bound as libmdb's text, dates written as "yyyy-mm-dd hh:nn:ss", OLE
// columns read whole.

namespace {

// On 29 December 1899 at 06:00 the date is -1 and the time 0.25, so the result is -1.25.
TJetValue DateTimeFromMdbText(const QString& text)
{
    static const QRegularExpression form(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2}) (\\d{2}):(\\d{2}):(\\d{2})$"));
    const QRegularExpressionMatch match = form.match(text);
    TDateTime date = 0;
    TDateTime time = 0;
    if (!match.hasMatch()
        || !TryEncodeDate(
            match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(), date)
        || !TryEncodeTime(
            match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt(), 0, time))
        throw EConvertError(QStringLiteral("'") + text + QStringLiteral("' is not a valid date and time"));
    // Day counts before 30 December 1899 hold the time of day as a positive fraction.
    return TJetDateTime{date < 0 ? date - time : date + time};
}

TJetValue RealFromMdbText(const QString& text)
{
    QString number = text.trimmed();
    // A comma is taken as the decimal separator only when the text has no point, so "1,5" becomes
    // "1.5" for the C locale.
    if (!number.contains(QLatin1Char('.')))
        number.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = QLocale::c().toDouble(number, &ok);
    if (!ok)
        throw EConvertError(
            QStringLiteral("'") + text + QStringLiteral("' is not a valid floating point value"));
    return value;
}

TJetValue IntegerFromMdbText(const QString& text)
{
    bool ok = false;
    // Text with a fraction or a value beyond 64 bits leaves ok false and raises.
    const qlonglong value = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'") + text + QStringLiteral("' is not a valid integer value"));
    return int64_t(value);
}

TJetValue BooleanFromMdbText(const QString& text)
{
    const QString word = text.trimmed().toLower();
    // Access holds True as -1, so that form counts as well as 1.
    if (word == QStringLiteral("1") || word == QStringLiteral("-1") || word == QStringLiteral("true"))
        return true;
    if (word == QStringLiteral("0") || word == QStringLiteral("false"))
        return false;
    throw EConvertError(QStringLiteral("'") + text + QStringLiteral("' is not a valid boolean value"));
}

struct TMdbHandleDeleter
{
    void operator()(MdbHandle* mdb) const { mdb_close(mdb); }
};
struct TMdbTableDeleter
{
    void operator()(MdbTableDef* table) const { mdb_free_tabledef(table); }
};

class TMdbDatabase : public IJetDatabase
{
public:
    TMdbDatabase(QString fileName, MdbHandle* mdb)
        : FFileName(std::move(fileName))
        , FMdb(mdb)
    { }
    QString FileName() const override { return FFileName; }
    TJetTable Table(const QString& name) const override;

private:
    [[noreturn]] void RaiseNoTable(const QString& name) const
    {
        throw Exception(QStringLiteral("Table \"") + name + QStringLiteral("\" not found in \"") + FFileName
            + QStringLiteral("\""));
    }

    QString FFileName;
    // Closes the handle with the object. A const unique_ptr still gives a mutable pointer, which
    // lets the const Table call libmdb.
    std::unique_ptr<MdbHandle, TMdbHandleDeleter> FMdb;
};

TJetTable TMdbDatabase::Table(const QString& name) const
{
    // A local copy, because libmdb takes the name as a mutable char pointer.
    QByteArray tableName = name.toUtf8();
    std::unique_ptr<MdbTableDef, TMdbTableDeleter> table(
        mdb_read_table_by_name(FMdb.get(), tableName.data(), MDB_TABLE));
    if (!table)
        RaiseNoTable(name);
    // Fills table->columns, which the binding loop below indexes.
    mdb_read_columns(table.get());
    mdb_rewind_table(table.get());

    const int columnCount = int(table->num_cols);
    QStringList names;
    // libmdb writes each fetched cell into these buffers and lengths, so neither vector may be
    // resized once the columns are bound.
    std::vector<QByteArray> buffers(columnCount, QByteArray(MDB_BIND_SIZE, '\0'));
    std::vector<int> lengths(columnCount, 0);
    for (int i = 0; i < columnCount; ++i) {
        auto* column = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
        names << QString::fromUtf8(column->name);
        // libmdb counts bound columns from 1. The buffers start as copies sharing one array; the
        // non-const data() detaches this one, so each column writes to memory of its own.
        mdb_bind_column(table.get(), i + 1, buffers[i].data(), &lengths[i]);
    }
    TJetTable result(name, names);
    while (mdb_fetch_row(table.get())) {
        std::vector<TJetValue> row;
        row.reserve(columnCount);
        for (int i = 0; i < columnCount; ++i) {
            auto* column = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
            if (column->col_type == MDB_OLE) {
                size_t size = 0;
                // For an OLE column the bound length only tells whether there is something to
                // read; the content comes from this call in newly allocated memory.
                void* bytes = lengths[i] > 0 ? mdb_ole_read_full(FMdb.get(), column, &size) : nullptr;
                if (bytes) {
                    row.emplace_back(QByteArray(static_cast<const char*>(bytes), qsizetype(size)));
                    // The QByteArray made above holds its own copy, so the block from libmdb is
                    // released here.
                    g_free(bytes);
                } else {
                    // An empty value keeps the cells that follow under their own column names.
                    row.emplace_back();
                }
                continue;
            }
            // The length bounds the text, so the rest of a longer cell from an earlier row is not
            // picked up.
            row.push_back(
                JetValueFromMdbText(column->col_type, QByteArray(buffers[i].constData(), lengths[i])));
        }
        result.AddRow(std::move(row));
    }
    return result;
}

} // namespace

TJetValue JetValueFromMdbText(int mdbType, const QByteArray& text)
{
    // Empty text means no value for every type, so the parsers below, which would raise on it, are
    // not reached.
    if (text.isEmpty())
        return {};
    const QString value = QString::fromUtf8(text);
    switch (mdbType) {
    case MDB_BOOL:
        return BooleanFromMdbText(value);
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
    case MDB_COMPLEX:
        return IntegerFromMdbText(value);
    case MDB_MONEY:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_NUMERIC:
        return RealFromMdbText(value);
    case MDB_DATETIME:
        return DateTimeFromMdbText(value);
    case MDB_BINARY:
    case MDB_OLE:
        // The bytes go back as they came, since decoding them as UTF-8 could change them.
        return text;
    default:
        return value;
    }
}

std::unique_ptr<IJetDatabase> OpenJetDatabase(const QString& fileName)
{
    const QByteArray path = QFile::encodeName(fileName);
    MdbHandle* mdb = QFile::exists(fileName) ? mdb_open(path.constData(), MDB_NOFLAGS) : nullptr;
    // From here the database object owns mdb, so the throw below also closes the handle when the
    // catalogue does not read.
    auto database = mdb ? std::make_unique<TMdbDatabase>(fileName, mdb) : nullptr;
    // A file whose header passes is a database only when its catalogue reads.
    if (!database || !mdb_read_catalog(mdb, MDB_TABLE))
        throw Exception(QStringLiteral("Unable to open \"") + fileName + QStringLiteral("\" as a database"));
    // Must produce the form that DateTimeFromMdbText matches, such as "2024-03-05 14:30:00";
    // another format would make each date column raise.
    mdb_set_date_fmt(mdb, "%Y-%m-%d %H:%M:%S");
    return database;
}
