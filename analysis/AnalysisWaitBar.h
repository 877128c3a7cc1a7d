#pragma once

#include "foundation/core/ScopedHook.h"

#include <functional>
#include <memory>

// How an analysis over many records shows its progress without a window of
// its own: the windows library puts in the main window's wait bar at
// start-up. Without one, or when every bar is busy, no progress is shown.
class IAnalysisWaitBar
{
public:
    virtual ~IAnalysisWaitBar() = default;
    // Shows the bar over count steps.
    virtual void StartWait(int count) = 0;
    virtual void StepIt() = 0;
    virtual void EndWait() = 0;
};

using TAnalysisWaitBarSource = std::function<std::unique_ptr<IAnalysisWaitBar>()>;

// A free wait bar through the source in place; none by default.
std::unique_ptr<IAnalysisWaitBar> TakeAnalysisWaitBar();

// Puts a source in place (an empty one brings back the default); answers the one it replaces.
TAnalysisWaitBarSource RegisterAnalysisWaitBar(TAnalysisWaitBarSource source);

using TScopedAnalysisWaitBar = TScopedHook<TAnalysisWaitBarSource, RegisterAnalysisWaitBar>;

// Starts a bar (when there is one) over count steps and ends it when the scope
// is left, also by an exception.
class TAnalysisWaitGuard
{
public:
    explicit TAnalysisWaitGuard(int count);
    ~TAnalysisWaitGuard();
    TAnalysisWaitGuard(const TAnalysisWaitGuard&) = delete;
    TAnalysisWaitGuard& operator=(const TAnalysisWaitGuard&) = delete;

    void StepIt();

private:
    std::unique_ptr<IAnalysisWaitBar> FBar;
};
