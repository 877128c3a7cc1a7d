#pragma once

#include "foundation/core/ProcessUserMessage.h"

// Discards every message. Its children are suppressors too, and are not kept:
// the child count stays 0 and only its own statuses count.
class TProcessMessageSupress : public TProcessUserMessageNestable
{
public:
    void processUserMessage(const QString& caption, const QString& messagetext, const QString& url) override;
    IProcessUserMessageNestablePtr createChildProcessor(const QString& SubProcessorCaption) override;
};
