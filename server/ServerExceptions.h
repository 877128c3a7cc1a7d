#pragma once

#include "foundation/core/Exceptions.h"

#include <QString>

// Errors of the record-server exchange.

// A fault the server answered with; the message is the server's text and
// RemoteClassName the class the server named.
class EROException : public Exception
{
public:
    explicit EROException(const QString& message, const QString& remoteClassName = QString());

    const QString& RemoteClassName() const { return FRemoteClassName; }

private:
    QString FRemoteClassName;
};

// The server no longer knows the session of the client identity: log on again.
class EROSessionNotFound : public EROException
{
public:
    using EROException::EROException;
};

// The server refused the request because nobody is logged on.
class enotauthenticated : public EROException
{
public:
    using EROException::EROException;
};

// A reply that cannot be read. Raised for a field with the text
// Exception "<class>" with message "<message>" happens during reading field "<field>".
class EROMessageReadError : public Exception
{
public:
    using Exception::Exception;
};

// Reading a reply ran past its end or met a length or count larger than the
// bytes left.
class EReadError : public Exception
{
public:
    EReadError();
    using Exception::Exception;
};

// A reply larger than the client accepts: too many bytes as received or
// inflated, or arrays that would take too much memory (ReplyLimits.h).
class EReplyTooLarge : public Exception
{
public:
    using Exception::Exception;
};

// A reply named a struct type the service definition does not have.
class EROUnknownType : public Exception
{
public:
    using Exception::Exception;
};

// An HTML page came back in place of a server reply (a firewall or proxy
// answering); the message is the page's text from "<html>" to "</html>", lower case.
class ETarvoServerCallReturnsHTML : public Exception
{
public:
    using Exception::Exception;
};

// The request ended without any reply from the server (refused, no such host,
// time-out, certificate refused, connection closed). The message is the
// network layer's description.
class ENoServerReply : public Exception
{
public:
    using Exception::Exception;
};

// The program itself ended the exchange (too slow, past its whole-exchange
// limit) or refused the connection (a certificate it cannot trust); the
// message is the user's text saying why (THttpChannel::EndReason).
class ETarvoEndedExchange : public ENoServerReply
{
public:
    using ENoServerReply::ENoServerReply;
};

// A request was made before the address of the record server was applied.
class ENoServerAddress : public Exception
{
public:
    ENoServerAddress();
};

// The message for a field that failed to read with the error given.
QString FieldReadErrorText(const Exception& error, const QString& fieldName);

// A channel refused its address.
class EROChannelError : public Exception
{
public:
    using Exception::Exception;
};
