#pragma once

#include <cstdint>

// The program's pseudo-random generator: a 32-bit linear congruential
// generator, reproduced bit for bit so that a random choice made from a
// known seed is the same on every run and every platform. Each draw replaces
// the seed by seed * 0x08088405 + 1 (mod 2^32) and returns
// (new seed * n) div 2^32, a number from 0 to n - 1.
class TPseudoRandom
{
public:
    // Seeds from the low 32 bits of the steady clock.
    void Randomize();
    void SetSeed(uint32_t seed) { FSeed = seed; }
    uint32_t Seed() const { return FSeed; }

    // A number from 0 to n - 1 (0 when n is 0).
    uint32_t Random(uint32_t n);

private:
    uint32_t FSeed = 0;
};

// The calling thread's generator, which the interpretation steps share.
// Analyses may run side by side on several threads; each step that draws
// seeds the generator first, so a thread of its own keeps an analysis's
// draws the same as when the analyses run one after the other.
TPseudoRandom& PseudoRandom();
