#pragma once

#include <exception>
#include <utility>

// Runs a closing step when it goes out of scope, the way a finally block does.
// When the scope is left by an exception and the closing step raises as well,
// the closing step's exception is dropped so that the first one carries on.
template <class Close> class TFinally
{
public:
    explicit TFinally(Close close)
        : FClose(std::move(close))
    { }
    TFinally(const TFinally&) = delete;
    TFinally& operator=(const TFinally&) = delete;
    ~TFinally() noexcept(false)
    {
        if (std::uncaught_exceptions() == FUncaught) {
            FClose();
            return;
        }
        try {
            FClose();
        } catch (...) { }
    }

private:
    Close FClose;
    int FUncaught = std::uncaught_exceptions();
};
