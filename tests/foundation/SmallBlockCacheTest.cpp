#include "foundation/core/SmallBlockCache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A freed block comes back for any size of its class (multiples of 16
// bytes), last freed first, and is usable over the class's whole size.
TEST(SmallBlockCache, HandsFreedBlocksOutAgainWithinTheirClass)
{
    TSmallBlockCache cache;
    void* first = cache.Allocate(40);
    void* second = cache.Allocate(48);
    cache.Release(first, 40);
    cache.Release(second, 48);
    EXPECT_EQ(cache.KeptBlocks(33), 2u);

    void* other = cache.Allocate(49); // the next class: a new block
    EXPECT_NE(other, first);
    EXPECT_NE(other, second);
    void* again = cache.Allocate(33);
    EXPECT_EQ(again, second);
    std::memset(again, 0xA5, 48);
    EXPECT_EQ(cache.Allocate(48), first);
    EXPECT_EQ(cache.KeptBlocks(48), 0u);

    cache.Release(other, 49);
    cache.Release(again, 33);
    cache.Release(first, 48);
}

// Sizes beyond the cached ones and blocks beyond a class's limit go back to
// the heap; the cache frees what it keeps when it goes.
TEST(SmallBlockCache, KeepsNoLargeBlockAndAtMostItsLimitPerClass)
{
    TSmallBlockCache cache;
    cache.Release(cache.Allocate(TSmallBlockCache::MaxCachedSize + 1), TSmallBlockCache::MaxCachedSize + 1);
    EXPECT_EQ(cache.KeptBlocks(TSmallBlockCache::MaxCachedSize + 1), 0u);

    constexpr std::size_t Size = TSmallBlockCache::MaxCachedSize;
    constexpr std::size_t Limit = TSmallBlockCache::MaxKeptBytes / Size;
    std::vector<void*> blocks;
    for (std::size_t i = 0; i < Limit + 3; ++i)
        blocks.push_back(cache.Allocate(Size));
    for (void* block : blocks)
        cache.Release(block, Size);
    EXPECT_EQ(cache.KeptBlocks(Size), Limit);
}

} // namespace
