#pragma once

#include <QByteArray>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <vector>

// The values the fake record server reads and writes, with its own encoders
// and decoders of the binary and SOAP messages, written from the wire layouts
// alone (they share no code with the program's codecs).

struct FakeValue
{
    enum class Kind { Integer, Boolean, AnsiString, DateTime, Binary, Struct, Array };

    Kind kind = Kind::Integer;
    int32_t integer = 0;
    bool boolean = false;
    double dateTime = 0;
    // AnsiString: the 8-bit bytes (binary) or the UTF-8 text (SOAP). Binary:
    // the bytes, a null array for nil.
    QByteArray bytes;
    // Struct: its type name and field names; the fields' values are in items.
    QString typeName;
    std::vector<QString> fieldNames;
    std::vector<FakeValue> items;
    // A nil struct or array.
    bool nil = false;

    static FakeValue Int(int32_t value);
    static FakeValue Bool(bool value);
    static FakeValue Ansi(const QByteArray& bytes);
    static FakeValue Date(double dayCount);
    static FakeValue Bin(const QByteArray& bytes);
    // Fields in the declared order of the struct; the binary writer sorts them itself.
    static FakeValue Struct(
        const QString& typeName, std::vector<QString> names, std::vector<FakeValue> values);
    static FakeValue Array(std::vector<FakeValue> items);
    static FakeValue Nil(Kind kind);

    // The field of a struct by name; throws std::out_of_range when missing.
    const FakeValue& Field(const QString& name) const;
};

// One decoded request, as the fake server saw it.
struct FakeRequest
{
    QByteArray path;
    QByteArray contentType;
    QByteArray soapAction;
    QByteArray body;
    bool binary = false;
    QUuid clientId;
    QString service;
    QString method;
    std::vector<QString> paramNames;
    std::vector<FakeValue> params;
    // Why the request could not be decoded; empty when it was.
    QString error;

    const FakeValue& Param(const QString& name) const;
    // An integer or Binary parameter in either format (SOAP sends them as
    // text, Binary blocks in base64).
    int32_t IntParam(const QString& name) const;
    QByteArray BinaryParam(const QString& name) const;
};

// Decodes a request body: binary when binary is set, else SOAP. Fills
// request's identity, names and parameters, or its error.
void FakeDecodeRequest(FakeRequest& request);

// A binary reply message of "<method>Response" holding the values in the
// order given, or an exception message.
QByteArray FakeBinaryReply(const QUuid& clientId, const QString& service, const QString& method,
    const std::vector<QString>& names, const std::vector<FakeValue>& values);
QByteArray FakeBinaryFault(const QUuid& clientId, const QByteArray& className, const QByteArray& message);

// A SOAP reply envelope, or a SOAP fault.
QByteArray FakeSoapReply(const QUuid& clientId, const QString& service, const QString& method,
    const std::vector<QString>& names, const std::vector<FakeValue>& values);
QByteArray FakeSoapFault(const QByteArray& faultCode, const QByteArray& faultString);
