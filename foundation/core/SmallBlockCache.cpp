#include "foundation/core/SmallBlockCache.h"

#include <new>

TSmallBlockCache::~TSmallBlockCache()
{
    for (std::vector<void*>& kept : FFree) {
        for (void* block : kept)
            ::operator delete(block);
    }
}

void* TSmallBlockCache::Allocate(std::size_t size)
{
    if (size == 0 || size > MaxCachedSize)
        return ::operator new(size == 0 ? 1 : size);
    std::vector<void*>& kept = FFree[ClassOf(size)];
    if (kept.empty())
        return ::operator new((ClassOf(size) + 1) * Granularity);
    void* block = kept.back();
    kept.pop_back();
    // The block handed out some allocations from now is fetched while the
    // caller works: its line is far from this one's.
    if (kept.size() >= PrefetchAhead)
        __builtin_prefetch(kept[kept.size() - PrefetchAhead], 1);
    return block;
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
    std::vector<void*>& kept = FFree[c];
    if (kept.size() * (c + 1) * Granularity >= MaxKeptBytes) {
        ::operator delete(block);
        return;
    }
    try {
        kept.push_back(block);
    } catch (const std::bad_alloc&) {
        ::operator delete(block);
    }
}

std::size_t TSmallBlockCache::KeptBlocks(std::size_t size) const
{
    if (size == 0 || size > MaxCachedSize)
        return 0;
    return FFree[ClassOf(size)].size();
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
