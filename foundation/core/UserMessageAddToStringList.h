#pragma once

#include "foundation/core/ProcessUserMessage.h"

// Adds each message to a string list that the caller owns and keeps alive:
// one line per non-empty text (caption, message text, address, in that
// order), each line the prefix followed by the text.
class TProcessMessageInStrings : public TProcessUserMessage
{
public:
    TProcessMessageInStrings(PlatformStringList& strings, const QString& prepend);

    void processUserMessage(const QString& caption, const QString& messagetext, const QString& url) override;

private:
    QString FPrepend;
    PlatformStringList& FStrings;
};
