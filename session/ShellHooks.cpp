#include "session/ShellHooks.h"

#include <QCursor>
#include <QGuiApplication>
#include <QVariant>

#include <utility>

namespace {

TShellHooks& Hooks()
{
    static TShellHooks hooks;
    return hooks;
}

// The main window is a widget; its "enabled" property is the one the window
// system honours, reached here without the widgets library.
void SetEnabled(QObject* window, bool enabled)
{
    if (window)
        window->setProperty("enabled", enabled);
}

} // namespace

const TShellHooks& ShellHooks()
{
    return Hooks();
}

TProgramPrintDialog ProgramPrintDialog()
{
    return Hooks().PrintDialog ? Hooks().PrintDialog() : TProgramPrintDialog{};
}

TShellHooks RegisterShellHooks(TShellHooks hooks)
{
    return std::exchange(Hooks(), std::move(hooks));
}

TMainWindowBusy::TMainWindowBusy()
    : FMainWindow(ShellHooks().MainWindow ? ShellHooks().MainWindow() : nullptr)
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        FOverrideCursor = true;
    }
    SetEnabled(FMainWindow, false);
}

TMainWindowBusy::~TMainWindowBusy()
{
    SetEnabled(FMainWindow, true);
    if (FOverrideCursor)
        QGuiApplication::restoreOverrideCursor();
}
