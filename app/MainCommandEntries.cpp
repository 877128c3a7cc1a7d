/*
 * Holds one set of entries in a function static, made on first use; registering swaps the whole
 * set.
 */
#include "app/MainCommandEntries.h"

#include <utility>

namespace {

TMainCommandEntries& Entries()
{
    static TMainCommandEntries entries;
    return entries;
}

} // namespace

const TMainCommandEntries& MainCommandEntries()
{
    return Entries();
}

TMainCommandEntries RegisterMainCommandEntries(TMainCommandEntries entries)
{
    return std::exchange(Entries(), std::move(entries));
}
