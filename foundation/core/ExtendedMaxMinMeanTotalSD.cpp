#include "foundation/core/ExtendedMaxMinMeanTotalSD.h"

#include "foundation/core/CheckedInt.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/TextFileWriters.h"

#include <limits>

Extended TExtendedMaxMinMeanTotalSDReadOnly::getValue(TAggregateType at) const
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
    throw Exception(QStringLiteral("TExtendedMaxMinMeanTotalSD: Unsupported aggregate type."));
}

Extended TExtendedMaxMinMeanTotalSDReadOnly::CoefficientOfVariance() const
{
    if (Mean() == 0)
        return 0;
    return SD() / Mean();
}

void TExtendedMaxMinMeanTotalSDReadOnly::ToFile(TextFile& F) const
{
    WriteFloat(F, Min());
    WriteComma(F);
    WriteFloat(F, Mean());
    WriteComma(F);
    WriteFloat(F, Max());
}

void TExtendedMaxMinMeanTotalSD::Initialise()
{
    FBase->fcount = 0;
    FBase->ftotal = 0;
    FBase->fmean = 0;
    FBase->fsd = 0;
    FBase->fsem = 0;
    FBase->fsxx = 0;
    FBase->fmin = std::numeric_limits<Extended>::max();
    FBase->fmax = -std::numeric_limits<Extended>::max();
}

void TExtendedMaxMinMeanTotalSD::Update(Extended value)
{
    if (value < FBase->fmin)
        FBase->fmin = value;
    if (value > FBase->fmax)
        FBase->fmax = value;
    FBase->ftotal += value;
    FBase->fsxx += value * value;
    FBase->fcount = CheckedAdd(FBase->fcount, 1);
}

void TExtendedMaxMinMeanTotalSD::Finalise()
{
    if (FBase->fcount == 0) {
        FBase->fmin = 0;
        FBase->fmax = 0;
        FBase->fmean = 0;
    } else {
        FBase->fmean = FBase->ftotal / FBase->fcount;
    }
    const TSpread spread = SampleSpread(FBase->fcount, FBase->ftotal * FBase->ftotal, FBase->fsxx);
    FBase->fsd = spread.sd;
    FBase->fsem = spread.sem;
}

void TExtendedMaxMinMeanTotalSD::Copy(const TExtendedMaxMinMeanTotalSDReadOnly& source)
{
    FBase->fcount = source.Count();
    FBase->ftotal = source.Total();
    FBase->fmean = source.Mean();
    FBase->fsd = source.SD();
    FBase->fmin = source.Min();
    FBase->fmax = source.Max();
    FBase->fsxx = source.SumOfSquares();
    FBase->fsem = source.SEM();
}

TExtendedMaxMinMeanTotalSDContainer::TExtendedMaxMinMeanTotalSDContainer()
{
    Editable()->Initialise();
}
