#pragma once

#include "foundation/core/DialogReturnType.h"
#include "foundation/core/ScopedHook.h"
#include "foundation/core/UserMessageProcessor.h"

#include <QString>

#include <functional>
#include <memory>

class TFileController;

// How the open-records registry, the batch runner and the closing of records
// reach the user without windows of their own. The windows library puts in
// the real dialogs at start-up; each service left empty has a safe default
// that changes nothing on the user's behalf.

// A wait bar of the main window, taken for one batch run.
class IBatchWaitBar
{
public:
    virtual ~IBatchWaitBar() = default;
    // Shows the bar over count steps with its Cancel link.
    virtual void StartWait(int count) = 0;
    // The user pressed Cancel and confirmed it.
    virtual bool Cancelled() const = 0;
    // Advances by one step and lets pending events run, so Cancel can be pressed.
    virtual void StepIt() = 0;
    virtual void EndWait() = 0;
};

struct TSessionDialogs
{
    // The question before an unsaved record is closed: the text, answered
    // Yes, No or Cancel (or their "All" forms).
    std::function<TDialogReturnType(const QString& text)> QuerySave{};
    // A sink that shows each message at once in a pop-up.
    std::function<IProcessUserMessagePtr()> PopupMessages{};
    // The record chooser shown modally with its caption and the captions of
    // the chosen and the other records; answers whether the user pressed OK.
    std::function<bool(
        TFileController& controller, const QString& title, const QString& yes, const QString& no)>
        ChooseRecords{};
    // A free wait bar of the main window; none when all are busy.
    std::function<std::unique_ptr<IBatchWaitBar>()> TakeWaitBar{};
};

// Through the services in place, or their defaults:
// the question answers rtCancel (the record stays open), and says so in the log;
TDialogReturnType AskQuerySave(const QString& text);
// the pop-ups go to the log;
IProcessUserMessagePtr PopupUserMessages();
// the chooser answers Cancel;
bool ChooseRecords(TFileController& controller, const QString& title, const QString& yes, const QString& no);
// there is no wait bar.
std::unique_ptr<IBatchWaitBar> TakeBatchWaitBar();

// Registers the services (empty ones bring back the defaults); returns those they replace.
TSessionDialogs RegisterSessionDialogs(TSessionDialogs dialogs);

// Puts services in place for the life of the scope.
using TScopedSessionDialogs = TScopedHook<TSessionDialogs, RegisterSessionDialogs>;
