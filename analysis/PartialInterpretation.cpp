/*
 * Manages the two possible outputs of a step: its own copied days, or references to the input's
 * days. FFreeObjects records which one is current, and PassThrough and CopyInToOut set it before
 * they refill the lists.
 */
#include "analysis/PartialInterpretation.h"

#include "foundation/core/Exceptions.h"

#include <utility>

TPartialInterpretation::TPartialInterpretation()
    : FPseudoDaysOut(std::make_unique<TPseudoDayListContainer>())
    , FPseudoDaysOutROO(std::make_unique<TPseudoDayReadOnlyObjectListContainer>())
{ }

TPartialInterpretation::~TPartialInterpretation()
{
    // References first: they point into lists that may be freed with the own output.
    FPseudoDaysOutROO->Editable().Clear();
}

const TPseudoDayListReadOnly& TPartialInterpretation::PseudoDaysOut() const
{
    if (FFreeObjects)
        return FPseudoDaysOut->Locked();
    return FPseudoDaysOutROO->Locked();
}

// Turns a forgotten SetPseudoDaysIn into an exception that names the step.
const TPseudoDayListReadOnly& TPartialInterpretation::In() const
{
    if (!FPseudoDaysIn)
        throw Exception(QStringLiteral("%1 has no input days").arg(ClassName()));
    return *FPseudoDaysIn;
}

void TPartialInterpretation::ClearOutputs()
{
    FPseudoDaysOutROO->Editable().Clear();
    FPseudoDaysOut->Editable().Clear();
}

// The output only refers to the input's days, so the input must outlive its use.
void TPartialInterpretation::PassThrough()
{
    FFreeObjects = false;
    ClearOutputs();
    FPseudoDaysOutROO->Editable().Copy(In());
}

void TPartialInterpretation::CopyInToOut()
{
    FFreeObjects = true;
    ClearOutputs();
    Out().Copy(In());
}

// FFreeObjects is left as it is. After PassThrough the list handed over is empty, because
// ClearOutputs emptied it.
std::unique_ptr<TPseudoDayListContainer> TPartialInterpretation::TakeOwnOutput()
{
    return std::exchange(FPseudoDaysOut, std::make_unique<TPseudoDayListContainer>());
}
