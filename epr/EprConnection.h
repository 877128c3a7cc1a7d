#pragma once

#include <QSqlDatabase>
#include <QString>

class QSqlError;
class QSqlQuery;

// A value of a connection string item as the driver manager reads it back:
// enclosed in braces with every "}" doubled when it holds ";", "{", "}" or
// blanks at either end, or always when alwaysBraced is set (a braced login
// name is taken literally by some drivers, so names go plain when they can;
// passwords are always braced).
QString ConnectionStringValue(const QString& value, bool alwaysBraced = false);

// The database name to give Qt's ODBC driver for a configured connection
// string, so that the driver manager receives that string. Qt hands on a
// string holding "DRIVER=" or "SERVER=" as it is and puts "DSN=" before any
// other ("FILEDSN=" before one holding ".dsn"): the item of that key of a
// string such as "DSN=epr;Database=peakflow" goes first without its key. A
// bare data source name stays as it is, and so does a string without the
// item; trailing separators are dropped, as the login items follow.
QString OdbcDatabaseName(const QString& connectionString);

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
    // Connects with the string and, when loginName is not empty, the login
    // items "UID" and "PWD" (the password is used for this connect only; the
    // login goes beside the string, so that no secret bears on how Qt reads
    // it); raises EDatabaseError with the driver's text.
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
