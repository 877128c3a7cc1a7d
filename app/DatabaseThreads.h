#pragma once

#include "foundation/ui/VaskThread.h"

#include <QString>

#include <memory>

class TSpirometryRecordContainer;
class TTarvoDatabase;

// Hands the record's file to the external record database
// (session/ExternalRecordDatabase.h) on a worker thread. An unsaved record is
// refused with a message. Otherwise the main window is disabled while the
// database works and enabled again however the thread ends; the file name is
// read and the record closed on the main thread; messages are shown through
// the main thread, which never waits for the worker.
class TDatabaseThread : public TVaskThread
{
    Q_OBJECT
public:
    // The record to hand over; not owned. Set before the thread starts.
    TSpirometryRecordContainer* Patient = nullptr;
    // The record's file name, read on the main thread.
    QString Filename;

    void Execute() override;

protected:
    // The call of the database; closes the record when the database took it.
    virtual void DoDatabaseCall(TTarvoDatabase& server);
    // Closes the record on the main thread.
    void ClosePatient();

    bool FPatientModified = false;
};

class TAddDatabaseThread : public TDatabaseThread
{
    Q_OBJECT
protected:
    void DoDatabaseCall(TTarvoDatabase& server) override;
};

class TUpdateDatabaseThread : public TDatabaseThread
{
    Q_OBJECT
protected:
    void DoDatabaseCall(TTarvoDatabase& server) override;
};

// Starts the thread for the record; it frees itself when it ends. Answers the
// started thread, which lives only until then.
TDatabaseThread* StartDatabaseThread(
    std::unique_ptr<TDatabaseThread> thread, TSpirometryRecordContainer& patient);
