#pragma once

#include "entry/RecordFileOpening.h"

#include <functional>
#include <utility>

// A record-file opening that hands the files, their messages and the target
// list to a loader of the test's own, in place of reading them.
class TLoadingOpening : public TRecordFileOpening
{
public:
    using TLoader =
        std::function<bool(const QStringList& files, IProcessUserMessage* messages, TOpenRecordList& target)>;

    explicit TLoadingOpening(TLoader loader)
        : FLoader(std::move(loader))
    { }

    bool AddFromFilenames(const QStringList& files, IProcessUserMessage* messages,
        const std::vector<int32_t>&, TTarvoLoadingOptions, TOpenRecordList& target) override
    {
        return FLoader(files, messages, target);
    }

private:
    TLoader FLoader;
};
