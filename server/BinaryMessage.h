#pragma once

#include "server/IMessageFormat.h"

class TBinaryReader;
class TBinaryWriter;

// The binary message. Every message starts with a 28-byte header:
//   0-3   "RO10"
//   4     the sub-version, BinarySubVersion
//   5     flags: 1 = everything after the header is zlib-compressed (read; never written)
//   6     message type: 0 message, 1 exception
//   7-11  zero
//   12-27 the client identity (Windows memory layout)
// then the service name and the method name as AnsiStrings (a reply's method
// is "<op>Response"), then the values in the definition's order: Integer
// int32; Boolean int32 0 or 1; DateTime a double day count; AnsiString int32
// length and Windows-1252 bytes; Binary an assigned byte (0 = nil), int32
// length and bytes; a struct an assigned byte, its type name as AnsiString
// and its fields in alphabetical order; an array an assigned byte, int32
// count and its elements, struct elements each with assigned byte and type
// name. An exception reply holds the class name and the message.
// Integers are little-endian.
class TRoBinaryMessage : public TMessageFormat
{
public:
    // The sub-version byte sent in every header; not confirmed against the
    // live server, which is believed to accept '7'.
    static constexpr char BinarySubVersion = '7';
    // The signature every binary message starts with.
    static constexpr const char* Signature = "RO10";
    static constexpr int HeaderSize = 28;

    QByteArray EncodeRequest(
        const TOperationDefinition& operation, const std::vector<TServerValue>& ins) override;
    TServerReply DecodeReply(const TOperationDefinition& operation, const QByteArray& reply) override;

    QByteArray ContentType() const override { return QByteArrayLiteral("application/octet-stream"); }
    QByteArray SoapAction(const TOperationDefinition&) const override { return {}; }
};
