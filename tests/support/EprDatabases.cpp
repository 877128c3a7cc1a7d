/*
 * Sets up a throwaway PostgreSQL server in a temporary folder and gives tests ODBC access to it
 * over a Unix socket. The constructor looks for the programs and drivers, runs initdb and pg_ctl,
 * starts the watchdog and loads the SQL files; Shared keeps one such object for later tests. Stop
 * ends the server and then the watchdog, a shell process that takes over the cleaning up if this
 * process dies first. The helpers throw on trouble, which Shared and Stop turn into test failures.
 */
#include "tests/support/EprDatabases.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>

#include <algorithm>
#include <fcntl.h>
#include <memory>
#include <pwd.h>
#include <stdexcept>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// The server listens on no TCP address, so the number only becomes part of the socket's name
// inside the temporary folder and does not clash with another server on the machine.
constexpr int Port = 5432;
constexpr int ProgramTimeoutMs = 60000;

// PostgreSQL's initdb and pg_ctl refuse to run as root, so a root run hands the files to the user
// postgres and starts the programs as that user.
bool RunningAsRoot()
{
    return geteuid() == 0;
}

// The folder of initdb and pg_ctl (Debian keeps them off the PATH).
QString ServerBinFolder()
{
    const QDir versions(QStringLiteral("/usr/lib/postgresql"));
    QStringList entries = versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // Newest version first, compared as numbers: by name "9" would come after "16" and win a
    // descending sort.
    std::sort(entries.begin(), entries.end(),
        [](const QString& a, const QString& b) { return a.toInt() > b.toInt(); });
    for (const QString& version : entries) {
        const QString bin = versions.filePath(version + QStringLiteral("/bin"));
        if (QFile::exists(bin + QStringLiteral("/initdb")) && QFile::exists(bin + QStringLiteral("/pg_ctl")))
            return bin;
    }
    return QString();
}

