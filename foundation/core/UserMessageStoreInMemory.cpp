/*
 * Keeps reported messages in memory as a tree of stores, one per sub-task. Each store holds its
 * own messages, while its children are kept by the base class and reached through
 * getChildProcessor. getChildStore gives those children back as stores, which lets
 * anyChildHasMessages walk the tree.
 */
#include "foundation/core/UserMessageStoreInMemory.h"

#include "foundation/core/Exceptions.h"

TStoreUserMessage::TStoreUserMessage(const QString& Caption, const QString& MessageText, const QString& Url)
    : FCaption(Caption)
    , FMessageText(MessageText)
    , FUrl(Url)
{ }

TProcessUserMessagesStoreInMemory::TProcessUserMessagesStoreInMemory(const QString& title)
    : FTitle(title)
{ }

void TProcessUserMessagesStoreInMemory::processUserMessage(
    const QString& caption, const QString& messagetext, const QString& url)
{
    FUserMessages.emplace_back(caption, messagetext, url);
}

IProcessUserMessageNestablePtr TProcessUserMessagesStoreInMemory::createChildProcessor(
    const QString& SubProcessorCaption)
{
    auto child = std::make_shared<TProcessUserMessagesStoreInMemory>(SubProcessorCaption);
    // The parent keeps a reference too, so the child outlives the caller's use of the returned
    // pointer.
    AddChildProcessor(child);
    return child;
}

IStoreUserMessagesPtr TProcessUserMessagesStoreInMemory::getChildStore(int i) const
{
    // Only createChildProcessor adds children, and it adds stores.
    auto store = std::dynamic_pointer_cast<IStoreUserMessages>(getChildProcessor(i));
    // The cast gives null for a child that is not a store; throwing here spares callers a null
    // check.
    if (!store)
        throw EInvalidCast(QStringLiteral("Interface not supported"));
    return store;
}

bool TProcessUserMessagesStoreInMemory::anyChildHasMessages() const
{
    if (!FUserMessages.empty())
        return true;
    const int count = getChildProcessorCount();
    // Each child repeats the test on its own subtree, and the search stops at the first message
    // found.
    for (int i = 0; i < count; ++i)
        if (getChildStore(i)->anyChildHasMessages())
            return true;
    return false;
}
