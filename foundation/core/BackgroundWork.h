#pragma once

#include "foundation/core/ThreadSanitizer.h"

#include <QRunnable>
#include <QThreadPool>

#include <functional>
#include <future>
#include <memory>

// Work done on Qt's global pool of worker threads while the caller goes on.
// The pool's threads outlive one piece of work, so what a thread keeps warm
// (its fonts, its freed small blocks) serves the next. The result, or what
// the work raised, is taken once; work not taken is waited for when its
// holder goes, so the work may use what the holder's scope holds. Work only
// ever waits for work begun before it: the pool starts work in that order.
//
// The pool hands the work to its thread under a lock of its own, which the
// thread sanitizer cannot see: the hand-over is told to it, so that its
// build checks the pool as the program runs it.
template <class T> class TBackgroundWork
{
public:
    explicit TBackgroundWork(std::function<T()> work)
    {
        auto task = std::make_shared<std::packaged_task<T()>>(std::move(work));
        FResult = task->get_future();
        QThreadPool::globalInstance()->start(new TRun(std::move(task)));
    }
    ~TBackgroundWork()
    {
        if (FResult.valid())
            FResult.wait();
    }
    TBackgroundWork(const TBackgroundWork&) = delete;
    TBackgroundWork& operator=(const TBackgroundWork&) = delete;

    // Waits for the work; then answers its result or raises what it raised.
    T Take() { return FResult.get(); }
    void Wait() const { FResult.wait(); }

private:
    // The pool's handle on the work; the pool frees it after the run.
    class TRun : public QRunnable
    {
    public:
        explicit TRun(std::shared_ptr<std::packaged_task<T()>> task)
            : FTask(std::move(task))
        {
            TellHandOver(this);
        }
        void run() override
        {
            TellTakeOver(this);
            (*FTask)();
        }

    private:
        std::shared_ptr<std::packaged_task<T()>> FTask;
    };

    std::future<T> FResult;
};
