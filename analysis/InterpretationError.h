#pragma once

#include "record/KDFExceptions.h"

// Raised by an interpretation step, with a message for the user, when it
// cannot do its work; the interpreter reports it and switches the step off.
class EInterpretationError : public EKDFException
{
public:
    using EKDFException::EKDFException;
};
