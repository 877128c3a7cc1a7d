/*
 * Forwards calls to whichever hooks are registered, keeping them in one shared set that
 * RegisterMainWindowHooks swaps as a whole.
 */
#include "foundation/ui/MainWindowHooks.h"

#include <QWidget>

#include <utility>

namespace {

TMainWindowHooks& Hooks()
{
    // Made on first use, so hooks can be registered even while other static objects are still
    // being set up.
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

void ShowAsChildWindow(QWidget* window)
{
    if (Hooks().ShowAsChildWindow)
        Hooks().ShowAsChildWindow(window);
    else
        window->show();
}

TMainWindowHooks RegisterMainWindowHooks(TMainWindowHooks hooks)
{
    return std::exchange(Hooks(), std::move(hooks));
}

void MainFormAddComment()
{
    if (Hooks().AddComment)
        Hooks().AddComment();
}

void MainFormAddOpinion()
{
    if (Hooks().AddOpinion)
        Hooks().AddOpinion();
}
