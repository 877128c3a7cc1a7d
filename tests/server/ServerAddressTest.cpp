/*
 * Checks what happens to a server address handed to a transport, and what the service locator
 * gives out before and after. An accepted address must reach both channels and make the locator
 * return the transport's own message and channel objects; a refused one must leave channels and
 * locator as they were and report a single box. The locator is reached through static calls, so
 * state there outlives a single statement or object, and the tests count on it giving null while a
 * new transport has no address. The later tests cover choosing a pair by format name and making a
 * proxy too early.
 */
#include "server/BinaryMessage.h"
#include "server/HttpChannel.h"
#include "server/MessageAndUrlService.h"
#include "server/ServerExceptions.h"
#include "server/ServerTransport.h"
#include "server/ServiceLocator.h"
#include "server/ServiceTarvoProxy.h"
#include "server/SoapMessage.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Caption and text are joined with " | " exactly as the fixture's handler joins them, so one
// comparison checks both.
const QString InvalidBox =
    QStringLiteral("Invalid \"URL of the Tarvo Server\" | Please type in a valid url, click on "
                   "the link below to see what this should be.");

struct TAddressCase
{
    const char* Address;
    // The SOAP channel's address when accepted; null when refused.
    const char* Soap;
};

// Boxes is declared before FBoxes because members are built in declaration order and destroyed in
// reverse: the list the handler writes to exists for as long as the handler does.
class ServerAddress : public ::testing::TestWithParam<TAddressCase>
{
protected:
    ServerAddress()
        : FBoxes([this](const QString& caption, const QString& text, const QString&) {
            // The unnamed third argument is dropped, so these tests say nothing about the link
            // passed along with a box.
            Boxes << caption + QStringLiteral(" | ") + text;
        })
    { }

    QStringList Boxes;

private:
    TScopedServerMessageAndUrlHandler FBoxes;
};

} // namespace

TEST_P(ServerAddress, IsAcceptedOnlyWhenItEndsInBin)
{
    TServerTransport transport;
    // Building a transport alone must publish nothing. These checks also fail if the transport of
    // an earlier case left its objects behind in the locator.
    EXPECT_EQ(TTarvoServerServiceLocator::MessageFormat(), nullptr);
    EXPECT_EQ(TTarvoServerServiceLocator::MessageChannelBin(), nullptr);

    const QString address = QString::fromLatin1(GetParam().Address);
    transport.setInternetWebServiceUrl(address);
    if (GetParam().Soap) {
        EXPECT_TRUE(Boxes.isEmpty());
        EXPECT_EQ(transport.ROChannel().TargetUrl(), address);
        EXPECT_EQ(transport.ROSOAPChannel().TargetUrl(), QString::fromLatin1(GetParam().Soap));
        // Comparing pointers proves that the locator hands out the transport's own objects and not
        // equal copies. The calls without a format in their name must give the SOAP pair.
        EXPECT_EQ(TTarvoServerServiceLocator::MessageChannel().get(), &transport.ROSOAPChannel());
        EXPECT_EQ(TTarvoServerServiceLocator::MessageFormat().get(), &transport.ROSOAPMessage());
        EXPECT_EQ(TTarvoServerServiceLocator::MessageChannelBin().get(), &transport.ROChannel());
        EXPECT_EQ(TTarvoServerServiceLocator::MessageFormatBin().get(), &transport.ROMessage());
        EXPECT_EQ(TTarvoServerServiceLocator::MessageChannelSOAP().get(), &transport.ROSOAPChannel());
        EXPECT_EQ(TTarvoServerServiceLocator::MessageFormatSOAP().get(), &transport.ROSOAPMessage());
        return;
    }
    EXPECT_EQ(Boxes, QStringList{InvalidBox});
    // With no good address before it, a refusal leaves both channels on the same InitialAddress;
    // no SOAP variant is derived from it.
    EXPECT_EQ(transport.ROChannel().TargetUrl(), QString::fromLatin1(TServerTransport::InitialAddress));
    EXPECT_EQ(transport.ROSOAPChannel().TargetUrl(), QString::fromLatin1(TServerTransport::InitialAddress));
    EXPECT_EQ(TTarvoServerServiceLocator::MessageFormat(), nullptr);
    EXPECT_EQ(TTarvoServerServiceLocator::MessageChannelSOAP(), nullptr);

    // A refused address after a good one keeps the good one everywhere.
    Boxes.clear();
    // Boxes was emptied first, so the single box expected below belongs to the second call, and
    // the good address must have added none.
    transport.setInternetWebServiceUrl(QStringLiteral("http://good.example/cgi/x.exe/BIN"));
    transport.setInternetWebServiceUrl(address);
    EXPECT_EQ(Boxes, QStringList{InvalidBox});
    EXPECT_EQ(transport.ROChannel().TargetUrl(), QStringLiteral("http://good.example/cgi/x.exe/BIN"));
    EXPECT_EQ(transport.ROSOAPChannel().TargetUrl(), QStringLiteral("http://good.example/cgi/x.exe/SOAP"));
    EXPECT_EQ(TTarvoServerServiceLocator::MessageChannelBin().get(), &transport.ROChannel());
}

