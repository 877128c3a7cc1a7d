#include "foundation/ui/MainWindowHooks.h"

#include <utility>

namespace {

TMainWindowHooks& Hooks()
{
    static TMainWindowHooks hooks;
    return hooks;
}

} // namespace

void SetMainFormHint(const QString& text)
{
    if (Hooks().SetHint)
        Hooks().SetHint(text);
}

TVaskProgressBar* GetMainWaitBar()
{
    return Hooks().GetWaitBar ? Hooks().GetWaitBar() : nullptr;
}

TMainWindowHooks RegisterMainWindowHooks(TMainWindowHooks hooks)
{
    return std::exchange(Hooks(), std::move(hooks));
}
