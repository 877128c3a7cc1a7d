#pragma once

#include "foundation/core/Exceptions.h"

// The record model's own error: damaged or unexpected record data and
// misuse of the record classes. Carries only its message.
class EKDFException : public Exception
{
public:
    using Exception::Exception;
};

// A record document (XML) that is not well-formed or lacks the elements the
// reader needs.
class EInvalidXML : public EKDFException
{
public:
    using EKDFException::EKDFException;
};
