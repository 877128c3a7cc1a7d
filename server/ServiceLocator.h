#pragma once

#include <QString>

#include <memory>

class IMessageFormat;
class THttpChannel;

// The one holder, for the whole program, of the message-format and channel
// pairs a request is sent with: the default pair (the SOAP pair in ordinary
// use), the binary pair and the SOAP pair. All are empty until the server
// address is first applied.
class TTarvoServerServiceLocator
{
public:
    using TFormat = std::shared_ptr<IMessageFormat>;
    using TChannel = std::shared_ptr<THttpChannel>;

    // Stores the three pairs, replacing what was there.
    static void LoadConfiguration(TChannel messageChannel, TFormat messageFormat, TChannel messageChannelBin,
        TFormat messageFormatBin, TChannel messageChannelSOAP, TFormat messageFormatSOAP);
    // Empties every pair (at shut-down of the transport).
    static void Clear();

    static TFormat MessageFormat();
    static TChannel MessageChannel();
    static TFormat MessageFormatBin();
    static TChannel MessageChannelBin();
    static TFormat MessageFormatSOAP();
    static TChannel MessageChannelSOAP();

    // The binary format or channel for "BIN", the SOAP one for "SOAP" (in any
    // case); any other name raises Exception
    // "<name> is not a valid message format, use "BIN" or "SOAP"".
    static TFormat factoryCreateMessageFormat(const QString& formatName);
    static TChannel factoryCreateMessageChannel(const QString& formatName);
};
