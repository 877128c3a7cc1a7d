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

// The status that marks failed work.
inline const QString ErrorStatus = QStringLiteral("error");

// Tells the problem that makes the work fail (empty caption and help address),
// then marks the processor with ErrorStatus; nothing when there is none.
inline void ReportErrorToUser(IProcessUserMessage* processor, const QString& messagetext)
{
    if (!processor)
        return;
    TellUser(processor, messagetext);
    processor->addStatus(ErrorStatus);
}
