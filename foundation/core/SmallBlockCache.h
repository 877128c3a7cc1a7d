#pragma once

#include <array>
#include <cstddef>

// A cache of freed small memory blocks in front of the heap. The program makes
// and frees its objects in bursts of tens of thousands (an analysis copies
// every item of a record several times and frees them all together), and the
// heap's own bookkeeping for such bursts costs more than the work done on the
// objects. Freed blocks are kept by size class (multiples of Granularity bytes
// up to MaxCachedSize) and handed out again, last freed first; a class keeps
// at most MaxKeptBytes, and blocks beyond that go back to the heap. Larger
// sizes go to the heap directly. Every block comes from the global operator
// new, so a block can always go back to the heap.
class TSmallBlockCache
{
public:
    static constexpr std::size_t Granularity = 16;
    static constexpr std::size_t MaxCachedSize = 256;
    static constexpr std::size_t MaxKeptBytes = std::size_t(2) << 20;

    TSmallBlockCache() = default;
    TSmallBlockCache(const TSmallBlockCache&) = delete;
    TSmallBlockCache& operator=(const TSmallBlockCache&) = delete;
    // Gives every kept block back to the heap.
    ~TSmallBlockCache();

    // A block of at least size bytes (size rounded up to its class).
    void* Allocate(std::size_t size);
    // block came from Allocate with the same size.
    void Release(void* block, std::size_t size) noexcept;
    // How many freed blocks of size's class are kept.
    std::size_t KeptBlocks(std::size_t size) const;

private:
    struct TFreeBlock
    {
        TFreeBlock* Next;
    };
    static constexpr std::size_t Classes = MaxCachedSize / Granularity;
    static std::size_t ClassOf(std::size_t size) { return (size - 1) / Granularity; }

    std::array<TFreeBlock*, Classes> FFree{};
    std::array<std::size_t, Classes> FKept{};
};

// Allocation through the calling thread's cache. Sanitizer builds use the
// heap directly, so that they still see every use of a freed object; so does
// a thread whose cache is already gone (objects freed at its exit).
void* AllocateSmallBlock(std::size_t size);
void ReleaseSmallBlock(void* block, std::size_t size) noexcept;
