/*
 * Packs a set of enumeration values into one 32-bit word, in which the bit numbered by a value's
 * ordinal tells whether the value is in. Membership, union, intersection and difference are thus
 * plain bit operations, and sets are equal when their words are. Iteration gives a copy of the
 * word to an iterator that stops at the set bits. An enumeration must specialise EnumCount first,
 * as the default 0 fails the static_assert.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <iterator>

// The number of values of an enumeration whose ordinals run from 0 without
// gaps; each enumeration that takes part in sets specialises it.
template <class E> inline constexpr int EnumCount = 0;

// A set of values of a small enumeration (at most 32 values), iterated in
// ordinal order.
template <class E> class TEnumSet
{
    static_assert(EnumCount<E> > 0 && EnumCount<E> <= 32, "TEnumSet needs EnumCount<E> in 1 ... 32");

public:
    constexpr TEnumSet() = default;
    constexpr TEnumSet(std::initializer_list<E> values)
    {
        for (E v : values)
            FBits |= Bit(v);
    }

    // Every value of the enumeration.
    static constexpr TEnumSet All()
    {
        TEnumSet s;
        // Shifting a 32-bit value by 32 is undefined, so a full-size enumeration gets all ones
        // directly; 3 values give (1 << 3) - 1 = 7, which is ordinals 0 to 2.
        s.FBits = EnumCount<E> == 32 ? ~uint32_t{0} : (uint32_t{1} << EnumCount<E>)-1;
        return s;
    }

    constexpr bool Contains(E v) const { return (FBits & Bit(v)) != 0; }
    constexpr void Include(E v) { FBits |= Bit(v); }
    constexpr void Exclude(E v) { FBits &= ~Bit(v); }
    constexpr bool IsEmpty() const { return FBits == 0; }
    constexpr int Count() const { return __builtin_popcount(FBits); }

    constexpr TEnumSet operator|(TEnumSet o) const { return FromBits(FBits | o.FBits); }
    constexpr TEnumSet operator&(TEnumSet o) const { return FromBits(FBits & o.FBits); }
    constexpr TEnumSet operator-(TEnumSet o) const { return FromBits(FBits & ~o.FBits); }
    constexpr bool operator==(const TEnumSet&) const = default;

    class Iterator
    {
    public:
        using value_type = E;
        using difference_type = std::ptrdiff_t;

        constexpr Iterator() = default;
        constexpr Iterator(uint32_t bits, int ordinal)
            : FBits(bits)
            , FOrdinal(ordinal)
        {
            Skip();
        }
        constexpr E operator*() const { return static_cast<E>(FOrdinal); }
        constexpr Iterator& operator++()
        {
            ++FOrdinal;
            Skip();
            return *this;
        }
        constexpr Iterator operator++(int)
        {
            Iterator old = *this;
            ++*this;
            return old;
        }
        // Compares the bits as well as the ordinal, so both ends of a loop must come from the
        // same, unchanged set.
        constexpr bool operator==(const Iterator&) const = default;

    private:
        constexpr void Skip()
        {
            // With bits 0b1010 this stops at 1, then at 3, then runs on to EnumCount, where end()
            // stands.
            while (FOrdinal < EnumCount<E> && (FBits & (uint32_t{1} << FOrdinal)) == 0)
                ++FOrdinal;
        }
        uint32_t FBits = 0;
        int FOrdinal = EnumCount<E>;
    };

    constexpr Iterator begin() const { return Iterator(FBits, 0); }
    constexpr Iterator end() const { return Iterator(FBits, EnumCount<E>); }

private:
    static constexpr uint32_t Bit(E v) { return uint32_t{1} << static_cast<int>(v); }
    static constexpr TEnumSet FromBits(uint32_t bits)
    {
        TEnumSet s;
        s.FBits = bits;
        return s;
    }

    uint32_t FBits = 0;
};
