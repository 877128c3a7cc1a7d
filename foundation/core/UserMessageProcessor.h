#pragma once

#include <QString>

#include <memory>

class PlatformStringList;
class IProcessUserMessageNestable;

// Where long work reports the problems it meets without stopping. Each problem
// is one message of three texts (caption, message text, help address), any of
// which may be empty. A processor also carries statuses, held once each and
// compared without regard to letter case; "error" marks that the work failed.
//
// Processors are shared: whoever holds a reference keeps the processor alive,
// and it goes with the last reference. Reporting code neither keeps nor frees
// the processor it is handed, and skips its reports when it is handed none.
class IProcessUserMessage
{
public:
    virtual ~IProcessUserMessage() = default;

    virtual void processUserMessage(
        const QString& caption, const QString& messagetext, const QString& url) = 0;
    // Adding a status already held, in any letter case, changes nothing.
    virtual void addStatus(const QString& status) = 0;
    // Whether this processor holds the status; its children are not consulted.
    virtual bool hasStatus(const QString& status) const = 0;
    virtual int getStatusCount() const = 0;
    // The i-th status in sorted order, i from 0.
    virtual QString getStatus(int i) const = 0;
};

using IProcessUserMessagePtr = std::shared_ptr<IProcessUserMessage>;
using IProcessUserMessageNestablePtr = std::shared_ptr<IProcessUserMessageNestable>;

// A processor that gives each sub-task (each of several files, say) a child
// processor of its own, so results can be grouped and counted per sub-task.
// A child lives at least as long as its parent.
class IProcessUserMessageNestable : public virtual IProcessUserMessage
{
public:
    // The i-th child, in the order the children were added.
    virtual IProcessUserMessageNestablePtr getChildProcessor(int i) const = 0;
    virtual int getChildProcessorCount() const = 0;
    virtual IProcessUserMessageNestablePtr createChildProcessor(const QString& SubProcessorCaption) = 0;
    // True when this processor or any processor below it holds the status.
    virtual bool anyChildHasStatus(const QString& status) const = 0;
    // Counts into the caller's list how many immediate children hold each
    // status: a status the list lacks is added with the count 1 in its integer
    // slot, one it has gets 1 more. The list is not cleared first.
    virtual void populateImmediateChildStatusis(PlatformStringList& statusis) const = 0;
};

// A shared reference to a processor that something else owns (a window that
// reports into itself, say). The reference never frees it; the owner must keep
// it alive for as long as the reference is used.
IProcessUserMessagePtr BorrowUserMessageProcessor(IProcessUserMessage& processor);
