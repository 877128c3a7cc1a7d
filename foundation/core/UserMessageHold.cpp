/*
 * Queues messages and statuses in one vector, which keeps their relative order, and replays them
 * on request.
 */
#include "foundation/core/UserMessageHold.h"

void THeldUserMessages::processUserMessage(
    const QString& caption, const QString& messagetext, const QString& url)
{
    FTold.push_back({false, caption, messagetext, url});
}

void THeldUserMessages::addStatus(const QString& status)
{
    TProcessUserMessage::addStatus(status);
    FTold.push_back({true, {}, status, {}});
}

void THeldUserMessages::TellTo(IProcessUserMessage* messages)
{
    // The queue is emptied before anything is told, so reports arriving here during the replay
    // wait for the next call and cannot disturb the loop. Without a processor the held entries are
    // discarded.
    const std::vector<TTold> told = std::move(FTold);
    FTold.clear();
    if (!messages)
        return;
    for (const TTold& one : told)
        if (one.Status)
            messages->addStatus(one.Text);
        else
            messages->processUserMessage(one.Caption, one.Text, one.Url);
}
