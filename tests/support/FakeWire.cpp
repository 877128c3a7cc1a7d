/*
 * Translates between the two wire formats, binary and SOAP, and the FakeRequest and FakeValue
 * structures the tests work with. A request goes through one of two decoders, and whatever they
 * throw ends up as text in the request's error field. Binary messages carry neither parameter
 * names nor kinds, so a table of operations steers their decoding; SOAP supplies names but no
 * kinds, so its simple parameters stay text until an accessor converts them. For replies, two
 * recursive writers walk the same tree of values, one appending bytes and the other XML elements.
 */
#include "tests/support/FakeWire.h"

#include <QDateTime>
#include <QMap>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cstring>
#include <stdexcept>

// As in the other factories, kind decides which members the writers read, so a value must be built
// with the factory of its kind.
FakeValue FakeValue::Int(int32_t value)
{
    FakeValue v;
    v.kind = Kind::Integer;
    v.integer = value;
    return v;
}

FakeValue FakeValue::Bool(bool value)
{
    FakeValue v;
    v.kind = Kind::Boolean;
    v.boolean = value;
    return v;
}

// The bytes go into a binary reply as they stand but are read as UTF-8 for SOAP, so text beyond
// ASCII should be given as UTF-8 if it is meant for SOAP.
FakeValue FakeValue::Ansi(const QByteArray& bytes)
{
    FakeValue v;
    v.kind = Kind::AnsiString;
    v.bytes = bytes;
    return v;
}

// Days since 30 December 1899, with the time of day as the fraction: 1.5 is noon on 31 December
// 1899.
FakeValue FakeValue::Date(double dayCount)
{
    FakeValue v;
    v.kind = Kind::DateTime;
    v.dateTime = dayCount;
    return v;
}

// A null array means nil, an empty but non-null one means present with no bytes; both writers keep
// the two apart.
FakeValue FakeValue::Bin(const QByteArray& bytes)
{
    FakeValue v;
    v.kind = Kind::Binary;
    v.bytes = bytes;
    return v;
}

// Names and values pair up by index and must be equally long. The order given is the order in
// SOAP; the binary writer sorts by name instead.
FakeValue FakeValue::Struct(
    const QString& typeName, std::vector<QString> names, std::vector<FakeValue> values)
{
    FakeValue v;
    v.kind = Kind::Struct;
    v.typeName = typeName;
    v.fieldNames = std::move(names);
    v.items = std::move(values);
    return v;
}

FakeValue FakeValue::Array(std::vector<FakeValue> items)
{
    FakeValue v;
    v.kind = Kind::Array;
    v.items = std::move(items);
    return v;
}

FakeValue FakeValue::Nil(Kind kind)
{
    FakeValue v;
    v.kind = kind;
    // The binary writer reads this flag for structs and arrays; for Binary it goes by null bytes
    // instead.
    v.nil = true;
    return v;
}

// Names are compared exactly, case included, and the first match wins. The reference is valid as
// long as this value is.
const FakeValue& FakeValue::Field(const QString& name) const
{
    for (size_t i = 0; i < fieldNames.size(); ++i)
        if (fieldNames[i] == name)
            return items[i];
    throw std::out_of_range("no such field");
}

const FakeValue& FakeRequest::Param(const QString& name) const
{
    for (size_t i = 0; i < paramNames.size(); ++i)
        if (paramNames[i] == name)
            return params[i];
    throw std::out_of_range("no such parameter");
}

int32_t FakeRequest::IntParam(const QString& name) const
{
    const FakeValue& value = Param(name);
    // A SOAP parameter was kept as text, so it is converted here; text that is not a number gives
    // 0.
    return binary ? value.integer : value.bytes.toInt();
}

QByteArray FakeRequest::BinaryParam(const QString& name) const
{
    const FakeValue& value = Param(name);
    // SOAP carries binary data as base64 text, which is decoded here so that tests can compare the
    // same bytes for both formats.
    return binary ? value.bytes : QByteArray::fromBase64(value.bytes);
}

namespace {

// ---- binary -------------------------------------------------------------

struct Reader
{
    // A reference, not a copy: the request body must outlive the reader and stay unchanged while
    // it is read.
    const QByteArray& data;
    qsizetype pos = 0;

