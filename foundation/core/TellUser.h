#pragma once

#include "foundation/core/UserMessageProcessor.h"

#include <QString>

// Hands one message to a processor, or does nothing when there is none:
// reporting code that is handed no processor skips its reports. The caption
// and the help address are empty unless given.
inline void TellUser(IProcessUserMessage* processor, const QString& caption, const QString& messagetext,
    const QString& url = QString())
{
    if (processor)
        processor->processUserMessage(caption, messagetext, url);
}

inline void TellUser(IProcessUserMessage* processor, const QString& messagetext)
{
    TellUser(processor, QString(), messagetext);
}
