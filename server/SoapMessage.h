#pragma once

#include "server/IMessageFormat.h"

// The SOAP 1.1 message, document style, untyped, structs in declared field
// order. A request is an envelope whose header ROClientIDHeader/ID carries
// the client identity as "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" and whose
// body holds one element named "<service>___<operation>" with the
// in-parameters as children in the definition's order: Binary as base64 (a
// nil Binary as an empty element with xsi:nil="true"), DateTime as
// "yyyy-mm-ddThh:nn:ss" on the local clock, arrays as "item" children,
// structs as their fields. The reply "<service>___<operation>Response" holds
// "Result" and the outs; a fault holds faultcode and faultstring.
//
// Readers are lenient: local names only, Booleans "true" or "1", every child
// of an array is an item, DateTimes may carry fractions or a zone suffix
// (ignored: the clock time is taken as it stands).
class TRoSoapMessage : public TMessageFormat
{
public:
    // The points below are those not confirmed against the live server; each
    // is one constant so that it can be changed in one place.
    // The namespace of the header and the wrapper elements.
    static constexpr const char* ServiceNamespace = "http://tempuri.org/";
    // Between service and operation in the wrapper's name.
    static constexpr const char* WrapperSeparator = "___";
    // The element name of an array's items.
    static constexpr const char* ArrayItemName = "item";
    // The SOAPAction header: "urn:tarvo-<service>#<operation>".
    static constexpr const char* SoapActionPrefix = "urn:tarvo-";
    // How Booleans are spelt in a request.
    static constexpr const char* TrueText = "true";
    static constexpr const char* FalseText = "false";
    // A fault whose faultcode or faultstring names this is a lost session.
    static constexpr const char* SessionNotFoundFault = "EROSessionNotFound";

    QByteArray EncodeRequest(
        const TOperationDefinition& operation, const std::vector<TServerValue>& ins) override;
    TServerReply DecodeReply(const TOperationDefinition& operation, const QByteArray& reply) override;

    QByteArray ContentType() const override { return QByteArrayLiteral("text/xml; charset=utf-8"); }
    QByteArray SoapAction(const TOperationDefinition& operation) const override;
};
