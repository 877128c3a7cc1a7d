/*
 * Keeps one process-wide set of channel and message-format pairs in a function-local static and
 * hands out shared pointers to them. LoadConfiguration fills the set and Clear empties it, so
 * before the first and after the second the getters answer null. The two factory methods turn a
 * format name into a choice between the binary and the SOAP getter, and so read the same state.
 */
#include "server/ServiceLocator.h"

#include "foundation/core/Exceptions.h"
#include "foundation/core/PlatformText.h"
#include "server/HttpChannel.h"
#include "server/IMessageFormat.h"

namespace {

// LoadConfiguration fills this by position, so the member order is also its argument order;
// swapping two channels or two formats here would still compile.
struct TPairs
{
    TTarvoServerServiceLocator::TChannel Channel;
    TTarvoServerServiceLocator::TFormat Format;
    TTarvoServerServiceLocator::TChannel ChannelBin;
    TTarvoServerServiceLocator::TFormat FormatBin;
    TTarvoServerServiceLocator::TChannel ChannelSOAP;
    TTarvoServerServiceLocator::TFormat FormatSOAP;
};

TPairs& Instance()
{
    // Built on the first call, so initialisers of statics in other files can reach it too.
    static TPairs pairs;
    return pairs;
}

// True for "BIN", false for "SOAP"; raises for any other name.
bool IsBinaryName(const QString& formatName)
{
    if (SameText(formatName, QStringLiteral("BIN")))
        return true;
    if (SameText(formatName, QStringLiteral("SOAP")))
        return false;
    throw Exception(formatName + QStringLiteral(" is not a valid message format, use \"BIN\" or \"SOAP\""));
}

} // namespace

void TTarvoServerServiceLocator::LoadConfiguration(TChannel messageChannel, TFormat messageFormat,
    TChannel messageChannelBin, TFormat messageFormatBin, TChannel messageChannelSOAP,
    TFormat messageFormatSOAP)
{
    Instance() = {std::move(messageChannel), std::move(messageFormat), std::move(messageChannelBin),
        std::move(messageFormatBin), std::move(messageChannelSOAP), std::move(messageFormatSOAP)};
}

void TTarvoServerServiceLocator::Clear()
{
    Instance() = {};
}

TTarvoServerServiceLocator::TFormat TTarvoServerServiceLocator::MessageFormat()
{
    // The copy keeps the format alive for its holder even after Clear or a new LoadConfiguration.
    return Instance().Format;
}

TTarvoServerServiceLocator::TChannel TTarvoServerServiceLocator::MessageChannel()
{
    return Instance().Channel;
}

TTarvoServerServiceLocator::TFormat TTarvoServerServiceLocator::MessageFormatBin()
{
    return Instance().FormatBin;
}

TTarvoServerServiceLocator::TChannel TTarvoServerServiceLocator::MessageChannelBin()
{
    return Instance().ChannelBin;
}

TTarvoServerServiceLocator::TFormat TTarvoServerServiceLocator::MessageFormatSOAP()
{
    return Instance().FormatSOAP;
}

TTarvoServerServiceLocator::TChannel TTarvoServerServiceLocator::MessageChannelSOAP()
{
    return Instance().ChannelSOAP;
}

TTarvoServerServiceLocator::TFormat TTarvoServerServiceLocator::factoryCreateMessageFormat(
    const QString& formatName)
{
    // The name is checked first, so a wrong one raises even while the pairs are empty.
    return IsBinaryName(formatName) ? MessageFormatBin() : MessageFormatSOAP();
}

TTarvoServerServiceLocator::TChannel TTarvoServerServiceLocator::factoryCreateMessageChannel(
    const QString& formatName)
{
    return IsBinaryName(formatName) ? MessageChannelBin() : MessageChannelSOAP();
}
