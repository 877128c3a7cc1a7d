#include "foundation/ui/ConnectionChecker.h"

#include <utility>

namespace {

TConnectionChecker& Checker()
{
    static TConnectionChecker checker;
    return checker;
}

} // namespace

TConnectionChecker RegisterConnectionChecker(TConnectionChecker checker)
{
    return std::exchange(Checker(), std::move(checker));
}

bool ConnectionCheckerRegistered()
{
    return bool(Checker());
}

void ShowConnectionChecker()
{
    // A copy, so the checker may unregister itself while it runs.
    const TConnectionChecker checker = Checker();
    if (checker)
        checker();
}
