#include "session/ShellHooks.h"

#include "session/FileController.h"
#include "session/OpenRecordList.h"

#include <QCursor>
#include <QGuiApplication>
#include <QVariant>

#include <set>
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

TSpirometryRecordContainer* AddRecordFileToDst(
    const QString& fileName, IProcessUserMessage* messages, int32_t eprRecordId, TTarvoLoadingOptions lo)
{
    const auto& add = Hooks().AddRecordFile;
    if (!add)
        return nullptr;
    TOpenRecordList& target = FileController().DstList();
    std::set<const TSpirometryRecordContainer*> before;
    for (int i = 0; i < target.Count(); ++i)
        before.insert(&target.Record(i));
    if (!add(fileName, messages, eprRecordId, lo, target))
        return nullptr;
    // The list keeps its own order: the record taken is the one it did not hold before.
    for (int i = target.Count() - 1; i >= 0; --i)
        if (!before.count(&target.Record(i)))
            return &target.Record(i);
    return nullptr;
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
