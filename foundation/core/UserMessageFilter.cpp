/*
 * Drops unwanted messages before they reach the child processor, looking up each text in its own
 * list, so a caption is never compared with the listed messages or addresses.
 */
#include "foundation/core/UserMessageFilter.h"

#include "foundation/core/PlatformStringList.h"

namespace {

std::unique_ptr<PlatformStringList> ListFromCommaText(const QString& commaText)
{
    auto list = std::make_unique<PlatformStringList>();
    list->SetCommaText(commaText);
    return list;
}

} // namespace

TTarvoServerFilterUserMessages::TTarvoServerFilterUserMessages(const QString& captions,
    const QString& messages, const QString& urls, IProcessUserMessagePtr ChildUserMessageProcessor)
    : TProcessUserMessagePassThrough(std::move(ChildUserMessageProcessor))
    , FCaptions(ListFromCommaText(captions))
    , FMessages(ListFromCommaText(messages))
    , FUrls(ListFromCommaText(urls))
{ }

// Defined here, where PlatformStringList is a complete type, as unique_ptr needs to delete the
// lists.
TTarvoServerFilterUserMessages::~TTarvoServerFilterUserMessages() = default;

void TTarvoServerFilterUserMessages::processUserMessage(
    const QString& caption, const QString& messagetext, const QString& url)
{
    // A negative index means not listed; one match in one list is enough to drop the whole
    // message.
    if (FCaptions->IndexOf(caption) < 0 && FMessages->IndexOf(messagetext) < 0 && FUrls->IndexOf(url) < 0)
        TProcessUserMessagePassThrough::processUserMessage(caption, messagetext, url);
}
