#pragma once

#include "foundation/core/Finally.h"

// Keeps an update bracket open for its own lifetime: BeginUpdates now,
// EndUpdates when it goes out of scope (also on an exception). Works with
// anything that has the pair: a notifier, a list, a record, a controller.
template <class TNotifying> class TUpdateBracket
{
public:
    explicit TUpdateBracket(TNotifying& notifying)
        : FEnd((notifying.BeginUpdates(), EndOf{notifying}))
    { }

private:
    struct EndOf
    {
        TNotifying& notifying;
        void operator()() const { notifying.EndUpdates(); }
    };
    TFinally<EndOf> FEnd;
};
