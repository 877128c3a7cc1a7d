/*
 * Builds the errors that carry a fixed text or the server's class name, and the text for a field
 * that failed to read.
 */
#include "server/ServerExceptions.h"

#include "foundation/core/NumberFormatting.h"

EROException::EROException(const QString& message, const QString& remoteClassName)
    : Exception(message)
    , FRemoteClassName(remoteClassName)
{ }

EReadError::EReadError()
    : Exception(QStringLiteral("Stream read error"))
{ }

ENoServerAddress::ENoServerAddress()
    : Exception(QStringLiteral("No address of the Tarvo Server has been set."))
{ }

// Only a string comes back, so the class and message of the inner error survive as quoted text.
QString FieldReadErrorText(const Exception& error, const QString& fieldName)
{
    return Format(QStringLiteral("Exception \"%s\" with message \"%s\" happens during reading field \"%s\"."),
        {error.ClassName(), error.Message(), fieldName});
}