// Lower-case bin is accepted. A trailing slash or a longer word such as binary is refused, and so
// are two addresses that do end in /bin: one has the scheme ftp, the other has no host.
INSTANTIATE_TEST_SUITE_P(Addresses, ServerAddress,
    ::testing::Values(TAddressCase{"http://server.example/tarvo/BIN", "http://server.example/tarvo/SOAP"},
        TAddressCase{"https://host/cgi/x.exe/bin", "https://host/cgi/x.exe/SOAP"},
        TAddressCase{"http://server.example/tarvo/bin/", nullptr},
        TAddressCase{"http://server.example/tarvo/binary", nullptr}, TAddressCase{"ftp://host/bin", nullptr},
        TAddressCase{"http:///bin", nullptr}, TAddressCase{"", nullptr}));

TEST(ServiceLocator, TheFactoryAnswersThePairOfTheNamedFormat)
{
    TServerTransport transport;
    // A known format name before any address gives null; an exception is kept for names that are
    // not known.
    EXPECT_EQ(TTarvoServerServiceLocator::factoryCreateMessageFormat(QStringLiteral("soap")), nullptr);
    transport.setInternetWebServiceUrl(QStringLiteral("http://server.example/bin"));
    EXPECT_EQ(TTarvoServerServiceLocator::factoryCreateMessageFormat(QStringLiteral("soap")).get(),
        &transport.ROSOAPMessage());
    // "Bin" here and "BIN" below must find the same pair, as the case of the name does not count.
    EXPECT_EQ(TTarvoServerServiceLocator::factoryCreateMessageChannel(QStringLiteral("Bin")).get(),
        &transport.ROChannel());
    EXPECT_EQ(TTarvoServerServiceLocator::factoryCreateMessageFormat(QStringLiteral("BIN")).get(),
        &transport.ROMessage());
    const QString refused = QStringLiteral("xml is not a valid message format, use \"BIN\" or \"SOAP\"");
    // The unary plus turns each lambda into a plain function pointer. Without it the two would
    // have different types and the braced list could not be deduced for the loop.
    for (const auto& factory :
        {+[](const QString& name) { TTarvoServerServiceLocator::factoryCreateMessageFormat(name); },
            +[](const QString& name) { TTarvoServerServiceLocator::factoryCreateMessageChannel(name); }}) {
        try {
            factory(QStringLiteral("xml"));
            // ADD_FAILURE records the failure and goes on, so the second factory is still tried
            // when the first one accepts the name.
            ADD_FAILURE() << "xml accepted";
        } catch (const Exception& error) {
            EXPECT_EQ(error.Message(), refused);
        }
    }
}

TEST(ServiceLocator, AProxyMadeBeforeAnyAddressIsAppliedIsRefused)
{
    TServerTransport transport;
    try {
        // Both arguments are null at this point, since the transport exists but has no address.
        // Create must refuse them itself with a text the user can understand, before any operation
        // is invoked.
        Coservicetarvo_Async::Create(
            TTarvoServerServiceLocator::MessageFormat(), TTarvoServerServiceLocator::MessageChannel());
        ADD_FAILURE() << "proxy made";
    } catch (const ENoServerAddress& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("No address of the Tarvo Server has been set."));
    }
}
