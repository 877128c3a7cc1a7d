/*
 * Times record saves for a load test of the record server. A record is first turned into a
 * document; a thread then sends that document and reports one line of text through the Reported
 * signal. The thread holds only the document, so the record may change while the call runs.
 */
#include "server/LoadTestThread.h"

#include "foundation/core/DateRoutines.h"
#include "foundation/core/DateTimeConversions.h"
#include "foundation/core/Exceptions.h"
#include "record/SpirometryRecord.h"
#include "server/AnonymisedDocuments.h"
#include "server/RecordRequests.h"
#include "server/ServiceTarvoSyncProxy.h"

#include <exception>
#include <utility>

QByteArray LoadTestDocument(TSpirometryRecordContainer& record)
{
    // The check comes before the building, so a refused record yields no document at all.
    if (!record.Locked().checkForPersonalDetails())
        throw Exception(TCallSaveSpirometryRecord::RefusalText());
    return AnonymisedRecordDocument(record);
}

TInternetDatabaseLoadTestThread::TInternetDatabaseLoadTestThread(
    QByteArray document, QString description, QString url, QUuid clientid, QObject* parent)
    : QThread(parent)
    , FDocument(std::move(document))
    , FDescription(std::move(description))
    , url(std::move(url))
    , clientid(clientid)
{ }

QString TInternetDatabaseLoadTestThread::FailureLine(const QString& description, const QString& message)
{
    return QStringLiteral("Unknown Error while saving ") + description + QStringLiteral(": ") + message;
}

void TInternetDatabaseLoadTestThread::run()
{
    QString msg;
    try {
        // Made inside run, so the proxy lives on the worker thread. The clock starts after it,
        // which keeps its construction out of the reported time.
        Tservicetarvo_Proxy proxy(url, clientid);
        ttarvosays messageforuser;
        int32_t recordid = 0;
        int32_t patientid = 0;
        const TDateTime started = Now();
        // The answer does not matter here: only how long the server took.
        proxy.saveserialspirometryrecord(FDocument, messageforuser, recordid, patientid);
        const TDateTime ended = Now();
        msg = QStringLiteral("Saved in ")
            + DurationToText(ended - started, false, false, false, false, true, true, true) + FDescription;
    } catch (const std::exception& error) {
        // An exception leaving run would end the whole program, so a failure becomes the reported
        // line instead.
        msg = FailureLine(FDescription, QString::fromUtf8(error.what()));
    }
    emit Reported(msg);
}
