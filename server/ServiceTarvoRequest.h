#pragma once

#include "server/CallEngine.h"
#include "server/HelpPages.h"

// The base of the record-service requests whose failures link to the help
// pages on sending to and receiving from the record server.
class TServiceTarvoRequest : public TTarvoServerProcessMessage
{
public:
    QString failureUrlSendRequest() const override { return QString::fromLatin1(HelpPageSendingToServer); }
    QString failureUrlReceiveRequest() const override
    {
        return QString::fromLatin1(HelpPageReceivingFromServer);
    }
};
