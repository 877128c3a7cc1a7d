/*
 * Forwards each message to the child processor it shares ownership of; without a child, the
 * message is silently dropped.
 */
#include "foundation/core/UserMessagePassThrough.h"

TProcessUserMessagePassThrough::TProcessUserMessagePassThrough(
    IProcessUserMessagePtr ChildUserMessageProcessor)
    : FChildProcessor(std::move(ChildUserMessageProcessor))
{ }

void TProcessUserMessagePassThrough::processUserMessage(
    const QString& caption, const QString& messagetext, const QString& url)
{
    if (FChildProcessor)
        FChildProcessor->processUserMessage(caption, messagetext, url);
}
