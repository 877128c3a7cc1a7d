#pragma once

#include "foundation/core/TObject.h"
#include "record/TarvoEnumerations.h"

#include <array>
#include <cstdint>

// How often each terminal digit occurs in the readings (digit preference):
// the ones digit and the tens digit of the whole part of each value. Use:
// Initialise, UpdateOnes / UpdateTens per value, Finalise (counts become
// shares of Count), then read.
class TNumberFrequency : public TObject
{
public:
    // Every element and the count to 0.
    void Initialise();
    // A value above 2147483647 (or below its negative) raises Exception
    // "Cannot calculate for readings greater than 2147483647".
    void UpdateOnes(float v);
    // A value below 10 counts as tens digit 0.
    void UpdateTens(float v);
    void Finalise();

    // Element 0 .. 10 (10 is never counted); above raises ERangeError.
    float getFrequency(int i) const;
    int32_t Count() const { return FCount; }

private:
    int64_t WholePart(float v) const;

    std::array<float, 11> FFrequencies{};
    int32_t FCount = 0;
};

class TNumberFrequencies : public TObject
{
public:
    TNumberFrequency& Ones() { return FOnes; }
    TNumberFrequency& Tens() { return FTens; }
    const TNumberFrequency& Ones() const { return FOnes; }
    const TNumberFrequency& Tens() const { return FTens; }

private:
    TNumberFrequency FOnes;
    TNumberFrequency FTens;
};

// The value whose digits are counted for a reading of the given type: PEF and
// the flows as they are, the volumes (litres, two decimals) times 100 and
// rounded to the nearest whole number, so that 2.87 l counts as 287.
float DigitCountValue(KDFReadingType readingType, float value);