    // Compares n with what is left instead of adding it to pos, so a huge length cannot overflow.
    // With 10 bytes, pos 8 and n 4, 4 is more than the 2 left and it throws; a negative n is
    // refused too.
    const char* take(qsizetype n)
    {
        if (n < 0 || n > data.size() - pos)
            throw std::runtime_error("request ends early");
        const char* p = data.constData() + pos;
        pos += n;
        return p;
    }
    int32_t int32()
    {
        // Least significant byte first: 2C 01 00 00 is 44 + 256 = 300. Unsigned bytes keep values
        // above 127 from being sign-extended into the higher ones.
        const auto* p = reinterpret_cast<const unsigned char*>(take(4));
        return static_cast<int32_t>(
            uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
    }
    uint8_t byte() { return static_cast<uint8_t>(*take(1)); }
    QByteArray ansi()
    {
        const int32_t n = int32();
        // The length comes from the message. A negative one must be stopped by take, because
        // QByteArray would read it as a request to count up to a zero byte.
        return QByteArray(take(n), n);
    }
};

void putInt32(QByteArray& out, int32_t value)
{
    // Shifts the unsigned form, so negative numbers come out in two's complement: -1 becomes FF FF
    // FF FF.
    const auto u = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.append(static_cast<char>((u >> shift) & 0xFF));
}

void putAnsi(QByteArray& out, const QByteArray& bytes)
{
    putInt32(out, static_cast<int32_t>(bytes.size()));
    out.append(bytes);
}

QByteArray latin(const QString& text)
{
    return text.toLatin1();
}

// The identity in the Windows GUID layout: the first three groups byte-reversed.
QByteArray guidBytes(const QUuid& id)
{
    // The identity 00112233-4455-6677-8899-AABBCCDDEEFF becomes 33 22 11 00 55 44 77 66, followed
    // by 88 to FF unchanged.
    QByteArray rfc = id.toRfc4122();
    std::reverse(rfc.begin(), rfc.begin() + 4);
    std::reverse(rfc.begin() + 4, rfc.begin() + 6);
    std::reverse(rfc.begin() + 6, rfc.begin() + 8);
    return rfc;
}

// Reversing the same groups once more undoes guidBytes. The pointer must have 16 readable bytes
// behind it.
QUuid guidFrom(const char* bytes)
{
    QByteArray rfc(bytes, 16);
    std::reverse(rfc.begin(), rfc.begin() + 4);
    std::reverse(rfc.begin() + 4, rfc.begin() + 6);
    std::reverse(rfc.begin() + 6, rfc.begin() + 8);
    return QUuid::fromRfc4122(rfc);
}

// Builds 28 bytes: 5 of signature, a zero, the type at offset 6, 5 zeros and the identity from
// offset 12. Type 0 is a reply and 1 a fault; decodeBinary relies on the same offsets.
QByteArray header(const QUuid& id, char type)
{
    QByteArray out("RO107", 5);
    out.append('\0');
    out.append(type);
    out.append(QByteArray(5, '\0'));
    out.append(guidBytes(id));
    return out;
}

// Writes no names of fields and no kinds, so the receiver must know the definition, and a value of
// the wrong kind shifts whatever follows it.
void putValue(QByteArray& out, const FakeValue& value)
{
    switch (value.kind) {
    case FakeValue::Kind::Integer:
        putInt32(out, value.integer);
        break;
    case FakeValue::Kind::Boolean:
        putInt32(out, value.boolean ? 1 : 0);
        break;
    case FakeValue::Kind::AnsiString:
        putAnsi(out, value.bytes);
        break;
    case FakeValue::Kind::DateTime: {
        char raw[8];
        std::memcpy(raw, &value.dateTime, 8); // the test machines are little-endian
        out.append(raw, 8);
        break;
    }
    case FakeValue::Kind::Binary:
        // A presence byte comes first: null gives 00 alone, while empty gives 01 and a length of
        // four zero bytes.
        out.append(value.bytes.isNull() ? '\0' : '\1');
        if (!value.bytes.isNull())
            putAnsi(out, value.bytes);
        break;
    case FakeValue::Kind::Struct: {
        out.append(value.nil ? '\0' : '\1');
        if (value.nil)
            break;
        putAnsi(out, latin(value.typeName));
        std::vector<size_t> order(value.fieldNames.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        // Fields go out in the order of their names, whatever order the test gave. Sorting indexes
        // leaves each value with its name: fields "b", "a" give the order 1, 0. The comparison is
        // by character code, so capitals come before small letters.
        std::sort(order.begin(), order.end(),
            [&](size_t a, size_t b) { return value.fieldNames[a] < value.fieldNames[b]; });
        for (size_t i : order)
            putValue(out, value.items[i]);
        break;
    }
    case FakeValue::Kind::Array:
        out.append(value.nil ? '\0' : '\1');
        if (value.nil)
            break;
        // The count precedes the items; each item then brings its own presence byte if its kind
        // has one.
        putInt32(out, static_cast<int32_t>(value.items.size()));
        for (const auto& item : value.items)
            putValue(out, item);
        break;
    }
}

// The kinds of the in-parameters of the operations, in wire order.
struct InParam
{
    const char* name;
    FakeValue::Kind kind;
};

// An operation has to be listed here, spelled exactly as sent and with its parameters in wire
// order, before a binary request for it can be decoded; the SOAP decoder does not consult the
// table. It is built once, on first use, and not changed afterwards, so several server threads can
// share it.
const QMap<QString, std::vector<InParam>>& inParams()
{
    using K = FakeValue::Kind;
    static const QMap<QString, std::vector<InParam>> table{
        {"login", {{"email", K::AnsiString}, {"password", K::Binary}, {"tarvoversion", K::Integer}}},
        {"logout", {}},
        {"responding", {}},
        {"checkdatabase", {}},
        {"SaveSerialSpirometryRecordUnEncrypted", {{"kxf", K::Binary}}},
        {"saveserialspirometryrecord", {{"kxf", K::Binary}}},
        {"searchbycurrentuser", {}},
        {"getspirometryrecord", {{"recordid", K::Integer}}},
        {"getpatientslastspirometryrecord", {{"internetpatientid", K::Integer}}},
        {"backupPersonalDetailsFile", {{"description", K::AnsiString}, {"mangledfile", K::Binary}}},
        {"restorePersonalDetailsFile", {{"backupid", K::Integer}}},
        {"listPersonalDetailsFileBackupsForUser", {}},
        {"getPatientData", {{"internetpatientid", K::Integer}}},
        {"setPatientData", {{"internetpatientid", K::Integer}, {"patientdata", K::Binary}}},
        {"setPatientDataUnEncrypted", {{"internetpatientid", K::Integer}, {"patientdata", K::Binary}}},
        {"getusers", {}},
        {"searchbyuser", {{"userid", K::Integer}}},
        {"searchbynegativegoldstandard", {{"restdaysrequired", K::Integer}}},
        {"searchbypositivegoldstandard", {}},
        {"searchbyagent", {{"agent", K::AnsiString}}},
        {"quit", {}},
        {"getAuditData", {{"internetrecordids", K::Array}, {"internetpatientids", K::Array}}},
    };
    return table;
}

FakeValue readIn(Reader& reader, FakeValue::Kind kind)
{
    switch (kind) {
    case FakeValue::Kind::Integer:
        return FakeValue::Int(reader.int32());
    case FakeValue::Kind::AnsiString:
        return FakeValue::Ansi(reader.ansi());
    case FakeValue::Kind::Binary:
        // A zero presence byte has nothing after it, not even a length, so reading must stop here
        // to stay in step with the message.
        if (reader.byte() == 0)
            return FakeValue::Bin(QByteArray());
        return FakeValue::Bin(reader.ansi());
    case FakeValue::Kind::Array: {
        // The only array in a request is "integers".
        if (reader.byte() == 0)
            return FakeValue::Nil(FakeValue::Kind::Array);
        const int32_t count = reader.int32();
        // An item takes four bytes, so a count above the size of the whole message cannot be right
        // and is refused before the loop starts.
        if (count < 0 || count > reader.data.size())
            throw std::runtime_error("bad count");
        std::vector<FakeValue> items;
        for (int32_t i = 0; i < count; ++i)
            items.push_back(FakeValue::Int(reader.int32()));
        return FakeValue::Array(std::move(items));
    }
    default:
        throw std::runtime_error("kind not in any request");
    }
}

// Throws on the first mismatch; what was decoded until then stays in the request.
void decodeBinary(FakeRequest& request)
{
    Reader reader{request.body};
    const char* head = reader.take(28);
    // The fifth byte of the signature is not compared. Offset 6 is where header puts the message
    // type, and a request must have 0 there.
    if (QByteArray(head, 4) != "RO10" || head[6] != 0)
        throw std::runtime_error("not a binary request message");
    request.clientId = guidFrom(head + 12);
    request.service = QString::fromLatin1(reader.ansi());
    request.method = QString::fromLatin1(reader.ansi());
    const auto found = inParams().find(request.method);
    if (found == inParams().end())
        throw std::runtime_error("unknown method");
    for (const auto& param : *found) {
        request.paramNames.push_back(QString::fromLatin1(param.name));
        request.params.push_back(readIn(reader, param.kind));
    }
    // Leftover bytes mean that the sender and the table disagree about the parameters, even though
    // each one could be read.
    if (reader.pos != request.body.size())
        throw std::runtime_error("bytes left over");
}

// ---- SOAP ---------------------------------------------------------------

const QString Soap = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString Xsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

// An element without element children is text; one with them is a struct
// (an array's items are fields named "item").
FakeValue readElement(QXmlStreamReader& xml)
{
    // The reader must stand on a start element and is left on the matching end element. A nested
    // call has thus consumed its child's end, and the end element that stops this loop is the
    // element's own.
    FakeValue value = FakeValue::Ansi({});
    QString text;
    bool hasChildren = false;
    if (xml.attributes().value(Xsi, QStringLiteral("nil")) == QLatin1String("true"))
        value = FakeValue::Bin(QByteArray());
    while (xml.readNext() != QXmlStreamReader::EndElement && !xml.atEnd()) {
        if (xml.isCharacters())
            text += xml.text();
        else if (xml.isStartElement()) {
            // The first child turns the value into a struct and text around the children is
            // dropped. An element without any content remains an empty string.
            if (!hasChildren)
                value = FakeValue::Struct(QString(), {}, {});
            hasChildren = true;
            value.fieldNames.push_back(xml.name().toString());
            value.items.push_back(readElement(xml));
        }
    }
    if (!hasChildren && value.kind == FakeValue::Kind::AnsiString)
        value.bytes = text.toUtf8();
    return value;
}

void decodeSoap(FakeRequest& request)
{
    QXmlStreamReader xml(request.body);
    bool inBody = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        // Matched by local name alone, since the identity stands in the header, ahead of the body.
        if (xml.name() == QLatin1String("ID"))
            request.clientId = QUuid(xml.readElementText());
        else if (xml.name() == QLatin1String("Body") && xml.namespaceUri() == Soap)
            inBody = true;
        else if (inBody) {
            const QString wrapper = xml.name().toString();
            // "Service___login" gives the two parts wanted; a name with no or a second triple
            // underscore is refused.
            const auto parts = wrapper.split(QStringLiteral("___"));
            if (parts.size() != 2)
                throw std::runtime_error("wrapper not named service___operation");
            request.service = parts[0];
            request.method = parts[1];
            // The wrapper's children are the parameters. An operation without any yields a text
            // value, whose name and item lists are empty.
            const FakeValue params = readElement(xml);
            request.paramNames = params.fieldNames;
            request.params = params.items;
            break;
        }
    }
    // Malformed XML inside the wrapper makes readElement return early without throwing, so the
    // error has to be picked up after the loop.
    if (xml.hasError())
        throw std::runtime_error(xml.errorString().toStdString());
    if (request.method.isEmpty())
        throw std::runtime_error("no operation in the body");
}

QString soapDate(double dayCount)
{
    // Adding 0.5 rounds to the nearest millisecond, so a fraction stored slightly too low does not
    // lose a whole second. 2.25 gives 194400000 ms: 2 days and 21600000 ms, written as
    // 1900-01-01T06:00:00. This holds for counts of 0 and above.
    const auto msecs = static_cast<qint64>(dayCount * 86400000.0 + 0.5);
    const QDateTime at(QDate(1899, 12, 30).addDays(msecs / 86400000), QTime(0, 0).addMSecs(msecs % 86400000));
    return at.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

// Unlike putValue it writes struct fields in the order given and leaves out the type name, as the
// element names identify them.
void writeValue(QXmlStreamWriter& xml, const QString& name, const FakeValue& value)
{
    xml.writeStartElement(name);
    switch (value.kind) {
    case FakeValue::Kind::Integer:
        xml.writeCharacters(QString::number(value.integer));
        break;
    case FakeValue::Kind::Boolean:
        xml.writeCharacters(value.boolean ? QStringLiteral("true") : QStringLiteral("false"));
        break;
    case FakeValue::Kind::AnsiString:
        xml.writeCharacters(QString::fromUtf8(value.bytes));
        break;
    case FakeValue::Kind::DateTime:
        xml.writeCharacters(soapDate(value.dateTime));
        break;
    case FakeValue::Kind::Binary:
        // Null becomes an xsi:nil attribute and empty an element without text. The attribute has
        // to be written before any content of the element.
        if (value.bytes.isNull())
            xml.writeAttribute(Xsi, QStringLiteral("nil"), QStringLiteral("true"));
        else
            xml.writeCharacters(QString::fromLatin1(value.bytes.toBase64()));
        break;
    case FakeValue::Kind::Struct:
        for (size_t i = 0; i < value.items.size(); ++i)
            writeValue(xml, value.fieldNames[i], value.items[i]);
        break;
    case FakeValue::Kind::Array:
        for (const auto& item : value.items)
            writeValue(xml, QStringLiteral("item"), item);
        break;
    }
    xml.writeEndElement();
}

// The callback writes its elements while Body is open and must close those it opens, or the end
// elements below would close the wrong ones. A null clientId leaves out the header.
template <typename Body> QByteArray envelope(const QUuid* clientId, Body body)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.writeStartDocument();
    // Written ahead of the first element, the namespaces are declared on Envelope and their
    // prefixes hold throughout the document.
    xml.writeNamespace(Soap, QStringLiteral("SOAP-ENV"));
    xml.writeNamespace(Xsi, QStringLiteral("xsi"));
    xml.writeStartElement(Soap, QStringLiteral("Envelope"));
    if (clientId) {
        xml.writeStartElement(Soap, QStringLiteral("Header"));
        xml.writeStartElement(QStringLiteral("ROClientIDHeader"));
        xml.writeDefaultNamespace(QStringLiteral("http://tempuri.org/"));
        xml.writeTextElement(QStringLiteral("ID"), clientId->toString(QUuid::WithBraces).toUpper());
        xml.writeEndElement();
        xml.writeEndElement();
    }
    xml.writeStartElement(Soap, QStringLiteral("Body"));
    body(xml);
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

} // namespace

void FakeDecodeRequest(FakeRequest& request)
{
    try {
        if (request.binary)
            decodeBinary(request);
        else
            decodeSoap(request);
    } catch (const std::exception& error) {
        // Nothing derived from std::exception may leave here: the caller runs in a socket's signal
        // handler and looks at error to answer with a 400.
        request.error = QString::fromUtf8(error.what());
    }
}

// The names go unused because the format is positional, so the values must follow the order of the
// operation's definition. The method "login" is answered as "loginResponse".
QByteArray FakeBinaryReply(const QUuid& clientId, const QString& service, const QString& method,
    const std::vector<QString>&, const std::vector<FakeValue>& values)
{
    QByteArray out = header(clientId, 0);
    putAnsi(out, latin(service));
    putAnsi(out, latin(method + QStringLiteral("Response")));
    for (const auto& value : values)
        putValue(out, value);
    return out;
}

QByteArray FakeBinaryFault(const QUuid& clientId, const QByteArray& className, const QByteArray& message)
{
    // Type 1 in the header tells the receiver to read a class name and a message where a reply has
    // service and method.
    QByteArray out = header(clientId, 1);
    putAnsi(out, className);
    putAnsi(out, message);
    return out;
}

QByteArray FakeSoapReply(const QUuid& clientId, const QString& service, const QString& method,
    const std::vector<QString>& names, const std::vector<FakeValue>& values)
{
    return envelope(&clientId, [&](QXmlStreamWriter& xml) {
        xml.writeStartElement(service + QStringLiteral("___") + method + QStringLiteral("Response"));
        xml.writeDefaultNamespace(QStringLiteral("http://tempuri.org/"));
        for (size_t i = 0; i < values.size(); ++i)
            writeValue(xml, names[i], values[i]);
        xml.writeEndElement();
    });
}

// Carries no identity header, and the HTTP status of 500 that goes with it is set by the caller.
QByteArray FakeSoapFault(const QByteArray& faultCode, const QByteArray& faultString)
{
    return envelope(static_cast<const QUuid*>(nullptr), [&](QXmlStreamWriter& xml) {
        xml.writeStartElement(Soap, QStringLiteral("Fault"));
        xml.writeTextElement(QStringLiteral("faultcode"), QString::fromUtf8(faultCode));
        xml.writeTextElement(QStringLiteral("faultstring"), QString::fromUtf8(faultString));
        xml.writeEndElement();
    });
}
