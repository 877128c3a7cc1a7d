/*
 * Runs one analysis on another thread and holds back its messages until the result is taken.
 */
#include "analysis/BackgroundAnalysis.h"

#include "analysis/CalculateTarvo2bScore.h"
#include "foundation/core/UserMessageHold.h"

// FHeld must be declared before FResult, as the work uses its raw pointer.
TBackgroundAnalysis::TBackgroundAnalysis(TWork work)
    : FHeld(std::make_unique<THeldUserMessages>())
    , FResult([work = std::move(work), held = FHeld.get()] { return work(held); })
{ }

TBackgroundAnalysis::~TBackgroundAnalysis() = default;

std::unique_ptr<TCalculateTarvo2bScore> TBackgroundAnalysis::Take(IProcessUserMessage* messages)
{
    FResult.Wait();
    FHeld->TellTo(messages);
    return FResult.Take();
}
