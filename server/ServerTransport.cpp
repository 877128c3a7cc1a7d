/*
 * Sets up the binary and SOAP channels with their message formats and hands them to the service
 * locator once a server address is accepted. The constructor only points the channels at the
 * initial address; the locator is configured by setInternetWebServiceUrl.
 */
#include "server/ServerTransport.h"

#include "foundation/core/Exceptions.h"
#include "server/BinaryMessage.h"
#include "server/HelpPages.h"
#include "server/HttpChannel.h"
#include "server/MessageAndUrlService.h"
#include "server/ReplyInspection.h"
#include "server/ServiceLocator.h"
#include "server/SoapMessage.h"

TServerTransport::TServerTransport()
    : FROChannel(std::make_shared<THttpChannel>())
    , FROSOAPChannel(std::make_shared<THttpChannel>())
    , FROMessage(std::make_shared<TRoBinaryMessage>())
    , FROSOAPMessage(std::make_shared<TRoSoapMessage>())
{
    const QString initial = QString::fromLatin1(InitialAddress);
    FROChannel->SetTargetUrl(initial);
    FROSOAPChannel->SetTargetUrl(initial);
    FROMessage->SetReplyInspection(TarvoServerPreProcessMessage);
    FROSOAPMessage->SetReplyInspection(TarvoServerPreProcessMessage);
}

TServerTransport::~TServerTransport()
{
    // Runs before the members are destroyed, while this object still holds its channels and
    // messages.
    TTarvoServerServiceLocator::Clear();
}

void TServerTransport::setInternetWebServiceUrl(const QString& url)
{
    // Kept because the binary channel takes the new address before its ending is checked.
    const QString previous = FROChannel->TargetUrl();
    try {
        FROChannel->SetTargetUrl(url);
        if (!url.endsWith(QStringLiteral("/bin"), Qt::CaseInsensitive))
            throw Exception(QStringLiteral("The address does not end in /bin"));
        FROSOAPChannel->SetTargetUrl(url.left(url.size() - 3) + QStringLiteral("SOAP"));
    } catch (const Exception&) {
        ShowServerMessageAndUrl(QStringLiteral("Invalid \"URL of the Tarvo Server\""),
            QStringLiteral("Please type in a valid url, click on the link below to see what this should be."),
            QString::fromLatin1(HelpPageServerAddress));
        // The old address may be refused too; that error is dropped, as the user has already been
        // told.
        try {
            FROChannel->SetTargetUrl(previous);
        } catch (const Exception&) { }
        // Leaving here keeps the locator's earlier configuration.
        return;
    }
    TTarvoServerServiceLocator::LoadConfiguration(
        FROSOAPChannel, FROSOAPMessage, FROChannel, FROMessage, FROSOAPChannel, FROSOAPMessage);
}
