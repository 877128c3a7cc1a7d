#pragma once

#include <QString>
#include <QTemporaryDir>

// The EPR's two databases ("peakflow" and "demographics") on a PostgreSQL
// cluster of the tests' own: made by initdb in a temporary folder with
// password logins, reached through a Unix socket only, loaded from
// tests/data/epr/postgresql-schema.sql and postgresql-fixture.sql, and
// stopped and removed with the object. Under root the server runs as the
// system user "postgres". A watchdog process stops the server and removes the
// folder should the test program die without its destructor.
class TEprTestDatabases
{
public:
    // Raises std::runtime_error naming the missing package or the failing step.
    TEprTestDatabases();
    ~TEprTestDatabases();
    TEprTestDatabases(const TEprTestDatabases&) = delete;
    TEprTestDatabases& operator=(const TEprTestDatabases&) = delete;

    // The cluster of the test program, started on first use and stopped when
    // the application ends; none, with a test failure saying why, when it
    // cannot be started.
    static TEprTestDatabases* Shared();

    // The ODBC connection string of a database, without a login.
    QString ConnectionString(const QString& database) const;
    // The name of a user data source of the database (no login in it),
    // written into the cluster's folder in place of the one an earlier call
    // wrote and made known to the driver manager through ODBCINI for the rest
    // of the test program; raises std::runtime_error when it cannot be written.
    QString DataSourceName(const QString& database) const;
    // The cluster's login and its password (which holds "}" and ";").
    static QString LoginName();
    static QString Password();

    // Runs SQL through psql on the database and answers its unaligned output
    // ("|" between fields, a line per row); raises std::runtime_error on failure.
    QString Psql(const QString& database, const QString& sql) const;
    // Whether the server still runs.
    bool Running() const;

private:
    void RunAsServerUser(const QString& program, const QStringList& arguments) const;
    void StartWatchdog();
    void Stop();

    QTemporaryDir FFolder;
    QString FBin;
    bool FStarted = false;
    int FWatchdogPipe = -1;
    int FWatchdog = -1;
};
