#include "foundation/core/SmallBlockCache.h"

#include <new>
#include <utility>

TSmallBlockCache::~TSmallBlockCache()
{
    for (TFreeBlock*& first : FFree) {
        while (first != nullptr)
            ::operator delete(std::exchange(first, first->Next));
    }
}

void* TSmallBlockCache::Allocate(std::size_t size)
{
    if (size == 0 || size > MaxCachedSize)
        return ::operator new(size == 0 ? 1 : size);
    const std::size_t c = ClassOf(size);
    if (TFreeBlock* block = FFree[c]) {
        FFree[c] = block->Next;
        --FKept[c];
        // Freed blocks lie anywhere in the heap, and reading a block's link
        // waited for memory: the next block's line is fetched now, while the
        // caller works, for the class's next allocation.
        if (block->Next != nullptr)
            __builtin_prefetch(block->Next, 1);
        return block;
    }
    return ::operator new((c + 1) * Granularity);
}

void TSmallBlockCache::Release(void* block, std::size_t size) noexcept
{
    if (block == nullptr)
        return;
    if (size == 0 || size > MaxCachedSize) {
        ::operator delete(block);
        return;
    }
    const std::size_t c = ClassOf(size);
    if (FKept[c] * (c + 1) * Granularity >= MaxKeptBytes) {
        ::operator delete(block);
        return;
    }
    FFree[c] = new (block) TFreeBlock{FFree[c]};
    ++FKept[c];
}

std::size_t TSmallBlockCache::KeptBlocks(std::size_t size) const
{
    if (size == 0 || size > MaxCachedSize)
        return 0;
    return FKept[ClassOf(size)];
}

#if defined(__SANITIZE_ADDRESS__)
#define TARVO_HEAP_ONLY 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARVO_HEAP_ONLY 1
#endif
#endif

#ifdef TARVO_HEAP_ONLY

void* AllocateSmallBlock(std::size_t size)
{
    return ::operator new(size);
}

void ReleaseSmallBlock(void* block, std::size_t) noexcept
{
    ::operator delete(block);
}

#else

namespace {

// Set when the thread's cache has been destroyed; trivially destructible, so
// it stays readable until the thread's storage goes.
thread_local bool CacheGone = false;

struct TThreadCache
{
    ~TThreadCache() { CacheGone = true; }
    TSmallBlockCache Cache;
};
thread_local TThreadCache ThreadCache;

// A block of a cached size from the heap, of its class's full size, so that
// a live cache can take it in later.
std::size_t RoundedSize(std::size_t size)
{
    if (size == 0 || size > TSmallBlockCache::MaxCachedSize)
        return size == 0 ? 1 : size;
    return (size + TSmallBlockCache::Granularity - 1) / TSmallBlockCache::Granularity
        * TSmallBlockCache::Granularity;
}

} // namespace

void* AllocateSmallBlock(std::size_t size)
{
    if (CacheGone)
        return ::operator new(RoundedSize(size));
    return ThreadCache.Cache.Allocate(size);
}

void ReleaseSmallBlock(void* block, std::size_t size) noexcept
{
    if (CacheGone) {
        ::operator delete(block);
        return;
    }
    ThreadCache.Cache.Release(block, size);
}

#endif
