/*
 * Turns one reported message into up to three prefixed lines of a string list; a message whose
 * texts are all empty adds no line, not even the prefix.
 */
#include "foundation/core/UserMessageAddToStringList.h"

#include "foundation/core/PlatformStringList.h"

TProcessMessageInStrings::TProcessMessageInStrings(PlatformStringList& strings, const QString& prepend)
    : FPrepend(prepend)
    , FStrings(strings)
{ }

void TProcessMessageInStrings::processUserMessage(
    const QString& caption, const QString& messagetext, const QString& url)
{
    for (const QString* text : {&caption, &messagetext, &url})
        if (!text->isEmpty())
            FStrings.Add(FPrepend + *text);
}
