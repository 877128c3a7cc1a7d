#pragma once

#include "record/SpirometryRecord.h"

#include <QString>
#include <QStringList>

#include <functional>

// A record client that writes down every call as "<name>:<change>" into a
// log it may share with other spies, so the order of calls across clients shows.
class TRecordClientSpy : public TIKnowsObject, public ISerialSpirometryRecordClient
{
public:
    TRecordClientSpy(const QString& name, QStringList& log)
        : FName(name)
        , FLog(log)
    { }

    void RecordChanged(TSpirometryRecordContainer& record, TRecordChangeType changeType) override
    {
        static const char* const names[] = {"demographic", "timeline", "comment", "batch", "closing"};
        FLog.append(FName + QLatin1Char(':') + QLatin1StringView(names[changeType]));
        if (OnChange)
            OnChange(record, changeType);
    }

    // Run after the call is logged.
    std::function<void(TSpirometryRecordContainer&, TRecordChangeType)> OnChange;

private:
    QString FName;
    QStringList& FLog;
};
