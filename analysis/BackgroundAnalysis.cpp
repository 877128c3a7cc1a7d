#include "analysis/BackgroundAnalysis.h"

#include "analysis/CalculateTarvo2bScore.h"
#include "foundation/core/ProcessUserMessage.h"

#include <QString>

#include <vector>

// The messages and statuses of work done elsewhere, in the order they came.
class THeldUserMessages : public TProcessUserMessage
{
public:
    void processUserMessage(const QString& caption, const QString& messagetext, const QString& url) override
    {
        FTold.push_back({false, caption, messagetext, url});
    }
    void addStatus(const QString& status) override
    {
        TProcessUserMessage::addStatus(status);
        FTold.push_back({true, {}, status, {}});
    }

    void TellTo(IProcessUserMessage& messages) const
    {
        for (const TTold& told : FTold)
            if (told.Status)
                messages.addStatus(told.Text);
            else
                messages.processUserMessage(told.Caption, told.Text, told.Url);
    }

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

TBackgroundAnalysis::TBackgroundAnalysis(TWork work)
    : FHeld(std::make_unique<THeldUserMessages>())
    , FResult([work = std::move(work), held = FHeld.get()] { return work(held); })
{ }

TBackgroundAnalysis::~TBackgroundAnalysis() = default;

std::unique_ptr<TCalculateTarvo2bScore> TBackgroundAnalysis::Take(IProcessUserMessage* messages)
{
    FResult.Wait();
    if (messages)
        FHeld->TellTo(*messages);
    return FResult.Take();
}
