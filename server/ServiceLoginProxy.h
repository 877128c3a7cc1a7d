#pragma once

#include "server/AsyncProxy.h"
#include "server/ServerTypes.h"

// The asynchronous proxy of "servicelogin": an Invoke_ method per operation
// takes its in-parameters and sends the request; a Retrieve_ method per
// operation with a reply answers "Result" and hands back the outs.
class Tservicelogin_AsyncProxy : public TServerAsyncProxy
{
public:
    using TServerAsyncProxy::TServerAsyncProxy;

    void Invoke_login(const QString& email, const QByteArray& password, int32_t tarvoversion);
    void Invoke_logout();
    void Invoke_responding();
    void Invoke_checkdatabase();

    bool Retrieve_login(ttarvologininfo& logininfo);
    QString Retrieve_responding();
    bool Retrieve_checkdatabase();
};

struct Coservicelogin_Async
{
    // A new proxy bound to the format and channel; raises ENoServerAddress when one is missing.
    static std::shared_ptr<Tservicelogin_AsyncProxy> Create(
        std::shared_ptr<IMessageFormat> format, std::shared_ptr<THttpChannel> channel);
};
