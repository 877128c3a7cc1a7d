#pragma once

#include "server/HttpChannel.h"
#include "server/MessageAndUrlService.h"
#include "server/ServerTransport.h"
#include "server/ServiceLocator.h"
#include "server/ServiceLoginProxy.h"
#include "server/ServiceTarvoProxy.h"
#include "tests/support/FakeRecordServer.h"
#include "tests/support/Raised.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTest>

// Waits, within a bound, until the proxy's request has ended.
inline bool WaitForAnswer(const TServerAsyncProxy& proxy)
{
    return QTest::qWaitFor([&] { return !proxy.Busy(); }, 10000);
}

// A transport pointed at a fake record server on 127.0.0.1, with the
// message-and-link boxes recorded instead of shown.
class ServerFixture
{
public:
    explicit ServerFixture(std::optional<FakeTlsFiles> tls = std::nullopt)
        : Server(std::move(tls))
        , FBoxes([this](const QString& caption, const QString& text, const QString&) {
            Boxes << caption + QStringLiteral(" | ") + text;
        })
    {
        Transport.setInternetWebServiceUrl(Server.BaseUrl() + QStringLiteral("/bin"));
    }

    // A proxy over the binary ("BIN") or SOAP pair of the locator.
    template <typename TCo> auto Proxy(const QString& format)
    {
        return TCo::Create(TTarvoServerServiceLocator::factoryCreateMessageFormat(format),
            TTarvoServerServiceLocator::factoryCreateMessageChannel(format));
    }

    FakeRecordServer Server;
    TServerTransport Transport;
    QStringList Boxes;

private:
    TScopedServerMessageAndUrlHandler FBoxes;
};

inline FakeValue Says(const QByteArray& text, const QByteArray& url = {})
{
    return FakeValue::Struct(QStringLiteral("ttarvosays"), {QStringLiteral("text"), QStringLiteral("url")},
        {FakeValue::Ansi(text), FakeValue::Ansi(url)});
}

inline FakeValue OpenFile(int32_t recordid, double startdate, double enddate)
{
    return FakeValue::Struct(QStringLiteral("ttarvoopenfile"),
        {QStringLiteral("recordid"), QStringLiteral("startdate"), QStringLiteral("enddate")},
        {FakeValue::Int(recordid), FakeValue::Date(startdate), FakeValue::Date(enddate)});
}
