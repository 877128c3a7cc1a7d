#include "epr/EprConnection.h"

#include "epr/EprExceptions.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

bool NeedsBraces(const QString& value)
{
    return value.contains(QLatin1Char(';')) || value.contains(QLatin1Char('{'))
        || value.contains(QLatin1Char('}'))
        || (!value.isEmpty() && (value.front().isSpace() || value.back().isSpace()));
}

QString Braced(QString value)
{
    value.replace(QStringLiteral("}"), QStringLiteral("}}"));
    return QLatin1Char('{') + value + QLatin1Char('}');
}

} // namespace

QString ConnectionStringWithLogin(
    const QString& connectionString, const QString& loginName, const QString& password)
{
    if (loginName.isEmpty())
        return connectionString;
    QString result = connectionString;
    if (!result.isEmpty() && !result.endsWith(QLatin1Char(';')))
        result += QLatin1Char(';');
    result += QStringLiteral("UID=") + (NeedsBraces(loginName) ? Braced(loginName) : loginName);
    result += QStringLiteral(";PWD=") + Braced(password);
    return result;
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
    static int counter = 0;
    FName = QStringLiteral("tarvo-%1-%2").arg(nameStem).arg(++counter);
    QSqlDatabase::addDatabase(QStringLiteral("QODBC"), FName);
}

TEprConnection::~TEprConnection()
{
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
    database.setDatabaseName(ConnectionStringWithLogin(FConnectionString, loginName, password));
    const bool opened = database.open();
    // The string with the password is not kept once the connection is made.
    database.setDatabaseName(QString());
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
    return QSqlDatabase::database(FName, false);
}

TEprTransaction::TEprTransaction(const QSqlDatabase& database)
    : FDatabase(database)
{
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
    if (!FDatabase.commit())
        throw EDatabaseError(DatabaseErrorText(FDatabase.lastError()));
    FOpen = false;
}
