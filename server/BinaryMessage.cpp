/*
 * Turns an operation's values into a binary request and a binary reply back into values.
 * WriteValue and ReadValue are mirror images that recurse through structs and arrays, guided by
 * the wire type and the struct definitions, so a change to one needs the same change in the other.
 * DecodeReply checks the header, inflates the body if flagged, then either raises the server's
 * exception or reads the result and outs in the definition's order. One array budget is shared by
 * all the values of a reply.
 */
#include "server/BinaryMessage.h"

#include "server/BinaryStreams.h"
#include "server/ReplyLimits.h"
#include "server/ServerExceptions.h"

#include <zlib.h>

#include <algorithm>

namespace {

constexpr uint8_t FlagCompressed = 1;
constexpr uint8_t TypeMessage = 0;
constexpr uint8_t TypeException = 1;

void WriteValue(TBinaryWriter& writer, const TServerValue& value);

// Fields carry no names on the wire, so their order alone tells them apart; ReadStruct walks the
// same AlphabeticalFields.
void WriteStruct(TBinaryWriter& writer, const TServerValue& value)
{
    const auto& definition = StructDefinition(WireTypeOf(value));
    writer.WriteByte(1);
    writer.WriteAnsiString(definition.Name);
    for (const auto& field : definition.AlphabeticalFields)
        WriteValue(writer, field.Get(value));
}

void WriteValue(TBinaryWriter& writer, const TServerValue& value)
{
    const TWireType type = WireTypeOf(value);
    switch (type) {
    case TWireType::Integer:
        writer.WriteInt32(std::get<int32_t>(value));
        return;
    case TWireType::Boolean:
        writer.WriteInt32(std::get<bool>(value) ? 1 : 0);
        return;
    case TWireType::AnsiString:
        writer.WriteAnsiString(std::get<QString>(value));
        return;
    case TWireType::DateTime:
        writer.WriteDouble(std::get<TDateTime>(value));
        return;
    case TWireType::Binary: {
        const auto& bytes = std::get<QByteArray>(value);
        // Null and empty differ: a null array is written as the single byte 0, an empty one as
        // byte 1 followed by length 0.
        writer.WriteByte(bytes.isNull() ? 0 : 1);
        if (!bytes.isNull()) {
            writer.WriteInt32(static_cast<int32_t>(bytes.size()));
            writer.WriteBytes(bytes);
        }
        return;
    }
    default:
        break;
    }
    if (IsStructType(type)) {
        WriteStruct(writer, value);
        return;
    }
    // What is neither a simple value nor a struct is treated as an array. It is written as
    // assigned even when it has no elements.
    writer.WriteByte(1);
    const int count = ArrayCount(value);
    writer.WriteInt32(count);
    for (int i = 0; i < count; ++i)
        WriteValue(writer, ArrayItem(value, i));
}

// The fewest bytes a value of the type takes, for checking counts.
qsizetype MinimumSize(TWireType type)
{
    // A string takes at least its four-byte length. Binary values, structs and arrays can be a
    // single 0 byte, meaning not assigned.
    switch (type) {
    case TWireType::Integer:
    case TWireType::Boolean:
    case TWireType::AnsiString:
        return 4;
    case TWireType::DateTime:
        return 8;
    default:
        return 1;
    }
}

TServerValue ReadValue(TBinaryReader& reader, TWireType type, TReplyArrayBudget& budget);

TServerValue ReadStruct(TBinaryReader& reader, TWireType type, TReplyArrayBudget& budget)
{
    TServerValue value = EmptyValue(type);
    // An unassigned struct ends here, with no type name or fields to skip, and yields the empty
    // value.
    if (reader.ReadByte() == 0)
        return value;
    const QString typeName = reader.ReadAnsiString();
    const auto& definition = StructDefinition(type);
    if (typeName != definition.Name)
        throw EROUnknownType(
            QStringLiteral("Unknown type \"%1\", \"%2\" expected").arg(typeName, definition.Name));
    for (const auto& field : definition.AlphabeticalFields) {
        // An EROMessageReadError passes through unchanged, so in nested structs the text names the
        // innermost field that failed, not the ones around it.
        try {
            field.Set(value, ReadValue(reader, field.Type, budget));
        } catch (const EROMessageReadError&) {
            throw;
        } catch (const Exception& error) {
            throw EROMessageReadError(FieldReadErrorText(error, field.Name));
        }
    }
    return value;
}

TServerValue ReadValue(TBinaryReader& reader, TWireType type, TReplyArrayBudget& budget)
{
    switch (type) {
    case TWireType::Integer:
        return reader.ReadInt32();
    case TWireType::Boolean:
        return reader.ReadInt32() != 0;
    case TWireType::AnsiString:
        return reader.ReadAnsiString();
    case TWireType::DateTime:
        return reader.ReadDouble();
    case TWireType::Binary: {
        if (reader.ReadByte() == 0)
            return QByteArray();
        QByteArray bytes = reader.ReadBytes(reader.ReadCount(1));
        // Keeps an assigned value of length 0 distinct from nil, which is returned above as a null
        // array.
        if (bytes.isNull())
            bytes = QByteArray("", 0);
        return bytes;
    }
    default:
        break;
    }
    if (IsStructType(type))
        return ReadStruct(reader, type, budget);
    TServerValue array = EmptyValue(type);
    if (reader.ReadByte() == 0)
        return array;
    const TWireType elementType = ArrayElementType(type);
    // The count is checked against the bytes left and charged to the budget before an element is
    // read. With 10 bytes left, an array of integers may claim at most 2 elements.
    const int32_t count = reader.ReadCount(MinimumSize(elementType));
    budget.Take(type, count);
    for (int32_t i = 0; i < count; ++i)
        ArrayAppend(array, ReadValue(reader, elementType, budget));
    return array;
}

TServerValue ReadParameter(
    TBinaryReader& reader, const QString& name, TWireType type, TReplyArrayBudget& budget)
{
    // Does for a top-level value what ReadStruct does for a field: adds the name to a low-level
    // read error, and leaves one that already has its text alone.
    try {
        return ReadValue(reader, type, budget);
    } catch (const EROMessageReadError&) {
        throw;
    } catch (const Exception& error) {
        throw EROMessageReadError(FieldReadErrorText(error, name));
    }
}

// Inflates at most MaxInflationRatio times the compressed size, and at most MaxReplySize.
QByteArray Inflate(const QByteArray& compressed)
{
    // An empty body is counted as one byte, so the limit never becomes 0.
    const qint64 most = std::min(MaxReplySize, MaxInflationRatio * std::max<qint64>(compressed.size(), 1));
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        throw EReadError();
    // Releases zlib's state on every way out, including the exceptions thrown in the loop.
    struct TInflateEnd
    {
        z_stream& Stream;
        ~TInflateEnd() { inflateEnd(&Stream); }
    } guard{stream};
    QByteArray result;
    char buffer[65536];
    // The cast only satisfies the type of next_in; inflate does not write to its input.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.constData()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        status = inflate(&stream, Z_NO_FLUSH);
        // All the input is supplied at once, so a stream that is cut short makes inflate return
        // Z_BUF_ERROR. Accepting that status would loop forever.
        if (status != Z_OK && status != Z_STREAM_END)
            throw EReadError(QStringLiteral("Invalid compressed message"));
        result.append(buffer, static_cast<qsizetype>(sizeof buffer - stream.avail_out));
        // Checked after each block, so the result passes the limit by at most one buffer, 65536
        // bytes, before it is refused.
        if (result.size() > most)
            throw EReplyTooLarge(
                QStringLiteral("The compressed reply inflates to more than %1 bytes, more than Tarvo accepts")
                    .arg(most));
    }
    return result;
}

} // namespace

