#include "session/BuiltInAddresses.h"

#include "foundation/core/SpecialFolders.h"

namespace {

QString SQLiteConnectionString(const QString& fileName)
{
    return QStringLiteral("DRIVER={SQLite3};Database=") + GetAppDataFolder() + QStringLiteral("/Tarvo/")
        + fileName;
}

} // namespace

QString BuiltInWebServiceURL()
{
    return QStringLiteral("https://www.tarvo.example/cgi-bin/tarvoserver.exe/BIN");
}

QString BuiltInEPRConnectionString()
{
    return SQLiteConnectionString(QStringLiteral("peakflow.db"));
}

QString BuiltInDemographicConnectionString()
{
    return SQLiteConnectionString(QStringLiteral("demographics.db"));
}
