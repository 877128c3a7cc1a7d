#pragma once

#include "foundation/core/UserMessagePassThrough.h"

#include <memory>

// Passes a message on to its child only when none of its three texts is listed
// as one to drop. Each list is given as comma text (items split at commas and,
// outside double quotes, at blanks); texts are compared whole, ignoring case.
class TTarvoServerFilterUserMessages : public TProcessUserMessagePassThrough
{
public:
    TTarvoServerFilterUserMessages(const QString& captions, const QString& messages, const QString& urls,
        IProcessUserMessagePtr ChildUserMessageProcessor);
    ~TTarvoServerFilterUserMessages() override;

    void processUserMessage(const QString& caption, const QString& messagetext, const QString& url) override;

private:
    std::unique_ptr<PlatformStringList> FCaptions;
    std::unique_ptr<PlatformStringList> FMessages;
    std::unique_ptr<PlatformStringList> FUrls;
};
