#pragma once

#include "foundation/core/ProcessUserMessage.h"

#include <memory>
#include <vector>

// One message kept by a store.
class TStoreUserMessage : public TObject
{
public:
    TStoreUserMessage(const QString& Caption, const QString& MessageText, const QString& Url);

    const QString& Caption() const { return FCaption; }
    const QString& MessageText() const { return FMessageText; }
    const QString& Url() const { return FUrl; }

private:
    QString FCaption;
    QString FMessageText;
    QString FUrl;
};

class IStoreUserMessages;
using IStoreUserMessagesPtr = std::shared_ptr<IStoreUserMessages>;

// A processor that keeps its messages to be shown afterwards, with a titled
// child store per sub-task.
class IStoreUserMessages : public virtual IProcessUserMessageNestable
{
public:
    virtual QString getTitle() const = 0;
    // The i-th child store, in the order the children were created.
    virtual IStoreUserMessagesPtr getChildStore(int i) const = 0;
    // The messages kept by this store itself, oldest first.
    virtual const std::vector<TStoreUserMessage>& getUserMessages() const = 0;
    // True when this store or any store below it holds a message.
    virtual bool anyChildHasMessages() const = 0;
};

class TProcessUserMessagesStoreInMemory : public TProcessUserMessageNestable,
                                          public virtual IStoreUserMessages
{
public:
    explicit TProcessUserMessagesStoreInMemory(const QString& title);

    void processUserMessage(const QString& caption, const QString& messagetext, const QString& url) override;
    // Creates a child store titled SubProcessorCaption and keeps it.
    IProcessUserMessageNestablePtr createChildProcessor(const QString& SubProcessorCaption) override;

    QString getTitle() const override { return FTitle; }
    const QString& Title() const { return FTitle; }
    IStoreUserMessagesPtr getChildStore(int i) const override;
    const std::vector<TStoreUserMessage>& getUserMessages() const override { return FUserMessages; }
    const std::vector<TStoreUserMessage>& UserMessages() const { return FUserMessages; }
    bool anyChildHasMessages() const override;

private:
    QString FTitle;
    std::vector<TStoreUserMessage> FUserMessages;
};
