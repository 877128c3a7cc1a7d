/*
 * Keeps the set of statuses of a message processor and, for nestable processors, a list of
 * children with their own statuses. Statuses enter through addStatus and are read by index or by
 * name. A nestable processor can search its whole subtree for a status or count the statuses of
 * its direct children.
 */
#include "foundation/core/ProcessUserMessage.h"

#include "foundation/core/CheckedInt.h"
#include "foundation/core/PlatformStringList.h"

IProcessUserMessagePtr BorrowUserMessageProcessor(IProcessUserMessage& processor)
{
    // The empty deleter leaves ownership with the caller, who must keep the processor alive as
    // long as the pointer is used.
    return IProcessUserMessagePtr(&processor, [](IProcessUserMessage*) {});
}

TProcessUserMessage::TProcessUserMessage()
    : FStatusis(std::make_unique<PlatformStringList>())
{
    FStatusis->SetSorted(true);
    FStatusis->SetDuplicates(dupIgnore);
}

TProcessUserMessage::~TProcessUserMessage() = default;

void TProcessUserMessage::addStatus(const QString& status)
{
    FStatusis->Add(status);
}

bool TProcessUserMessage::hasStatus(const QString& status) const
{
    return FStatusis->IndexOf(status) >= 0;
}

int TProcessUserMessage::getStatusCount() const
{
    return FStatusis->Count();
}

QString TProcessUserMessage::getStatus(int i) const
{
    return FStatusis->Strings(i);
}

IProcessUserMessageNestablePtr TProcessUserMessageNestable::getChildProcessor(int i) const
{
    // The check comes before the cast, because a negative index converted to size_t would become a
    // huge one.
    CheckIndex(i, IChildProcessors.size());
    return IChildProcessors[static_cast<size_t>(i)];
}

int TProcessUserMessageNestable::getChildProcessorCount() const
{
    return CheckedInt32(static_cast<int64_t>(IChildProcessors.size()));
}

bool TProcessUserMessageNestable::anyChildHasStatus(const QString& status) const
{
    // Depth first, starting with this processor itself and stopping at the first match.
    if (hasStatus(status))
        return true;
    for (const auto& child : IChildProcessors)
        if (child->anyChildHasStatus(status))
            return true;
    return false;
}

// Counts for each status how many direct children have it: children with {A, B} and {B} give A = 1
// and B = 2. The list is not cleared first, so counts add to those already in it.
void TProcessUserMessageNestable::populateImmediateChildStatusis(PlatformStringList& statusis) const
{
    for (const auto& child : IChildProcessors) {
        const int count = child->getStatusCount();
        for (int s = 0; s < count; ++s) {
            const QString status = child->getStatus(s);
            const int at = statusis.IndexOf(status);
            if (at < 0)
                statusis.SetIntegerObjects(statusis.AddObject(status, nullptr), 1);
            else
                statusis.SetIntegerObjects(at, statusis.IntegerObjects(at) + 1);
        }
    }
}

void TProcessUserMessageNestable::AddChildProcessor(IProcessUserMessageNestablePtr child)
{
    IChildProcessors.push_back(std::move(child));
}
