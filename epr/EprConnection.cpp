/*
 * Opens ODBC databases through Qt and turns failures into EDatabaseError. Connect rewrites the
 * stored connection string into the database name the Qt driver expects, adds the login as quoted
 * values and clears all three again after the attempt. Each connection object owns one named entry
 * in Qt's registry and looks it up by name whenever needed. The query helpers throw the same error
 * type, and the transaction class rolls back on destruction unless Commit succeeded.
 */
#include "epr/EprConnection.h"

#include "epr/EprExceptions.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

bool NeedsBraces(const QString& value)
{
    // Blanks at either end need braces too, because they would otherwise be trimmed away as
    // padding.
    return value.contains(QLatin1Char(';')) || value.contains(QLatin1Char('{'))
        || value.contains(QLatin1Char('}'))
        || (!value.isEmpty() && (value.front().isSpace() || value.back().isSpace()));
}

// Whether the value of the item begun so far is still empty, so that a "{"
// opens a braced value.
bool AtValueStart(const QString& item)
{
    const qsizetype equals = item.indexOf(QLatin1Char('='));
    return equals >= 0 && item.mid(equals + 1).trimmed().isEmpty();
}

// The items of a connection string, split at the separators outside braced
// values, each as "KEY=value" with the blanks around key and value dropped;
// empty items are left out.
QStringList ConnectionStringItems(const QString& connectionString)
{
    QStringList items;
    QString item;
    const auto endItem = [&] {
        // Only the first equals sign separates key and value; later ones stay in the value.
        const qsizetype equals = item.indexOf(QLatin1Char('='));
        const QString tidy = equals < 0
            ? item.trimmed()
            : item.left(equals).trimmed() + QLatin1Char('=') + item.mid(equals + 1).trimmed();
        if (!tidy.isEmpty())
            items << tidy;
        item.clear();
    };
    bool braced = false;
    for (qsizetype i = 0; i < connectionString.size(); ++i) {
        const QChar c = connectionString[i];
        if (braced) {
            item += c;
            if (c == QLatin1Char('}')) {
                // A doubled closing brace stands for one inside the value, so both are copied and
                // the value goes on: PWD={a}};b} stays one item despite its semicolon.
                if (i + 1 < connectionString.size() && connectionString[i + 1] == QLatin1Char('}'))
                    item += connectionString[++i];
                else
                    braced = false;
            }
        } else if (c == QLatin1Char(';')) {
            endItem();
        } else {
            // A brace later in a value is an ordinary character, so A=x{;B=y still splits at the
            // semicolon.
            braced = c == QLatin1Char('{') && AtValueStart(item);
            item += c;
        }
    }
    endItem();
    return items;
}

} // namespace

QString ConnectionStringValue(const QString& value, bool alwaysBraced)
{
    if (!alwaysBraced && !NeedsBraces(value))
        return value;
    // Doubling keeps an inner closing brace from ending the value: a}b becomes {a}}b}.
    QString braced = value;
    braced.replace(QStringLiteral("}"), QStringLiteral("}}"));
    return QLatin1Char('{') + braced + QLatin1Char('}');
}

QString OdbcDatabaseName(const QString& connectionString)
{
    QStringList items = ConnectionStringItems(connectionString);
    const QString string = items.join(QLatin1Char(';'));
    // The Qt driver makes the same tests on the name: it puts FILEDSN= before one containing .dsn,
    // takes one with DRIVER= or SERVER= as it is, and puts DSN= before the rest.
    const bool fileDsn = string.contains(QLatin1String(".dsn"), Qt::CaseInsensitive);
    if (!fileDsn
        && (string.contains(QLatin1String("DRIVER="), Qt::CaseInsensitive)
            || string.contains(QLatin1String("SERVER="), Qt::CaseInsensitive)))
        return string;
    const QString key = fileDsn ? QStringLiteral("FILEDSN=") : QStringLiteral("DSN=");
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items[i].startsWith(key, Qt::CaseInsensitive)) {
            // The key is dropped because the driver adds it, and the value moves to the front to
            // follow it: UID=x;DSN=Sales becomes Sales;UID=x.
            const QString value = items.takeAt(i).mid(key.size());
            items.prepend(value);
            return items.join(QLatin1Char(';'));
        }
    return string;
}

QString DatabaseErrorText(const QSqlError& error)
{
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    return text;
}

void RaiseQueryError(const QSqlQuery& query)
{
    throw EDatabaseError(DatabaseErrorText(query.lastError()));
}

void PrepareQuery(QSqlQuery& query, const QString& statement)
{
    if (!query.prepare(statement))
        RaiseQueryError(query);
}

void ExecQuery(QSqlQuery& query)
{
    if (!query.exec())
        RaiseQueryError(query);
}

TEprConnection::TEprConnection(const QString& nameStem)
{
    // The counter keeps names distinct; adding a connection under an existing name would replace
    // the earlier one.
    static int counter = 0;
    FName = QStringLiteral("tarvo-%1-%2").arg(nameStem).arg(++counter);
    QSqlDatabase::addDatabase(QStringLiteral("QODBC"), FName);
}

TEprConnection::~TEprConnection()
{
    // Close's local handle is gone when it returns; Qt wants no handle or query in use when a
    // connection is removed.
    Close();
    QSqlDatabase::removeDatabase(FName);
}

void TEprConnection::SetConnectionString(const QString& connectionString)
{
    Close();
    FConnectionString = connectionString;
}

void TEprConnection::Connect(const QString& loginName, const QString& password)
{
    QSqlDatabase database = Database();
    database.close();
    if (!database.isValid())
        throw EDatabaseError(QStringLiteral("The ODBC database driver of Qt is not installed."));
    database.setDatabaseName(OdbcDatabaseName(FConnectionString));
    // The driver pastes both into the connection string, hence the quoting. Without a login name
    // the password is dropped as well.
    database.setUserName(loginName.isEmpty() ? QString() : ConnectionStringValue(loginName));
    database.setPassword(loginName.isEmpty() ? QString() : ConnectionStringValue(password, true));
    const bool opened = database.open();
    // Neither the string nor the login is kept once the connection is made.
    database.setDatabaseName(QString());
    database.setUserName(QString());
    database.setPassword(QString());
    // Checked only after the clearing, so a failed attempt leaves no login behind either.
    if (!opened)
        throw EDatabaseError(DatabaseErrorText(database.lastError()));
}

void TEprConnection::Close()
{
    QSqlDatabase database = Database();
    if (database.isOpen())
        database.close();
}

bool TEprConnection::Connected() const
{
    return Database().isOpen();
}

QSqlDatabase TEprConnection::Database() const
{
    // False keeps the lookup from opening a closed connection, which Qt does by default.
    return QSqlDatabase::database(FName, false);
}

TEprTransaction::TEprTransaction(const QSqlDatabase& database)
    : FDatabase(database)
{
    // Throwing here means the destructor never runs, so nothing is rolled back that was not begun.
    if (!FDatabase.transaction())
        throw EDatabaseError(DatabaseErrorText(FDatabase.lastError()));
}

TEprTransaction::~TEprTransaction()
{
    if (FOpen)
        FDatabase.rollback();
}

void TEprTransaction::Commit()
{
    // A failed commit throws before FOpen is cleared, so the destructor still rolls back.
    if (!FDatabase.commit())
        throw EDatabaseError(DatabaseErrorText(FDatabase.lastError()));
    FOpen = false;
}
