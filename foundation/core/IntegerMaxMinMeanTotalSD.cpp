/*
 * Applies the shared accumulator steps to the data behind FBase, which the read-only accessor
 * reads.
 */
#include "foundation/core/IntegerMaxMinMeanTotalSD.h"

#include "foundation/core/MaxMinMeanTotalSDSteps.h"

Extended TIntegerMaxMinMeanTotalSDReadOnly::getValue(TAggregateType at) const
{
    return MaxMinMeanTotalSD::AggregateValue(*this, at, "TIntegerMaxMinMeanTotalSD");
}

void TIntegerMaxMinMeanTotalSD::Initialise()
{
    MaxMinMeanTotalSD::Initialise(*FBase);
}

void TIntegerMaxMinMeanTotalSD::Update(int32_t value)
{
    MaxMinMeanTotalSD::Update(*FBase, value);
}

void TIntegerMaxMinMeanTotalSD::Finalise()
{
    MaxMinMeanTotalSD::Finalise(*FBase);
}

TIntegerMaxMinMeanTotalSDContainer::TIntegerMaxMinMeanTotalSDContainer()
{
    // The data's own defaults put Min and Max at 0, so without this step a run of positive values
    // would report a Min of 0.
    Editable()->Initialise();
}