QByteArray TRoBinaryMessage::EncodeRequest(
    const TOperationDefinition& operation, const std::vector<TServerValue>& ins)
{
    CheckIns(operation, ins);
    TBinaryWriter writer;
    // The header must come to HeaderSize: 4 signature bytes, sub-version, flags and type, 5 zeros
    // and 16 bytes of identity make 28.
    writer.WriteBytes(QByteArray(Signature, 4));
    writer.WriteByte(static_cast<uint8_t>(BinarySubVersion));
    writer.WriteByte(0);
    writer.WriteByte(TypeMessage);
    writer.WriteBytes(QByteArray(5, '\0'));
    writer.WriteGuid(ClientID());
    writer.WriteAnsiString(operation.Service);
    writer.WriteAnsiString(operation.Name);
    for (const auto& value : ins)
        WriteValue(writer, value);
    return writer.Data();
}

TServerReply TRoBinaryMessage::DecodeReply(const TOperationDefinition& operation, const QByteArray& reply)
{
    Inspect(reply);
    if (reply.size() < HeaderSize || !reply.startsWith(Signature))
        throw EROMessageReadError(
            QStringLiteral("Invalid binary message: the header is missing or incomplete"));
    TBinaryReader header(reply, 5);
    const uint8_t flags = header.ReadByte();
    const uint8_t type = header.ReadByte();
    TBinaryReader identity(reply, 12);
    const QUuid clientID = identity.ReadGuid();

    // The reader keeps a reference to its bytes, so the inflated body needs a named variable that
    // lives as long as the reader. It starts at 0 because the header was cut off before inflating;
    // an uncompressed reply is read in place from byte 28.
    const QByteArray inflated = (flags & FlagCompressed) ? Inflate(reply.mid(HeaderSize)) : QByteArray();
    TBinaryReader reader(
        (flags & FlagCompressed) ? inflated : reply, (flags & FlagCompressed) ? 0 : HeaderSize);

    TReplyArrayBudget budget;
    // An exception reply leaves before SetClientID, so it never changes the identity. The two
    // class names singled out are matched with regard to case and get their own exception types,
    // which lets callers catch them separately.
    if (type == TypeException) {
        const QString className = std::get<QString>(
            ReadParameter(reader, QStringLiteral("class name"), TWireType::AnsiString, budget));
        const QString message = std::get<QString>(
            ReadParameter(reader, QStringLiteral("message"), TWireType::AnsiString, budget));
        if (className == QLatin1String("EROSessionNotFound"))
            throw EROSessionNotFound(message, className);
        if (className == QLatin1String("enotauthenticated"))
            throw enotauthenticated(message, className);
        throw EROException(message, className);
    }
    if (type != TypeMessage)
        throw EROMessageReadError(QStringLiteral("Invalid binary message type %1").arg(type));

    // A reply with a null identity leaves the current one in place.
    if (!clientID.isNull())
        SetClientID(clientID);
    // The two names are read only to move past them to the values; they are not compared with the
    // operation.
    ReadParameter(reader, QStringLiteral("service name"), TWireType::AnsiString, budget);
    ReadParameter(reader, QStringLiteral("method name"), TWireType::AnsiString, budget);
    TServerReply result;
    if (operation.Result)
        result.Result = ReadParameter(reader, QStringLiteral("Result"), *operation.Result, budget);
    for (const auto& out : operation.Outs)
        result.Outs.push_back(ReadParameter(reader, out.Name, out.Type, budget));
    return result;
}
