#pragma once

#include "foundation/core/ProcessUserMessage.h"

#include <QString>

#include <vector>

// Holds the messages and statuses it is told, in the order they came, and
// tells them later to another processor: for work done elsewhere, or while
// a message box must not run (its event loop lets the user change what the
// work reads).
class THeldUserMessages : public TProcessUserMessage
{
public:
    void processUserMessage(const QString& caption, const QString& messagetext, const QString& url) override;
    void addStatus(const QString& status) override;

    // Tells everything held, in order, to the processor (nothing without
    // one), and holds nothing more.
    void TellTo(IProcessUserMessage* messages);

private:
    // A message, or a status in Text.
    struct TTold
    {
        bool Status;
        QString Caption;
        QString Text;
        QString Url;
    };
    std::vector<TTold> FTold;
};
