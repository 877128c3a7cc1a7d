#pragma once

#include "foundation/core/SecretStore.h"
#include "server/CallEngine.h"
#include "server/ServiceLocator.h"
#include "tests/server/PersonalDetailsFixture.h"
#include "tests/server/ServerFixture.h"
#include "tests/session/SessionFixture.h"

#include <memory>

// Requests run through the call engine against the fake record server in
// one message format, with a personal-details file, a local-backup folder
// and a local-backup secret of the test's own.
class RequestFixture
{
public:
    explicit RequestFixture(const QString& format = QStringLiteral("SOAP"))
        : Format(format)
    { }

    // Runs the request with the recorder as its sink; answers whether the call succeeded.
    bool Run(std::shared_ptr<ITarvoServerProcessMessage> request,
        std::shared_ptr<ITarvoServerCreateProxy> service = std::make_shared<TServiceTarvoProxy>())
    {
        TTarvoServerAsyncCall call(BorrowUserMessageProcessor(Kpd.Messages),
            TTarvoServerServiceLocator::factoryCreateMessageFormat(Format),
            TTarvoServerServiceLocator::factoryCreateMessageChannel(Format), std::move(request),
            std::move(service));
        call.callMessage(nullptr);
        return call.WasCallSuccessfull();
    }

    const std::vector<RecordedUserMessage>& Messages() const { return Kpd.Messages.Messages(); }
    QString BackupFile(int id) const { return Data.Path() + QStringLiteral("/Tarvo/%1.keb").arg(id); }

    QString Format;
    ServerFixture Server;
    PersonalDetailsFixture Kpd;
    TempFolder Data;
    TEnvironmentSwitch DataHome{"XDG_DATA_HOME", Data.Path().toLocal8Bit()};
    TScopedSecretStore Secrets{{{QStringLiteral("LocalBackupPassPhrase"), QStringLiteral("8071993211")}}};
};
