/*
 * Steps a per-thread 32-bit seed and scales it to the range by keeping the upper half of a 64-bit
 * product, without a division.
 */
#include "analysis/PseudoRandom.h"

#include <chrono>

void TPseudoRandom::Randomize()
{
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    FSeed = static_cast<uint32_t>(static_cast<uint64_t>(ticks));
}

uint32_t TPseudoRandom::Random(uint32_t n)
{
    FSeed = FSeed * 0x08088405u + 1u;
    return static_cast<uint32_t>((static_cast<uint64_t>(FSeed) * n) >> 32);
}

TPseudoRandom& PseudoRandom()
{
    thread_local TPseudoRandom generator;
    return generator;
}
