#pragma once

#include "foundation/core/TObject.h"
#include "foundation/core/UserMessageProcessor.h"

#include <memory>
#include <vector>

// Status handling shared by every user-message sink: a sorted set of statuses
// that ignores letter case. Showing or keeping the messages is left to the sink.
class TProcessUserMessage : public TObject, public virtual IProcessUserMessage
{
public:
    TProcessUserMessage();
    ~TProcessUserMessage() override;

    void addStatus(const QString& status) override;
    bool hasStatus(const QString& status) const override;
    int getStatusCount() const override;
    QString getStatus(int i) const override;

private:
    std::unique_ptr<PlatformStringList> FStatusis;
};

// Adds the child list of a nestable processor. Holding a child here keeps it
// alive; the children go with the parent unless someone else still holds them.
class TProcessUserMessageNestable : public TProcessUserMessage, public virtual IProcessUserMessageNestable
{
public:
    IProcessUserMessageNestablePtr getChildProcessor(int i) const override;
    int getChildProcessorCount() const override;
    int childProcessorCount() const { return getChildProcessorCount(); }
    bool anyChildHasStatus(const QString& status) const override;
    void populateImmediateChildStatusis(PlatformStringList& statusis) const override;

protected:
    // For the sinks' createChildProcessor: appends the child to the list.
    void AddChildProcessor(IProcessUserMessageNestablePtr child);

private:
    std::vector<IProcessUserMessageNestablePtr> IChildProcessors;
};
