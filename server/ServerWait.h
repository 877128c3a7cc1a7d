#pragma once

#include "foundation/core/ScopedHook.h"

#include <functional>
#include <memory>

class QWidget;
class TServerAsyncProxy;

// Called once the exchange of a proxy has ended: with the proxy when its
// answer is in, with none when it ended without a reply.
using TAsyncCallback = std::function<void(TServerAsyncProxy* proxy)>;

// How the call engine waits for the server on the main thread. The windows put
// in the wait window; the default, without windows, waits in a local event
// loop that polls every 50 ms. Either way the exchange is polled until it is
// no longer busy; then the callback runs with the proxy when its answer is in,
// or with none when it ended without a reply and callbackonerror is set. An
// error escaping the callback is shown to the user (the default logs it), and
// an error in the wait itself calls the callback with none. The wait window
// centres over parentform, or over the window active at the time when none is given.
using TServerWaitHandler = std::function<void(bool callbackonerror,
    const std::shared_ptr<TServerAsyncProxy>& proxy, QWidget* parentform, const TAsyncCallback& callback)>;

void WaitForServerAnswer(bool callbackonerror, const std::shared_ptr<TServerAsyncProxy>& proxy,
    QWidget* parentform, const TAsyncCallback& callback);

// Replaces the wait (an empty one restores the default); answers the one replaced.
TServerWaitHandler SetServerWaitHandler(TServerWaitHandler handler);
using TScopedServerWaitHandler = TScopedHook<TServerWaitHandler, SetServerWaitHandler>;
