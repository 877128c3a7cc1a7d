/*
 * Writes requests as SOAP envelopes and reads replies back into typed values, led by the service
 * definition. EncodeRequest builds the envelope and lets WriteValue recurse through structs and
 * arrays; DecodeReply mirrors it with ReadField and ReadValue. Elements in a reply are found by
 * local name, so the server may choose its own namespace prefixes. The client identity is state
 * shared between calls: it goes out in the request header and is replaced by the one a successful
 * reply carries.
 */
#include "server/SoapMessage.h"

#include "foundation/core/AnsiCodePage.h"
#include "foundation/core/DateTime.h"
#include "foundation/core/NumberFormatting.h"
#include "server/ReplyLimits.h"
#include "server/ServerExceptions.h"

#include <QRegularExpression>

#include <pugixml.hpp>

#include <cstring>
#include <sstream>

namespace {

const char* const EnvelopeNamespace = "http://schemas.xmlsoap.org/soap/envelope/";
const char* const InstanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";

std::string Utf8(const QString& text)
{
    return text.toStdString();
}

// Text the way it arrives at the server: through the 8-bit code page.
QString AsAnsi(const QString& text)
{
    // Characters the code page lacks do not survive the round trip. Strings pass through here when
    // written and when read, so both directions hold the same set of characters.
    return AnsiToString(StringToAnsi(text));
}

QString SoapDateTime(TDateTime value)
{
    // Milliseconds are decoded but not written, and no zone is added: 7 March 2024, 14:05:09.750
    // becomes 2024-03-07T14:05:09.
    int year, month, day, hour, minute, second, msec;
    DecodeDateTime(value, year, month, day, hour, minute, second, msec);
    return Format(QStringLiteral("%.4d-%.2d-%.2dT%.2d:%.2d:%.2d"), {year, month, day, hour, minute, second});
}

// Declared ahead because WriteValue and WriteChildren call each other for nested values.
void WriteValue(pugi::xml_node parent, const QString& name, const TServerValue& value);

void WriteChildren(pugi::xml_node node, const TServerValue& value)
{
    const TWireType type = WireTypeOf(value);
    if (IsStructType(type)) {
        // The declared order is used, not AlphabeticalFields, which serves the binary messages.
        for (const auto& field : StructDefinition(type).Fields)
            WriteValue(node, field.Name, field.Get(value));
        return;
    }
    const int count = ArrayCount(value);
    // Items all carry the same element name, and an empty array leaves its element without
    // children.
    for (int i = 0; i < count; ++i)
        WriteValue(node, QString::fromLatin1(TRoSoapMessage::ArrayItemName), ArrayItem(value, i));
}

void WriteValue(pugi::xml_node parent, const QString& name, const TServerValue& value)
{
    pugi::xml_node node = parent.append_child(Utf8(name).c_str());
    switch (WireTypeOf(value)) {
    case TWireType::Integer:
        node.text().set(Utf8(QString::number(std::get<int32_t>(value))).c_str());
        return;
    case TWireType::Boolean:
        node.text().set(std::get<bool>(value) ? TRoSoapMessage::TrueText : TRoSoapMessage::FalseText);
        return;
    case TWireType::AnsiString:
        node.text().set(Utf8(AsAnsi(std::get<QString>(value))).c_str());
        return;
    case TWireType::DateTime:
        node.text().set(Utf8(SoapDateTime(std::get<TDateTime>(value))).c_str());
        return;
    case TWireType::Binary: {
        const auto& bytes = std::get<QByteArray>(value);
        // Keeps null apart from empty, which base64 text alone could not show. The xsi prefix is
        // the one EncodeRequest declares on the envelope.
        if (bytes.isNull())
            node.append_attribute("xsi:nil").set_value("true");
        else
            node.text().set(bytes.toBase64().constData());
        return;
    }
    // What remains is a struct or an array, whose content goes in as child elements.
    default:
        WriteChildren(node, value);
    }
}

QString LocalName(const pugi::xml_node& node)
{
    const char* name = node.name();
    // Cuts at the last colon, so "SOAP-ENV:Body" gives "Body" and a name without a prefix stays
    // whole.
    const char* colon = std::strrchr(name, ':');
    return QString::fromUtf8(colon ? colon + 1 : name);
}

// Looks at direct children only and takes the first match in exact case. A miss gives an empty
// node, and searching an empty node gives another, so lookups can be chained and checked once at
// the end.
pugi::xml_node Child(const pugi::xml_node& node, const QString& localName)
{
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element && LocalName(child) == localName)
            return child;
    return {};
}

bool IsNil(const pugi::xml_node& node)
{
    for (pugi::xml_attribute attribute = node.first_attribute(); attribute;
         attribute = attribute.next_attribute()) {
        const char* name = attribute.name();
        const char* colon = std::strrchr(name, ':');
        if (std::strcmp(colon ? colon + 1 : name, "nil") == 0)
            return QString::fromUtf8(attribute.value()).trimmed() == QLatin1String("true");
    }
    return false;
}

