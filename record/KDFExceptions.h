#pragma once

#include "foundation/core/Exceptions.h"

// The record model's own errors.
class EKDFException : public Exception
{
public:
    using Exception::Exception;
};

// A structural error of a record document.
class EInvalidXML : public EKDFException
{
public:
    using EKDFException::EKDFException;
};
