#pragma once

#include <QThreadPool>

#include <functional>
#include <future>
#include <memory>

#if defined(__SANITIZE_THREAD__)
#define TARVO_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define TARVO_THREAD_SANITIZER 1
#endif
#endif

// Work done on Qt's global pool of worker threads while the caller goes on.
// The pool's threads outlive one piece of work, so what a thread keeps warm
// (its fonts, its freed small blocks) serves the next. The result, or what
// the work raised, is taken once; work not taken is waited for when its
// holder goes, so the work may use what the holder's scope holds. Work only
// ever waits for work begun before it: the pool starts work in that order.
template <class T> class TBackgroundWork
{
public:
    explicit TBackgroundWork(std::function<T()> work)
    {
#ifdef TARVO_THREAD_SANITIZER
        // The thread sanitizer cannot see the pool's own locking (Qt is not
        // built for it): there the work gets a thread of its own.
        FResult = std::async(std::launch::async, std::move(work));
#else
        auto task = std::make_shared<std::packaged_task<T()>>(std::move(work));
        FResult = task->get_future();
        QThreadPool::globalInstance()->start([task] { (*task)(); });
#endif
    }
    ~TBackgroundWork()
    {
        if (FResult.valid())
            FResult.wait();
    }
    TBackgroundWork(const TBackgroundWork&) = delete;
    TBackgroundWork& operator=(const TBackgroundWork&) = delete;

    // Waits for the work; then answers its result or raises what it raised.
    T Take()
    {
        return FResult.get();
    }
    void Wait() const
    {
        FResult.wait();
    }

private:
    std::future<T> FResult;
};
