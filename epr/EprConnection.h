#pragma once

#include <QSqlDatabase>
#include <QString>

class QSqlError;
class QSqlQuery;

// The configured connection string with the login items appended: nothing
// when loginName is empty, otherwise ";UID=<name>;PWD=<password>". A value
// holding ";", "{", "}" or blanks at either end is enclosed in braces with
// every "}" doubled; the password always is (a braced login name is taken
// literally by some drivers, so names go plain when they can).
QString ConnectionStringWithLogin(
    const QString& connectionString, const QString& loginName, const QString& password);

// The driver's error text of a failure, never the connection string.
QString DatabaseErrorText(const QSqlError& error);

// Raises EDatabaseError with the query's error text.
[[noreturn]] void RaiseQueryError(const QSqlQuery& query);
// Prepares the statement on the query; raises EDatabaseError on failure.
void PrepareQuery(QSqlQuery& query, const QString& statement);
// Runs the prepared query with its bound values; raises EDatabaseError on failure.
void ExecQuery(QSqlQuery& query);

// One ODBC connection of its own name, removed with the object. Every query
// on it must be gone before it is.
class TEprConnection
{
public:
    // nameStem names the connection among the program's; each object adds a
    // number of its own.
    explicit TEprConnection(const QString& nameStem);
    ~TEprConnection();
    TEprConnection(const TEprConnection&) = delete;
    TEprConnection& operator=(const TEprConnection&) = delete;

    // Closes the connection and keeps the string for the next Connect.
    void SetConnectionString(const QString& connectionString);
    const QString& ConnectionString() const { return FConnectionString; }
    // Connects with the string and the login items (the password is used for
    // this connect only); raises EDatabaseError with the driver's text.
    void Connect(const QString& loginName, const QString& password);
    void Close();
    bool Connected() const;
    QSqlDatabase Database() const;

private:
    QString FName;
    QString FConnectionString;
};

// Begins a transaction on the connection and rolls it back when the scope
// ends without Commit.
class TEprTransaction
{
public:
    explicit TEprTransaction(const QSqlDatabase& database);
    ~TEprTransaction();
    TEprTransaction(const TEprTransaction&) = delete;
    TEprTransaction& operator=(const TEprTransaction&) = delete;

    void Commit();

private:
    QSqlDatabase FDatabase;
    bool FOpen = true;
};
