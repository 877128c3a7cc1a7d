#pragma once

#include <QString>

// What the user is told when the record server cannot be reached. The
// message box offers the connection checker for exactly this text, so it is
// written once, here, for the server exchange and the box alike.
inline QString CannotCommunicateWithServerMessage()
{
    return QStringLiteral(
        "Cannot communicate with the Tarvo server. There are only really three reasons why this could be "
        "happening. \r\n\r\n1. You cannot connect to the internet. \r\n\r\n2. The Tarvo server or website is "
        "having a problem. \r\n\r\n3. Your firewall is blocking the connection. \r\n\r\nPlease open the "
        "\"Connection Checker\" or alternatively use the link below to work out what the problem is.");
}