bool OdbcDriverRegistered(const QString& driver)
{
    QFile file(QStringLiteral("/etc/odbcinst.ini"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return QString::fromUtf8(file.readAll()).contains(QLatin1Char('[') + driver + QLatin1Char(']'));
}

std::runtime_error Missing(const char* what, const char* package)
{
    return std::runtime_error(
        std::string(what) + " is missing; script/bootstrap installs it with the package " + package);
}

// Returns the standard output, or throws with the standard error when the program does not start,
// runs out of time, crashes or exits with another code than 0. An empty environment means that the
// child inherits this process's own.
QString Run(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment = {})
{
    QProcess process;
    if (!environment.isEmpty())
        process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(ProgramTimeoutMs) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        const QString error = QString::fromUtf8(process.readAllStandardError());
        // A program that ran out of time is still alive, and has to be gone before the QProcess is
        // destroyed.
        process.kill();
        process.waitForFinished();
        throw std::runtime_error(
            (program + QLatin1Char(' ') + arguments.value(0) + QStringLiteral(" failed: ") + error)
                .toStdString());
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

void GiveToServerUser(const QString& path)
{
    const passwd* user = getpwnam("postgres");
    if (!user)
        throw Missing("The system user \"postgres\"", "postgresql");
    if (chown(QFile::encodeName(path).constData(), user->pw_uid, user->pw_gid) != 0)
        throw std::runtime_error("cannot hand " + path.toStdString() + " to the user postgres");
}

std::unique_ptr<TEprTestDatabases>& SharedCluster()
{
    static std::unique_ptr<TEprTestDatabases> cluster;
    return cluster;
}

// Runs as a post routine while the QCoreApplication is being destroyed, so the server is not left
// for static destruction at program exit.
void StopSharedCluster()
{
    SharedCluster().reset();
}

} // namespace

TEprTestDatabases::TEprTestDatabases()
{
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")))
        throw Missing("The ODBC driver of Qt SQL", "libqt6sql6-odbc");
    if (!OdbcDriverRegistered(QStringLiteral("PostgreSQL Unicode")))
        throw Missing("The ODBC driver \"PostgreSQL Unicode\"", "odbc-postgresql");
    FBin = ServerBinFolder();
    if (FBin.isEmpty())
        throw Missing("PostgreSQL's initdb and pg_ctl", "postgresql");
    if (!QFile::exists(FBin + QStringLiteral("/psql")) && !QFile::exists(QStringLiteral("/usr/bin/psql")))
        throw Missing("psql", "postgresql-client");
    if (!FFolder.isValid())
        throw std::runtime_error("cannot make a temporary folder");

    const QString root = FFolder.path();
    QDir(root).mkpath(QStringLiteral("sock"));
    QFile passwordFile(root + QStringLiteral("/password"));
    if (!passwordFile.open(QIODevice::WriteOnly) || passwordFile.write(Password().toUtf8() + '\n') < 0)
        throw std::runtime_error("cannot write the password file");
    passwordFile.close();
    // The temporary folder is open to its owner only, so the server user needs the folder itself
    // as well as the socket folder and the password file. The data folder is not in the list
    // because initdb creates it as that user.
    if (RunningAsRoot()) {
        for (const QString& path : {root, root + QStringLiteral("/sock"), root + QStringLiteral("/password")})
            GiveToServerUser(path);
    }

    RunAsServerUser(FBin + QStringLiteral("/initdb"),
        {QStringLiteral("--pgdata=") + root + QStringLiteral("/data"), QStringLiteral("--auth=scram-sha-256"),
            QStringLiteral("--pwfile=") + root + QStringLiteral("/password"),
            QStringLiteral("--username=") + LoginName(), QStringLiteral("--encoding=UTF8"),
            QStringLiteral("--locale=C.UTF-8"), QStringLiteral("--no-sync")});
    // With -w the call returns once the server is ready, so psql can connect right after it. Its
    // limit of 30 seconds stays below the 60 that Run allows. Turning fsync off gives up
    // durability, which throwaway data does not need.
    RunAsServerUser(FBin + QStringLiteral("/pg_ctl"),
        {QStringLiteral("start"), QStringLiteral("--pgdata=") + root + QStringLiteral("/data"),
            QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("30"),
            QStringLiteral("--log=") + root + QStringLiteral("/server.log"), QStringLiteral("-o"),
            QStringLiteral("-k %1/sock -c listen_addresses='' -p %2 -c fsync=off").arg(root).arg(Port)});
    FStarted = true;
    StartWatchdog();

    const QString data = QStringLiteral(TARVO_TEST_DATA_DIR) + QStringLiteral("/epr/");
    // The schema has to come before the rows that fill it. As \i is a command of psql, the client
    // reads the files, under this process's user and not the server's.
    for (const char* file : {"postgresql-schema.sql", "postgresql-fixture.sql"}) {
        Psql(QStringLiteral("postgres"), QStringLiteral("\\i ") + data + QString::fromLatin1(file));
    }
}

TEprTestDatabases::~TEprTestDatabases()
{
    Stop();
}

// Null after a failure, which is also reported to the calling test. The holder then stays empty,
// so the next call tries the whole setup again.
TEprTestDatabases* TEprTestDatabases::Shared()
{
    std::unique_ptr<TEprTestDatabases>& cluster = SharedCluster();
    if (!cluster) {
        try {
            cluster = std::make_unique<TEprTestDatabases>();
            qAddPostRoutine(StopSharedCluster);
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
            return nullptr;
        }
    }
    return cluster.get();
}

// A server name that begins with a slash is a socket folder to PostgreSQL's client library. The
// string holds no login, so the caller has to supply LoginName and Password.
QString TEprTestDatabases::ConnectionString(const QString& database) const
{
    return QStringLiteral("DRIVER={PostgreSQL Unicode};SERVER=%1/sock;PORT=%2;DATABASE=%3;CommLog=0;Debug=0")
        .arg(FFolder.path())
        .arg(Port)
        .arg(database);
}

QString TEprTestDatabases::DataSourceName(const QString& database) const
{
    const QString name = QStringLiteral("tarvo-test-") + database;
    const QString ini = FFolder.path() + QStringLiteral("/odbc.ini");
    QFile file(ini);
    const QByteArray section = QStringLiteral("[%1]\nDriver=PostgreSQL Unicode\nServername=%2/sock\nPort=%3\n"
                                              "Database=%4\n")
                                   .arg(name, FFolder.path())
                                   .arg(Port)
                                   .arg(database)
                                   .toUtf8();
    // Each call replaces the file, so it defines just the data source of the latest call.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(section) != section.size())
        throw std::runtime_error("The data source file " + ini.toStdString() + " cannot be written");
    file.close();
    qputenv("ODBCINI", QFile::encodeName(ini));
    return name;
}

QString TEprTestDatabases::LoginName()
{
    return QStringLiteral("tarvo");
}

// The brace, semicolon and space have a meaning in ODBC connection strings, so whoever puts the
// password into one must quote it.
QString TEprTestDatabases::Password()
{
    return QStringLiteral("pf}x;Q7 z");
}

QString TEprTestDatabases::Psql(const QString& database, const QString& sql) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PGPASSWORD"), Password());
    const QString psql = QFile::exists(FBin + QStringLiteral("/psql")) ? FBin + QStringLiteral("/psql")
                                                                       : QStringLiteral("/usr/bin/psql");
    // Unaligned rows without headers, trimmed at the end, leave the bare value: a count of 3 comes
    // back as "3". ON_ERROR_STOP makes an error in an SQL file end psql with a failure, which Run
    // throws.
    return Run(psql,
        {QStringLiteral("--no-psqlrc"), QStringLiteral("--quiet"), QStringLiteral("--no-align"),
            QStringLiteral("--tuples-only"), QStringLiteral("--set=ON_ERROR_STOP=1"),
            QStringLiteral("--host=") + FFolder.path() + QStringLiteral("/sock"),
            QStringLiteral("--port=") + QString::number(Port), QStringLiteral("--username=") + LoginName(),
            QStringLiteral("--dbname=") + database, QStringLiteral("--command=") + sql},
        environment)
        .trimmed();
}

bool TEprTestDatabases::Running() const
{
    return FStarted && QFile::exists(FFolder.path() + QStringLiteral("/data/postmaster.pid"));
}

void TEprTestDatabases::RunAsServerUser(const QString& program, const QStringList& arguments) const
{
    // The "--" ends runuser's own options, so that those of the program reach it untouched.
    if (RunningAsRoot())
        Run(QStringLiteral("runuser"),
            QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), program}
                + arguments);
    else
        Run(program, arguments);
}

