/*
 * Runs a database call for one record on a worker thread, passing everything that touches the
 * window or closes the record to the main thread through Synchronize. Execute does the common work
 * around the virtual DoDatabaseCall, and the derived threads supply the add or update call. Errors
 * from that call end as messages in Execute.
 */
#include "app/DatabaseThreads.h"

#include "foundation/core/Exceptions.h"
#include "foundation/core/Finally.h"
#include "foundation/ui/ConnectGuarded.h"
#include "record/SpirometryRecord.h"
#include "session/ExternalRecordDatabase.h"
#include "session/FileController.h"
#include "session/ShellHooks.h"

#include <QCoreApplication>
#include <QWidget>

#include <exception>

namespace {

void EnableMainWindow(bool enabled)
{
    if (!ShellHooks().MainWindow)
        return;
    if (auto* window = qobject_cast<QWidget*>(ShellHooks().MainWindow()))
        window->setEnabled(enabled);
}

} // namespace

void TDatabaseThread::Execute()
{
    if (!Patient)
        return;
    FPatientModified = Patient->Locked().Modified();
    if (FPatientModified) {
        ShowMessageInMainThread(
            QStringLiteral("You must save this file before you can add it to the database."));
        return;
    }
    Synchronize([] { EnableMainWindow(false); });
    // Created right after the disabling, so that every later way out, the early return without a
    // database included, enables the window again.
    const TFinally enable([this] {
        // A worker asked to stop skips its steps; the window comes back all the same.
        if (!Synchronize([] { EnableMainWindow(true); }))
            SingleShotGuarded(0, QCoreApplication::instance(), [] { EnableMainWindow(true); });
    });
    Synchronize([this] { Filename = Patient->Locked().Filename(); });
    std::unique_ptr<TTarvoDatabase> server = CreateTarvoDatabase();
    if (!server) {
        ShowMessageInMainThread(QStringLiteral("Database is not registered, unable to update database"));
        return;
    }
    try {
        DoDatabaseCall(*server);
    } catch (const Exception& e) {
        ShowMessageInMainThread(QStringLiteral("Unexpected Error: ") + e.Message());
    } catch (const std::exception& e) {
        ShowMessageInMainThread(QStringLiteral("Unexpected Error: ") + QString::fromUtf8(e.what()));
    }
}

void TDatabaseThread::DoDatabaseCall(TTarvoDatabase&)
{ }

void TDatabaseThread::ClosePatient()
{
    // An error of the closing is told like one of the database call.
    QString error;
    // The exception is caught inside the main thread's step and carried back as text, then thrown
    // anew on the worker, where Execute catches it and shows the message.
    Synchronize([&] {
        try {
            FileController().CloseRecord(*Patient);
        } catch (const Exception& e) {
            error = e.Message();
        }
    });
    if (!error.isEmpty())
        throw Exception(error);
}

void TAddDatabaseThread::DoDatabaseCall(TTarvoDatabase& server)
{
    // A false answer leaves the record open.
    if (server.AddTarvoFile(Filename))
        ClosePatient();
}

void TUpdateDatabaseThread::DoDatabaseCall(TTarvoDatabase& server)
{
    if (server.UpdateTarvoFile(Filename))
        ClosePatient();
}

TDatabaseThread* StartDatabaseThread(
    std::unique_ptr<TDatabaseThread> thread, TSpirometryRecordContainer& patient)
{
    // Must be set before start, since Execute reads it first and ends at once when it is null.
    thread->Patient = &patient;
    thread->SetFreeOnTerminate(true);
    thread->start();
    // Ownership is given up here because the thread deletes itself; a unique_ptr still holding it
    // would delete it a second time.
    return thread.release();
}
