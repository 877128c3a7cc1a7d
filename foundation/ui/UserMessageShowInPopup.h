#pragma once

#include "foundation/core/ProcessUserMessage.h"

// Shows each message at once in the modal message-and-link box, titled with
// the caption (the application's name when the caption is empty), and returns
// when the user closes it.
class TProcessMessageInPopup : public TProcessUserMessage
{
public:
    void processUserMessage(const QString& caption, const QString& messagetext, const QString& url) override;
};
