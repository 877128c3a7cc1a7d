/*
 * Builds the container of an interpreted reading, either with default values or as a copy of
 * another one.
 */
#include "record/SpirometryInterpretedReading.h"

TSpirometryInterpretedReadingContainer::TSpirometryInterpretedReadingContainer()
    : TSpirometryContainer(std::make_unique<TSpirometryInterpretedReadingBase>(),
        std::make_unique<TSpirometryInterpretedReadingReadOnly>(),
        std::make_unique<TSpirometryInterpretedReading>())
{ }

// Delegating first creates the data and views that AssignData needs; the solar reading is copied
// as a pointer, so both refer to the same object.
TSpirometryInterpretedReadingContainer::TSpirometryInterpretedReadingContainer(
    const TSpirometryInterpretedReadingReadOnly& v)
    : TSpirometryInterpretedReadingContainer()
{
    Editable().AssignData(v);
}
