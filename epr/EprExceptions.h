#pragma once

#include "foundation/core/Exceptions.h"

// A refusal of the EPR link itself (a folder outside the EPR folder...), with
// its own message.
class EEPR : public Exception
{
public:
    using Exception::Exception;
};

// A failure of the database: a connection, a statement or a procedure. The
// message is the driver's error text only; it never holds a connection
// string or a password.
class EDatabaseError : public Exception
{
public:
    using Exception::Exception;
};
