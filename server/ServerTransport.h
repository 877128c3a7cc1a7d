#pragma once

#include <QString>

#include <memory>

class THttpChannel;
class TRoBinaryMessage;
class TRoSoapMessage;

// The program's way to the record server: the binary and SOAP channels, the
// two message formats (each checking every reply for an HTML page first) and
// the applying of the server address, which configures the service locator.
// The main window owns one; at its end the locator is emptied.
class TServerTransport
{
public:
    // Where the channels point before an address is applied.
    static constexpr const char* InitialAddress = "http://localhost:8099/BIN";

    TServerTransport();
    ~TServerTransport();
    TServerTransport(const TServerTransport&) = delete;
    TServerTransport& operator=(const TServerTransport&) = delete;

    THttpChannel& ROChannel() { return *FROChannel; }
    THttpChannel& ROSOAPChannel() { return *FROSOAPChannel; }
    TRoBinaryMessage& ROMessage() { return *FROMessage; }
    TRoSoapMessage& ROSOAPMessage() { return *FROSOAPMessage; }

    // Applies the server address: one that ends in "/bin" (any case) goes to
    // the binary channel, the same with "SOAP" in place of its last three
    // characters to the SOAP channel, and the locator gets the SOAP pair as
    // default, the binary pair and the SOAP pair. Any other address, or one
    // the channel refuses, shows the invalid-address message and leaves the
    // channels and the locator as they were.
    void setInternetWebServiceUrl(const QString& url);

private:
    std::shared_ptr<THttpChannel> FROChannel;
    std::shared_ptr<THttpChannel> FROSOAPChannel;
    std::shared_ptr<TRoBinaryMessage> FROMessage;
    std::shared_ptr<TRoSoapMessage> FROSOAPMessage;
};
