/*
 * Computes polygon areas, rounds real numbers to whole numbers or multiples, and reduces lists to
 * a sum or the place of their maximum. Both multiple functions share a helper that truncates the
 * quotient and tells on which side the cut-off fraction lay.
 */
#include "foundation/core/NumericRoutines.h"

#include "foundation/core/CheckedInt.h"
#include "foundation/core/Exceptions.h"

#include <cmath>
#include <limits>

// Sums cross products of neighbouring points and adds no closing edge, so the last point must
// repeat the first; a triangle thus takes 4 points. The sign follows the direction: (0,0), (4,0),
// (4,3), (0,0) gives 6, the reverse order -6.
double PolygonArea(std::span<const QPoint> points)
{
    if (points.size() < 4)
        throw Exception(QStringLiteral("PolygonArea:  Polygon is degenerate"));
    double sum = 0;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const QPoint& p = points[i];
        const QPoint& q = points[i + 1];
        sum += CheckedSub(CheckedMul(p.x(), q.y()), CheckedMul(q.x(), p.y()));
    }
    return sum * 0.5;
}

int32_t RoundUp(Extended x)
{
    const Extended whole = std::trunc(x);
    // Written as a negation so that NaN, which fails both comparisons, is refused too.
    if (!(whole >= std::numeric_limits<int32_t>::min() && whole <= std::numeric_limits<int32_t>::max()))
        throw ERangeError();
    const auto result = static_cast<int32_t>(whole);
    // Rounds towards positive infinity: 2.1 gives 3, -2.1 gives -2.
    return (x - whole > 0) ? CheckedAdd(result, 1) : result;
}

namespace {

// The quotient Value / Multiple truncated through a 64-bit integer, and
// whether a fractional part was cut off above (+1) or below (-1) it.
struct TruncatedQuotient
{
    int64_t whole;
    int direction;
};

TruncatedQuotient Quotient(Extended Value, Extended Multiple)
{
    if (Multiple == 0)
        throw EZeroDivide();
    const Extended q = Value / Multiple;
    const int64_t whole = Trunc(q);
    const Extended rest = q - static_cast<Extended>(whole);
    return {whole, rest > 0 ? 1 : (rest < 0 ? -1 : 0)};
}

int64_t CheckedStep(int64_t value, int64_t step)
{
    int64_t r;
    if (__builtin_add_overflow(value, step, &r))
        throw EIntOverflow();
    return r;
}

} // namespace

Extended RoundUpToMultiple(Extended Value, Extended Multiple)
{
    // 7 and 2 give 3.5, so 4 and the result 8; -7 gives -3 and -6.
    const TruncatedQuotient q = Quotient(Value, Multiple);
    const int64_t ceiling = q.direction > 0 ? CheckedStep(q.whole, 1) : q.whole;
    return Multiple * static_cast<Extended>(ceiling);
}

Extended RoundDownToMultiple(Extended Value, Extended Multiple)
{
    const TruncatedQuotient q = Quotient(Value, Multiple);
    const int64_t floor = q.direction < 0 ? CheckedStep(q.whole, -1) : q.whole;
    return Multiple * static_cast<Extended>(floor);
}

Extended SumValues(std::span<const Extended> values)
{
    Extended sum = 0;
    for (const Extended v : values)
        sum += v;
    return sum;
}

int32_t IndexOfMaxValue(std::span<const Extended> values)
{
    if (values.empty())
        throw ERangeError();
    std::size_t best = 0;
    // The strict comparison keeps the first of equal maxima.
    for (std::size_t i = 1; i < values.size(); ++i)
        if (values[i] > values[best])
            best = i;
    if (best > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()))
        throw ERangeError();
    return static_cast<int32_t>(best);
}
