/*
 * Waits for a server exchange to end and then runs the callback, through an installed handler or,
 * without one, a local event loop. Events keep being processed during that loop, so other code of
 * the thread can run before the wait returns.
 */
#include "server/ServerWait.h"

#include "foundation/core/Exceptions.h"
#include "server/AsyncProxy.h"

#include <QDebug>
#include <QEventLoop>
#include <QTimer>

#include <utility>

namespace {

constexpr int PollInterval = 50;

void WaitWithoutWindow(bool callbackonerror, const std::shared_ptr<TServerAsyncProxy>& proxy, QWidget*,
    const TAsyncCallback& callback)
{
    // A proxy that has already finished skips the loop and goes straight to the callback.
    if (proxy && proxy->Busy()) {
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (!proxy->Busy())
                loop.quit();
        });
        // An answer ends the wait at once rather than at the next poll.
        proxy->SetOnAnswerReceived(
            [&loop] { QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection); });
        // The quit is queued, so one posted before exec() is handled once the loop runs instead of
        // being lost.
        poll.start(PollInterval);
        loop.exec();
        // The callback refers to loop, which is destroyed at the end of this block.
        proxy->SetOnAnswerReceived(nullptr);
    }
    try {
        // Without an answer and with callbackonerror false, the callback is not called.
        if (proxy && proxy->AnswerReceived())
            callback(proxy.get());
        else if (callbackonerror)
            callback(nullptr);
    } catch (const std::exception& error) {
        qWarning().noquote() << "Error while processing the server's reply:" << error.what();
    }
}

TServerWaitHandler& Handler()
{
    static TServerWaitHandler handler;
    return handler;
}

} // namespace

void WaitForServerAnswer(bool callbackonerror, const std::shared_ptr<TServerAsyncProxy>& proxy,
    QWidget* parentform, const TAsyncCallback& callback)
{
    if (Handler())
        Handler()(callbackonerror, proxy, parentform, callback);
    else
        WaitWithoutWindow(callbackonerror, proxy, parentform, callback);
}

TServerWaitHandler SetServerWaitHandler(TServerWaitHandler handler)
{
    // Returns the previous handler so that the caller can put it back.
    return std::exchange(Handler(), std::move(handler));
}
