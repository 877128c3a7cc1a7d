#pragma once

#include "foundation/core/ScopedHook.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QPrinter;
class TVaskReportPrintDialog;

// The program's one printer with the print dialog that chooses pages and
// copies on it; both belong to the main window. Empty when there is none.
struct TProgramPrintDialog
{
    QPrinter* Printer = nullptr;
    TVaskReportPrintDialog* Dialog = nullptr;

    explicit operator bool() const { return Printer && Dialog; }
};

// How code below the main window reaches it without linking to it: the main
// window registers these when it is made. Each hook may be empty (before the
// main window exists, and in tests), and every caller copes with that.
struct TShellHooks
{
    // The main window, which long work disables while it runs; none without one.
    std::function<QObject*()> MainWindow{};
    // The printer and its print dialog; none when the program has no printer
    // (the main window has told the user), and then nothing prints.
    std::function<TProgramPrintDialog()> PrintDialog{};
    // A record file was closed: the recent-files list takes it.
    std::function<void(const QString& fileName)> FileClosed{};
};

// The hooks in place.
const TShellHooks& ShellHooks();

// The print dialog the hook answers; none without the hook.
TProgramPrintDialog ProgramPrintDialog();
// Registers the hooks (empty ones remove them); returns those they replace.
TShellHooks RegisterShellHooks(TShellHooks hooks);

// Puts hooks in place for the life of the scope (tests).
using TScopedShellHooks = TScopedHook<TShellHooks, RegisterShellHooks>;

// Disables the main window (when there is one) and shows the hourglass for
// the life of the scope; both come back however the scope ends.
class TMainWindowBusy
{
public:
    TMainWindowBusy();
    TMainWindowBusy(const TMainWindowBusy&) = delete;
    TMainWindowBusy& operator=(const TMainWindowBusy&) = delete;
    ~TMainWindowBusy();

private:
    QPointer<QObject> FMainWindow;
    bool FOverrideCursor = false;
};
