/*
 * Swallows messages in an empty override and gives each sub-task a new suppressor that this one
 * does not register.
 */
#include "foundation/core/UserMessageSuppress.h"

void TProcessMessageSupress::processUserMessage(const QString&, const QString&, const QString&)
{ }

IProcessUserMessageNestablePtr TProcessMessageSupress::createChildProcessor(const QString&)
{
    return std::make_shared<TProcessMessageSupress>();
}
