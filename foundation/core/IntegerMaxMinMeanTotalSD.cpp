#include "foundation/core/IntegerMaxMinMeanTotalSD.h"

#include "foundation/core/CheckedInt.h"
#include "foundation/core/Exceptions.h"

#include <limits>

namespace {

// Exact for every 32-bit value, and exactly representable in Extended.
Extended Square(int32_t value)
{
    return static_cast<Extended>(static_cast<int64_t>(value) * value);
}

} // namespace

Extended TIntegerMaxMinMeanTotalSDReadOnly::getValue(TAggregateType at) const
{
    switch (at) {
    case atMin:
        return Min();
    case atMean:
        return Mean();
    case atMax:
        return Max();
    case atCount:
        return Count();
    case atTotal:
        return Total();
    case atU95CISDN:
        return Upper95SDNormal();
    case atL95CISDN:
        return Lower95SDNormal();
    case atU95CISEMN:
        return Upper95SEMNormal();
    case atL95CISEMN:
        return Lower95SEMNormal();
    case atMode:
    case atSD:
        break;
    }
    throw Exception(QStringLiteral("TIntegerMaxMinMeanTotalSD: Unsupported aggregate type."));
}

void TIntegerMaxMinMeanTotalSD::Initialise()
{
    FBase->fcount = 0;
    FBase->ftotal = 0;
    FBase->fmean = 0;
    FBase->fsd = 0;
    FBase->fsem = 0;
    FBase->fsxx = 0;
    FBase->fmin = std::numeric_limits<int32_t>::max();
    FBase->fmax = std::numeric_limits<int32_t>::min();
}

void TIntegerMaxMinMeanTotalSD::Update(int32_t value)
{
    if (value < FBase->fmin)
        FBase->fmin = value;
    if (value > FBase->fmax)
        FBase->fmax = value;
    FBase->ftotal = CheckedAdd(FBase->ftotal, value);
    FBase->fsxx += Square(value);
    FBase->fcount = CheckedAdd(FBase->fcount, 1);
}

void TIntegerMaxMinMeanTotalSD::Finalise()
{
    if (FBase->fcount == 0) {
        FBase->fmin = 0;
        FBase->fmax = 0;
        FBase->fmean = 0;
    } else {
        FBase->fmean = static_cast<Extended>(FBase->ftotal) / FBase->fcount;
    }
    const TSpread spread = SampleSpread(FBase->fcount, Square(FBase->ftotal), FBase->fsxx);
    FBase->fsd = spread.sd;
    FBase->fsem = spread.sem;
}

TIntegerMaxMinMeanTotalSDContainer::TIntegerMaxMinMeanTotalSDContainer()
{
    Editable()->Initialise();
}
