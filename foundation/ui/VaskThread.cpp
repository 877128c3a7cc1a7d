#include "foundation/ui/VaskThread.h"

#include "foundation/ui/ApplicationMessageBox.h"

#include <QCoreApplication>

TVaskThread::TVaskThread(QObject* parent)
    : QThread(parent)
{
    // Queued to the main thread, where the thread object lives.
    connect(this, &QThread::finished, this, &TVaskThread::Finished);
}

void TVaskThread::run()
{
    Execute();
    if (FAbandoned)
        TidyUp();
}

void TVaskThread::Finished()
{
    if ((FFreeOnTerminate || FAbandoned) && !FDeleting) {
        FDeleting = true;
        deleteLater();
    }
}

void TVaskThread::Abandon()
{
    FAbandoned = true;
    requestInterruption();
    // Nothing may delete the thread object while the worker still runs.
    setParent(nullptr);
    // A worker that is already done will send no further notice.
    if (isFinished())
        Finished();
}

bool TVaskThread::Synchronize(const std::function<void()>& step)
{
    const auto stopped = [this] { return FAbandoned || (isRunning() && Terminated()); };
    if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
        if (stopped())
            return false;
        step();
        return true;
    }
    if (stopped())
        return false;
    bool ran = false;
    // Checked again on the main thread, where the worker is given up.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [&] {
            if (stopped())
                return;
            step();
            ran = true;
        },
        Qt::BlockingQueuedConnection);
    return ran;
}

void TVaskThread::ShowMessageInMainThread(const QString& text)
{
    MessageToShow = text;
    Synchronize([this] { DoShowMessage(); });
}

void TVaskThread::DoShowMessage()
{
    ShowMessageBox(MessageToShow, MB_OK);
}
