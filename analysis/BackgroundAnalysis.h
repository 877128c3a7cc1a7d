#pragma once

#include "foundation/core/BackgroundWork.h"

#include <functional>
#include <memory>

class IProcessUserMessage;
class TCalculateTarvo2bScore;
class THeldUserMessages;

// An analysis made on a worker thread (see BackgroundWork.h) while the
// caller goes on with other work. What the analysis tells the user is held,
// and told to the caller's processor on the caller's thread when the caller
// takes the result: analyses taken in the order they were asked for tell
// their messages in that order, as if they had been made one after the
// other.
//
// Analyses of one record may run side by side: the engine keeps no state
// between analyses but each thread's random generator. The work may read
// only what stays unchanged until it is taken (the record, its settings).
class TBackgroundAnalysis
{
public:
    // Makes an analysis, telling the user through the processor it is given.
    using TWork = std::function<std::unique_ptr<TCalculateTarvo2bScore>(IProcessUserMessage* messages)>;

    explicit TBackgroundAnalysis(TWork work);
    // Work never taken is waited for; what it told is dropped.
    ~TBackgroundAnalysis();
    TBackgroundAnalysis(const TBackgroundAnalysis&) = delete;
    TBackgroundAnalysis& operator=(const TBackgroundAnalysis&) = delete;

    // Waits for the work, tells what it told to messages (nothing without
    // one), then answers the analysis or raises what the work raised. Once
    // only.
    std::unique_ptr<TCalculateTarvo2bScore> Take(IProcessUserMessage* messages);

private:
    std::unique_ptr<THeldUserMessages> FHeld;
    TBackgroundWork<std::unique_ptr<TCalculateTarvo2bScore>> FResult;
};
