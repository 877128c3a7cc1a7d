#pragma once

#include <QString>
#include <QThread>

#include <atomic>
#include <functional>

// Base of the program's worker threads. A descendant overrides Execute (and
// TidyUp where it holds anything), runs every step that touches a window, a
// record or the options through Synchronize, and shows its messages with
// ShowMessageInMainThread.
//
// Terminate asks the worker to stop: Terminated() turns true and the worker
// returns from Execute at its next check. Abandon (the wait bar's "Cancel
// Now") does the same and also gives the worker up: from then on every
// synchronised step is skipped, so nothing it still produces reaches the
// user; TidyUp runs on the worker once Execute has returned; and the thread
// object deletes itself when it finishes. A thread is never killed.
class TVaskThread : public QThread
{
    Q_OBJECT
public:
    explicit TVaskThread(QObject* parent = nullptr);

    // The worker's job; run on the worker by start(), or called directly on
    // the main thread by a caller that runs the job there.
    virtual void Execute() = 0;
    // Releases whatever Execute would have released, for a worker given up
    // while it ran.
    virtual void TidyUp() { }

    // Shows the message in the application's message box on the main thread
    // and returns once the user has closed it (at once on the main thread).
    void ShowMessageInMainThread(const QString& text);
    QString MessageToShow;

    // Runs the step on the main thread and waits for it; runs it directly when
    // already there. A step of a worker that was given up or asked to stop is
    // skipped; answers whether the step ran.
    bool Synchronize(const std::function<void()>& step);

    void Terminate() { requestInterruption(); }
    bool Terminated() const { return isInterruptionRequested(); }
    // Asks the worker to stop and gives it up (main thread only).
    void Abandon();
    bool Abandoned() const { return FAbandoned; }

    // The thread object deletes itself once the thread has finished.
    bool FreeOnTerminate() const { return FFreeOnTerminate; }
    void SetFreeOnTerminate(bool value) { FFreeOnTerminate = value; }

protected:
    void run() override;
    // Shows MessageToShow; runs on the main thread.
    virtual void DoShowMessage();

private:
    void Finished();

    std::atomic<bool> FAbandoned = false;
    bool FFreeOnTerminate = false;
    bool FDeleting = false;
};