QString Text(const pugi::xml_node& node)
{
    return QString::fromUtf8(node.text().get());
}

int32_t ReadInteger(const pugi::xml_node& node)
{
    bool ok = false;
    // The conversion fails for empty text and for values beyond 32 bits, so 2147483648 raises
    // instead of wrapping round.
    const int32_t value = Text(node).trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(Text(node)));
    return value;
}

bool ReadBoolean(const pugi::xml_node& node)
{
    // The comparison is by exact case, and empty text raises rather than counting as false.
    const QString text = Text(node).trimmed();
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("0"))
        return false;
    throw EConvertError(QStringLiteral("'%1' is not a valid boolean value").arg(text));
}

TDateTime ReadDateTime(const pugi::xml_node& node)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^\s*(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2}):(\d{2})(\.\d+)?(Z|[+-]\d{2}:?\d{2})?\s*$)"));
    const QString text = Text(node);
    const auto match = pattern.match(text);
    if (match.hasMatch()) {
        // The fraction is cut or padded to three digits: ".5" gives "500" and so 500 ms, ".1239"
        // gives 123 ms, and no fraction gives 0. The zone group is matched but not used, so the
        // clock time is taken as written.
        const int msec = match.captured(7).mid(1).left(3).leftJustified(3, u'0').toInt();
        TDateTime date = 0;
        TDateTime time = 0;
        // The pattern checks only digits and layout; a month 13 gets through it and is refused
        // here, ending in the same error as text that does not match.
        if (TryEncodeDate(
                match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(), date)
            && TryEncodeTime(
                match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt(), msec, time))
            return CombineDateTime(date, time);
    }
    throw EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(text));
}

QByteArray ReadBinary(const pugi::xml_node& node)
{
    if (IsNil(node))
        return QByteArray();
    QByteArray text = QByteArray(node.text().get()).trimmed();
    // Base64 is often broken into lines, and the strict decoding below stops at any character
    // outside its alphabet, so line ends and spaces have to go first.
    text.replace('\n', QByteArray()).replace('\r', QByteArray()).replace(' ', QByteArray());
    auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        throw EConvertError(QStringLiteral("Invalid base64 data"));
    QByteArray bytes = *decoded;
    // Only a nil element may come back as null. Decoding empty text can give a null array, so it
    // is exchanged for one that is empty but not null, the counterpart of WriteValue.
    if (bytes.isNull())
        bytes = QByteArray("", 0);
    return bytes;
}

TServerValue ReadValue(const pugi::xml_node& node, TWireType type, TReplyArrayBudget& budget);

TServerValue ReadField(
    const pugi::xml_node& parent, const QString& name, TWireType type, TReplyArrayBudget& budget)
{
    try {
        const pugi::xml_node node = Child(parent, name);
        // An absent element is an error, unlike one that is present but empty. Lookup by name
        // means that the order of the elements does not matter and unknown ones are passed over.
        if (!node)
            throw EReadError(QStringLiteral("Element not found"));
        return ReadValue(node, type, budget);
    } catch (const EROMessageReadError&) {
        // An error from a nested field already names that field, so it goes up unchanged; wrapping
        // it again would add each enclosing field in turn.
        throw;
    } catch (const Exception& error) {
        throw EROMessageReadError(FieldReadErrorText(error, name));
    }
}

TServerValue ReadValue(const pugi::xml_node& node, TWireType type, TReplyArrayBudget& budget)
{
    switch (type) {
    case TWireType::Integer:
        return ReadInteger(node);
    case TWireType::Boolean:
        return ReadBoolean(node);
    case TWireType::AnsiString:
        return AsAnsi(Text(node));
    case TWireType::DateTime:
        return ReadDateTime(node);
    case TWireType::Binary:
        return ReadBinary(node);
    default:
        break;
    }
    TServerValue value = EmptyValue(type);
    if (IsStructType(type)) {
        for (const auto& field : StructDefinition(type).Fields)
            field.Set(value, ReadField(node, field.Name, field.Type, budget));
        return value;
    }
    const TWireType elementType = ArrayElementType(type);
    // Counts the items before reading any, so that the budget can refuse an oversized array before
    // its values are built. Text and comments between items are left out of the count.
    qint64 count = 0;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        count += child.type() == pugi::node_element ? 1 : 0;
    budget.Take(type, count);
    // Any child element is taken as an item, whatever its name.
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element)
            ArrayAppend(value, ReadValue(child, elementType, budget));
    return value;
}

} // namespace

QByteArray TRoSoapMessage::SoapAction(const TOperationDefinition& operation) const
{
    // For "getusers" the part after the prefix is "servicetarvo#getusers".
    return (QString::fromLatin1(SoapActionPrefix) + operation.Service + u'#' + operation.Name).toUtf8();
}