void TEprTestDatabases::StartWatchdog()
{
    // The watchdog reads its standard input, the read end of a pipe whose
    // write end only this process holds: when this process ends in any way,
    // the read ends, and the watchdog stops the server and removes the folder.
    int fds[2];
    // Close-on-exec keeps the write end out of the programs started later, and out of the watchdog
    // itself. A copy left open there would hold back the end of input that the watchdog waits for.
    if (pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make the watchdog's pipe");
    QStringList stop;
    if (RunningAsRoot())
        stop << QStringLiteral("runuser") << QStringLiteral("-u") << QStringLiteral("postgres")
             << QStringLiteral("--");
    stop << FBin + QStringLiteral("/pg_ctl") << QStringLiteral("stop") << QStringLiteral("-m")
         << QStringLiteral("immediate")
         << QStringLiteral("--pgdata=") + FFolder.path() + QStringLiteral("/data");
    // The shell takes the argument after the script as $0, here the folder, and the rest as $@,
    // here the stop command.
    std::vector<QByteArray> arguments{QByteArrayLiteral("/bin/sh"), QByteArrayLiteral("-c"),
        QByteArrayLiteral("cat >/dev/null; \"$@\"; rm -rf \"$0\""), QFile::encodeName(FFolder.path())};
    for (const QString& argument : stop)
        arguments.push_back(argument.toUtf8());
    // These pointers lead into the buffers of arguments, which must not change until the exec.
    // They are built before the fork because allocating memory is not allowed after it.
    std::vector<char*> argv;
    for (QByteArray& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const int nullDevice = open("/dev/null", O_RDWR | O_CLOEXEC);

    const pid_t child = fork();
    if (child == 0) {
        // Only async-signal-safe calls between fork and exec.
        dup2(fds[0], 0);
        dup2(nullDevice, 1);
        dup2(nullDevice, 2);
        // In a session of its own the watchdog does not get the terminal's Ctrl+C, which would
        // otherwise end it together with the tests.
        setsid();
        execv("/bin/sh", argv.data());
        // Reached only when the exec failed; _exit skips the exit handlers copied from the parent.
        _exit(127);
    }
    close(fds[0]);
    close(nullDevice);
    if (child < 0) {
        close(fds[1]);
        throw std::runtime_error("cannot start the watchdog");
    }
    FWatchdogPipe = fds[1];
    FWatchdog = child;
}

// Can run twice, as each step resets its field. Errors become test failures because the destructor
// calls this and must not throw.
void TEprTestDatabases::Stop()
{
    if (FStarted) {
        try {
            RunAsServerUser(FBin + QStringLiteral("/pg_ctl"),
                {QStringLiteral("stop"),
                    QStringLiteral("--pgdata=") + FFolder.path() + QStringLiteral("/data"),
                    QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("-w")});
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
        FStarted = false;
    }
    if (FWatchdogPipe >= 0) {
        // Closing the pipe lets the watchdog go on to its own stop command and remove the folder.
        // It must come before waitpid, which would otherwise wait forever.
        close(FWatchdogPipe);
        FWatchdogPipe = -1;
    }
    if (FWatchdog > 0) {
        waitpid(FWatchdog, nullptr, 0);
        FWatchdog = -1;
    }
}
