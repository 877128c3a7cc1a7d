/*
 * Looks up the effective user in the system's password database and joins it with the host name.
 */
#include "foundation/core/AccountName.h"

#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

#include <vector>

void GetAccountNameAndDomain(QString& name, QString& domain)
{
    name.clear();
    domain.clear();
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf answers -1 when there is no fixed limit; 16384 bytes serve then.
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r also returns 0 when no entry exists, leaving found null.
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_name)
        return;
    name = QString::fromLocal8Bit(found->pw_name);
    domain = QSysInfo::machineHostName();
}

QString GetCurrentAccountName()
{
    QString name;
    QString domain;
    GetAccountNameAndDomain(name, domain);
    return domain + "/" + name;
}
