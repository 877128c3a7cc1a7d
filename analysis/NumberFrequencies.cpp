/*
 * Counts the last or second-last digit of the whole part of values and turns the counts into
 * shares; a separate function first scales volumes so that their decimals become countable digits.
 */
#include "analysis/NumberFrequencies.h"

#include "foundation/core/Exceptions.h"
#include "foundation/core/RealNumbers.h"

#include <cmath>

void TNumberFrequency::Initialise()
{
    FFrequencies.fill(0);
    FCount = 0;
}

int64_t TNumberFrequency::WholePart(float v) const
{
    constexpr double Limit = 2147483647.0;
    // NaN needs its own test, since it compares false with any limit.
    if (std::isnan(v) || std::fabs(static_cast<double>(v)) > Limit)
        throw Exception(QStringLiteral("Cannot calculate for readings greater than 2147483647"));
    return Trunc(std::fabs(static_cast<Extended>(v)));
}

void TNumberFrequency::UpdateOnes(float v)
{
    // Comes before the counting, so a value that raises leaves the counts unchanged.
    const int64_t n = WholePart(v);
    ++FCount;
    FFrequencies[n % 10] += 1;
}

void TNumberFrequency::UpdateTens(float v)
{
    const int64_t n = WholePart(v);
    ++FCount;
    // 287 gives 87 / 10 = 8, 45 gives 4 and 7 gives 0.
    FFrequencies[n >= 100 ? (n % 100) / 10 : n / 10] += 1;
}

// Call once per Initialise: a second call would divide the shares again. Without values the
// elements stay 0.
void TNumberFrequency::Finalise()
{
    if (FCount == 0)
        return;
    for (int i = 0; i < 10; ++i)
        FFrequencies[i] /= static_cast<float>(FCount);
}

float TNumberFrequency::getFrequency(int i) const
{
    if (i < 0 || i > 10)
        throw ERangeError();
    return FFrequencies[i];
}

float DigitCountValue(KDFReadingType readingType, float value)
{
    switch (readingType) {
    case ortFEV1:
    case ortFEV3:
    case ortFEV6:
    case ortFVC:
        // Rounding matters: 2.87 as a float lies slightly below 2.87, and cutting off would give
        // 286.
        return static_cast<float>(Round(static_cast<Extended>(value) * 100));
    default:
        return value;
    }
}
