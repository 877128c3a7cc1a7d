/*
 * Keeps one handler for the whole program in a function-local static, made on first use; while it
 * is empty, captions are dropped.
 */
#include "server/CallFailureHint.h"

#include <utility>

namespace {

TCallFailureHintHandler& Handler()
{
    static TCallFailureHintHandler handler;
    return handler;
}

} // namespace

void ShowCallFailureHint(const QString& caption)
{
    if (Handler())
        Handler()(caption);
}

TCallFailureHintHandler SetCallFailureHintHandler(TCallFailureHintHandler handler)
{
    return std::exchange(Handler(), std::move(handler));
}