QByteArray TRoSoapMessage::EncodeRequest(
    const TOperationDefinition& operation, const std::vector<TServerValue>& ins)
{
    // Comes before the loop below, which uses the positions of ins to index the operation's
    // parameters.
    CheckIns(operation, ins);
    pugi::xml_document document;
    auto declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("utf-8");
    auto envelope = document.append_child("SOAP-ENV:Envelope");
    envelope.append_attribute("xmlns:SOAP-ENV").set_value(EnvelopeNamespace);
    envelope.append_attribute("xmlns:xsi").set_value(InstanceNamespace);
    auto header = envelope.append_child("SOAP-ENV:Header").append_child("ROClientIDHeader");
    header.append_attribute("xmlns").set_value(ServiceNamespace);
    // The identity is sent in braces and upper case.
    header.append_child("ID").text().set(Utf8(ClientID().toString(QUuid::WithBraces).toUpper()).c_str());
    auto wrapper =
        envelope.append_child("SOAP-ENV:Body")
            .append_child(
                Utf8(operation.Service + QString::fromLatin1(WrapperSeparator) + operation.Name).c_str());
    wrapper.append_attribute("xmlns").set_value(ServiceNamespace);
    for (size_t i = 0; i < ins.size(); ++i)
        WriteValue(wrapper, operation.Ins[i].Name, ins[i]);
    // Raw format adds no indentation or line breaks between elements.
    std::ostringstream out;
    document.save(out, "", pugi::format_raw);
    return QByteArray::fromStdString(out.str());
}

TServerReply TRoSoapMessage::DecodeReply(const TOperationDefinition& operation, const QByteArray& reply)
{
    // Inspection gets the bytes as they arrived, before any parsing.
    Inspect(reply);
    // A cheap bound on the tree the parser would build, taken before it allocates anything.
    // Opening and closing tags count separately, so an element with text uses up two.
    if (reply.count('<') > MaxSoapReplyMarkup)
        throw EReplyTooLarge(QStringLiteral("The reply holds more than %1 elements, more than Tarvo accepts")
                                 .arg(MaxSoapReplyMarkup));
    pugi::xml_document document;
    if (!document.load_buffer(reply.constData(), static_cast<size_t>(reply.size())))
        throw EROMessageReadError(QStringLiteral("The reply is not a SOAP message"));
    const pugi::xml_node envelope = Child(document, QStringLiteral("Envelope"));
    const pugi::xml_node body = Child(envelope, QStringLiteral("Body"));
    // Covers a missing envelope as well, since the search in an empty node finds nothing.
    if (!body)
        throw EROMessageReadError(QStringLiteral("The reply is not a SOAP message"));

    // Faults come before the wrapper, which a fault reply need not hold, and before the header, so
    // a fault leaves the client identity as it was.
    if (const pugi::xml_node fault = Child(body, QStringLiteral("Fault"))) {
        const QString code = Text(Child(fault, QStringLiteral("faultcode"))).trimmed();
        const QString message = Text(Child(fault, QStringLiteral("faultstring")));
        const QString lost = QString::fromLatin1(SessionNotFoundFault);
        // A lost session shows either at the end of the code or at the start of the message. It
        // has an exception of its own so that callers can tell it from other faults.
        if (code.endsWith(lost) || message.startsWith(lost))
            throw EROSessionNotFound(message, lost);
        if (code.endsWith(QLatin1String("enotauthenticated")))
            throw enotauthenticated(message, code);
        throw EROException(message, code);
    }

    const pugi::xml_node id =
        Child(Child(Child(envelope, QStringLiteral("Header")), QStringLiteral("ROClientIDHeader")),
            QStringLiteral("ID"));
    if (id) {
        const QUuid clientID(Text(id).trimmed());
        // Text that is not a valid identifier parses to a null one and is ignored, keeping the
        // current identity for the next request.
        if (!clientID.isNull())
            SetClientID(clientID);
    }

    // The reply's wrapper is named like the request's, with "Response" added.
    const pugi::xml_node wrapper = Child(body,
        operation.Service + QString::fromLatin1(WrapperSeparator) + operation.Name
            + QStringLiteral("Response"));
    if (!wrapper)
        throw EROMessageReadError(QStringLiteral("The reply holds no %1Response").arg(operation.Name));
    // One budget serves the result and all outs, so the arrays of a reply are counted together
    // rather than one by one.
    TReplyArrayBudget budget;
    TServerReply result;
    if (operation.Result)
        result.Result = ReadField(wrapper, QStringLiteral("Result"), *operation.Result, budget);
    // Outs are appended in the definition's order, which lets callers pick them by index.
    for (const auto& out : operation.Outs)
        result.Outs.push_back(ReadField(wrapper, out.Name, out.Type, budget));
    return result;
}
