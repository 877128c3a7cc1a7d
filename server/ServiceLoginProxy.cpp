/*
 * Turns login-service calls into an operation name and a value list for the base class's Invoke,
 * and reads replies through its RetrieveInto. A caller sends with an Invoke_ method and, once the
 * reply is in, calls the Retrieve_ method of the same operation. The two must agree, because the
 * name selects how the reply is read.
 */
#include "server/ServiceLoginProxy.h"

namespace {

const QString Service = QStringLiteral("servicelogin");

} // namespace

void Tservicelogin_AsyncProxy::Invoke_login(
    const QString& email, const QByteArray& password, int32_t tarvoversion)
{
    Invoke(Service, QStringLiteral("login"), {email, password, tarvoversion});
}

void Tservicelogin_AsyncProxy::Invoke_logout()
{
    // A one-way operation, hence no Retrieve_ counterpart.
    Invoke(Service, QStringLiteral("logout"), {});
}

void Tservicelogin_AsyncProxy::Invoke_responding()
{
    Invoke(Service, QStringLiteral("responding"), {});
}

void Tservicelogin_AsyncProxy::Invoke_checkdatabase()
{
    Invoke(Service, QStringLiteral("checkdatabase"), {});
}

bool Tservicelogin_AsyncProxy::Retrieve_login(ttarvologininfo& logininfo)
{
    return RetrieveInto<bool>(Service, QStringLiteral("login"), logininfo);
}

QString Tservicelogin_AsyncProxy::Retrieve_responding()
{
    return RetrieveInto<QString>(Service, QStringLiteral("responding"));
}

bool Tservicelogin_AsyncProxy::Retrieve_checkdatabase()
{
    return RetrieveInto<bool>(Service, QStringLiteral("checkdatabase"));
}

std::shared_ptr<Tservicelogin_AsyncProxy> Coservicelogin_Async::Create(
    std::shared_ptr<IMessageFormat> format, std::shared_ptr<THttpChannel> channel)
{
    return std::make_shared<Tservicelogin_AsyncProxy>(std::move(format), std::move(channel));
}
