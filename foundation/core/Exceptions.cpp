/*
 * Stores each message both as a QString and as UTF-8, so what() only returns a pointer and
 * converts nothing.
 */
#include "foundation/core/Exceptions.h"

Exception::Exception(const QString& message)
    : FMessage(message)
    , FUtf8(message.toStdString())
{ }

void Exception::SetMessage(const QString& message)
{
    FMessage = message;
    FUtf8 = message.toStdString();
}

// The pointer is valid until the next SetMessage or the end of the exception.
const char* Exception::what() const noexcept
{
    return FUtf8.c_str();
}

EIntOverflow::EIntOverflow()
    : EIntError(QStringLiteral("Integer overflow"))
{ }
ERangeError::ERangeError()
    : EIntError(QStringLiteral("Range check error"))
{ }
EInvalidOp::EInvalidOp()
    : EMathError(QStringLiteral("Invalid floating point operation"))
{ }
EZeroDivide::EZeroDivide()
    : EMathError(QStringLiteral("Floating point division by zero"))
{ }
