#pragma once

#include "foundation/core/TObject.h"

#include <QString>

#include <exception>
#include <string>

// Base of every exception the program raises. Carries the message text
// exactly as the user is shown it.
class Exception : public std::exception, public TObject
{
public:
    explicit Exception(const QString& message);

    const QString& Message() const noexcept { return FMessage; }
    void SetMessage(const QString& message);

    const char* what() const noexcept override;

private:
    QString FMessage;
    std::string FUtf8;
};

// Run-time library errors, with the texts the original run time used.
class EConvertError : public Exception
{
public:
    using Exception::Exception;
};
class EInOutError : public Exception
{
public:
    using Exception::Exception;
};
class EInvalidCast : public Exception
{
public:
    using Exception::Exception;
};
class EIntError : public Exception
{
public:
    using Exception::Exception;
};
class EIntOverflow : public EIntError
{
public:
    EIntOverflow();
    using EIntError::EIntError;
};
class ERangeError : public EIntError
{
public:
    ERangeError();
    using EIntError::EIntError;
};
class EMathError : public Exception
{
public:
    using Exception::Exception;
};
class EInvalidOp : public EMathError
{
public:
    EInvalidOp();
    using EMathError::EMathError;
};
class EZeroDivide : public EMathError
{
public:
    EZeroDivide();
    using EMathError::EMathError;
};

// A format error found by the text-file token readers.
class EVaskFileException : public Exception
{
public:
    using Exception::Exception;
};

// A group of the analysis of variance has no data.
class EVaskDiv0 : public Exception
{
public:
    using Exception::Exception;
};

// Invalid input to the F-distribution probability.
class EFDistributionInputException : public Exception
{
public:
    using Exception::Exception;
};

// Misuse of one of the observable lists.
class EVaskListException : public Exception
{
public:
    using Exception::Exception;
};
