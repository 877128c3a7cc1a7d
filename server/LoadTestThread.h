#pragma once

#include <QByteArray>
#include <QString>
#include <QThread>
#include <QUuid>

class TSpirometryRecordContainer;

// The document the load test sends for a record, built on the main thread
// (records are not thread-safe): the anonymised document of a record save,
// with the workplace as its digest. Raises Exception with the save request's
// refusal text for a record whose comments, opinions or reading comments
// hold the patient's ID or a name, and the errors of the document's building.
QByteArray LoadTestDocument(TSpirometryRecordContainer& record);

// One worker of the server load test: saves one record's document to the
// record server with a blocking proxy of its own (own channel and binary
// message carrying the given client identity) and reports one line:
// "Saved in " + the call's duration in minutes, seconds and milliseconds,
// immediately followed by the description, whatever the server answered; or
// "Unknown Error while saving <description>: <message>" when the call raised.
// The line is emitted from the worker's thread, so receivers on another
// thread get it queued. Nothing of the record is touched by the worker.
class TInternetDatabaseLoadTestThread : public QThread
{
    Q_OBJECT
public:
    TInternetDatabaseLoadTestThread(
        QByteArray document, QString description, QString url, QUuid clientid, QObject* parent = nullptr);

    // "Unknown Error while saving <description>: <message>".
    static QString FailureLine(const QString& description, const QString& message);

signals:
    void Reported(const QString& msg);

protected:
    void run() override;

private:
    const QByteArray FDocument;
    const QString FDescription;
    const QString url;
    const QUuid clientid;
};
