#include "analysis/PseudoRandom.h"

#include <gtest/gtest.h>

#include <thread>

TEST(PseudoRandom, ReproducesTheKnownSequence)
{
    // Worked out by hand from seed' = seed * 134775813 + 1 (mod 2^32) and
    // draw = (seed' * n) >> 32.
    TPseudoRandom generator;
    generator.SetSeed(45719);
    EXPECT_EQ(generator.Random(10), 6u);
    EXPECT_EQ(generator.Seed(), 2832292084u);
    for (uint32_t expected : {6u, 3u, 0u, 9u})
        EXPECT_EQ(generator.Random(10), expected);
    EXPECT_EQ(generator.Random(0), 0u);
}

TEST(PseudoRandom, EachThreadDrawsFromItsOwnGenerator)
{
    PseudoRandom().SetSeed(45719);
    EXPECT_EQ(&PseudoRandom(), &PseudoRandom());
    // Another thread seeding and drawing leaves this thread's sequence alone.
    std::thread([] {
        PseudoRandom().SetSeed(1);
        PseudoRandom().Random(10);
    }).join();
    EXPECT_EQ(PseudoRandom().Random(10), 6u);
}
