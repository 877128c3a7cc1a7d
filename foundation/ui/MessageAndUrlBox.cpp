/*
 * Routes the message box through one replaceable handler that starts as ShowMessageAndUrl.
 */
#include "foundation/ui/MessageAndUrlBox.h"

#include "foundation/ui/ShowMessageAndUrl.h"

#include <utility>

namespace {

MessageAndUrlBox& CurrentBox()
{
    static MessageAndUrlBox box = ShowMessageAndUrl;
    return box;
}

} // namespace

int ShowMessageAndUrlBox(const QString& caption, const QString& message, const QString& url, bool showcancel)
{
    // A copy, so a handler may replace itself while it runs.
    const MessageAndUrlBox box = CurrentBox();
    return box(caption, message, url, showcancel);
}

MessageAndUrlBox SetMessageAndUrlBox(MessageAndUrlBox box)
{
    // The stored handler is kept non-empty here, which is why ShowMessageAndUrlBox can call it
    // without a test.
    if (!box)
        box = ShowMessageAndUrl;
    return std::exchange(CurrentBox(), std::move(box));
}
