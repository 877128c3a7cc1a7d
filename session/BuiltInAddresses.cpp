/*
 * Supplies fixed default texts: the record server's address and two ODBC connection strings that
 * differ only in the catalog they name.
 */
#include "session/BuiltInAddresses.h"

QString BuiltInWebServiceURL()
{
    return QStringLiteral("https://www.tarvo.example/cgi-bin/tarvoserver.exe/BIN");
}

QString BuiltInEPRConnectionString()
{
    return QStringLiteral("DRIVER={FreeTDS};SERVER=EPRSERVER;PORT=1433;DATABASE=peakflow");
}

QString BuiltInDemographicConnectionString()
{
    return QStringLiteral("DRIVER={FreeTDS};SERVER=EPRSERVER;PORT=1433;DATABASE=Demographics");
}
