/*
 * Keeps the current handler in a function-local static, created on first use, so it can be set
 * during static initialisation too.
 */
#include "foundation/ui/ShowModal.h"

#include <utility>

namespace {

TShowModalHandler& Handler()
{
    static TShowModalHandler handler;
    return handler;
}

} // namespace

const TShowModalHandler& ShowModalHandler()
{
    return Handler();
}

TShowModalHandler SetShowModalHandler(TShowModalHandler handler)
{
    return std::exchange(Handler(), std::move(handler));
}
