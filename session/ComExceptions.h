#pragma once

#include "foundation/core/Exceptions.h"

// Errors of the spreadsheet client.
class EVaskComException : public Exception
{
public:
    using Exception::Exception;
};

// The spreadsheet program cannot be started.
class EVaskComInvalidProgram : public EVaskComException
{
public:
    using EVaskComException::EVaskComException;
};
