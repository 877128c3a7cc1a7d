/*
 * Forwards questions, pop-ups, the record chooser and the wait bar to the functions registered in
 * one shared set, and answers by itself where a function is empty. The set is consulted at every
 * call, so a registration takes effect from the next call on.
 */
#include "session/SessionDialogs.h"

#include "foundation/core/ProcessUserMessage.h"

#include <QtDebug>

#include <utility>

namespace {

TSessionDialogs& Dialogs()
{
    static TSessionDialogs dialogs;
    return dialogs;
}

// Pop-ups with nobody to show them: the log keeps them.
class TProcessMessageToLog : public TProcessUserMessage
{
public:
    void processUserMessage(const QString& caption, const QString& messagetext, const QString&) override
    {
        qWarning().noquote() << caption << messagetext;
    }
};

} // namespace

TDialogReturnType AskQuerySave(const QString& text)
{
    if (Dialogs().QuerySave)
        return Dialogs().QuerySave(text);
    qWarning().noquote() << text << "- nobody to answer; the record stays open";
    return rtCancel;
}

IProcessUserMessagePtr PopupUserMessages()
{
    if (Dialogs().PopupMessages)
        return Dialogs().PopupMessages();
    return std::make_shared<TProcessMessageToLog>();
}

bool ChooseRecords(TFileController& controller, const QString& title, const QString& yes, const QString& no)
{
    return Dialogs().ChooseRecords && Dialogs().ChooseRecords(controller, title, yes, no);
}

std::unique_ptr<IBatchWaitBar> TakeBatchWaitBar()
{
    return Dialogs().TakeWaitBar ? Dialogs().TakeWaitBar() : nullptr;
}

TSessionDialogs RegisterSessionDialogs(TSessionDialogs dialogs)
{
    // The whole set is swapped, not merged: a service left empty in the new one falls back to its
    // default even if the old set had it.
    return std::exchange(Dialogs(), std::move(dialogs));
}
