/*
 * Holds the one source of progress bars and drives a bar taken from it through a scope guard,
 * whose calls do nothing when no bar was given.
 */
#include "analysis/AnalysisWaitBar.h"

namespace {

TAnalysisWaitBarSource& Source()
{
    static TAnalysisWaitBarSource source;
    return source;
}

} // namespace

std::unique_ptr<IAnalysisWaitBar> TakeAnalysisWaitBar()
{
    // An empty std::function throws when called, hence the test first.
    return Source() ? Source()() : nullptr;
}

TAnalysisWaitBarSource RegisterAnalysisWaitBar(TAnalysisWaitBarSource source)
{
    return std::exchange(Source(), std::move(source));
}

TAnalysisWaitGuard::TAnalysisWaitGuard(int count)
    : FBar(TakeAnalysisWaitBar())
{
    if (FBar)
        FBar->StartWait(count);
}

TAnalysisWaitGuard::~TAnalysisWaitGuard()
{
    if (FBar)
        FBar->EndWait();
}

void TAnalysisWaitGuard::StepIt()
{
    if (FBar)
        FBar->StepIt();
}
