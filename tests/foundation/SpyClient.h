#pragma once

#include "foundation/core/ListNotification.h"
#include "tests/support/QtPrinters.h"

#include <QString>
#include <QStringList>

// A list client that writes every notification it receives into a shared
// log as "<name>:<type>", so a test can check the exact sequence across
// several sources.
class TSpyClient
{
public:
    TSpyClient(QStringList& log, const QString& name)
        : FLog(log)
        , FName(name)
    { }

    TListNotificationFunction Function() { return TListNotificationFunction(this, &TSpyClient::Changed); }

    void Changed(TListNotificationType lnt)
    {
        static const char* const names[] = {
            "lntAdd", "lntEdit", "lntInsert", "lntDelete", "lntBatch", "lntFreeing"};
        FLog << FName + u':' + QLatin1String(names[lnt]);
    }

private:
    QStringList& FLog;
    QString FName;
};
