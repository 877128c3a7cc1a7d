/*
 * Gives reading and editing access to one shared record of running statistics. The accessors hold
 * only a pointer to it, so a change through the editable one shows at once in the read-only one.
 * The arithmetic is left to the MaxMinMeanTotalSD functions.
 */
#include "foundation/core/ExtendedMaxMinMeanTotalSD.h"

#include "foundation/core/MaxMinMeanTotalSDSteps.h"
#include "foundation/core/TextFileWriters.h"

Extended TExtendedMaxMinMeanTotalSDReadOnly::getValue(TAggregateType at) const
{
    return MaxMinMeanTotalSD::AggregateValue(*this, at, "TExtendedMaxMinMeanTotalSD");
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
    MaxMinMeanTotalSD::Initialise(*FBase);
}

void TExtendedMaxMinMeanTotalSD::Update(Extended value)
{
    MaxMinMeanTotalSD::Update(*FBase, value);
}

void TExtendedMaxMinMeanTotalSD::Finalise()
{
    MaxMinMeanTotalSD::Finalise(*FBase);
}

// Copies finished results as they stand, so a finalised source needs no second Finalise here.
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
    // The record's fields start at 0; Initialise sets the extreme starting values for minimum and
    // maximum.
    Editable()->Initialise();
}
