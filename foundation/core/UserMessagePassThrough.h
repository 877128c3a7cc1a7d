#pragma once

#include "foundation/core/ProcessUserMessage.h"

// Hands every message unchanged to a child processor, which it keeps alive.
// Statuses added here stay here; they are not passed on.
class TProcessUserMessagePassThrough : public TProcessUserMessage
{
public:
    explicit TProcessUserMessagePassThrough(IProcessUserMessagePtr ChildUserMessageProcessor);

    void processUserMessage(const QString& caption, const QString& messagetext, const QString& url) override;

private:
    IProcessUserMessagePtr FChildProcessor;
};
