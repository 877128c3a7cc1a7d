/*
 * Converts numbers, texts and identities to and from little-endian bytes, whatever the byte order
 * of the machine. The writer appends to one growing array; the reader moves a position through an
 * array it does not own. Every read goes through Take, which holds the bounds check.
 */
#include "server/BinaryStreams.h"

#include "foundation/core/AnsiCodePage.h"
#include "server/ServerExceptions.h"

#include <QtEndian>

#include <cstring>

void TBinaryWriter::WriteInt32(int32_t value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    FData.append(bytes, 4);
}

void TBinaryWriter::WriteDouble(double value)
{
    // The double's bits are copied into an integer of the same size so that the byte order can be
    // set without changing the value.
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    char bytes[8];
    qToLittleEndian(bits, bytes);
    FData.append(bytes, 8);
}

void TBinaryWriter::WriteAnsiString(const QString& text)
{
    const QByteArray bytes = StringToAnsi(text);
    WriteInt32(static_cast<int32_t>(bytes.size()));
    FData.append(bytes);
}

void TBinaryWriter::WriteGuid(const QUuid& id)
{
    char bytes[8];
    qToLittleEndian(id.data1, bytes);
    qToLittleEndian(id.data2, bytes + 4);
    qToLittleEndian(id.data3, bytes + 6);
    FData.append(bytes, 8);
    // The last eight bytes of the identity are single bytes, so they have no byte order to
    // convert.
    FData.append(reinterpret_cast<const char*>(id.data4), 8);
}

const char* TBinaryReader::Take(qsizetype count)
{
    // The check comes before the position moves, so a refused read consumes nothing. The pointer
    // returned leads into the reply and is not terminated by a zero.
    if (count < 0 || count > Remaining())
        throw EReadError();
    const char* start = FData.constData() + FPosition;
    FPosition += count;
    return start;
}

uint8_t TBinaryReader::ReadByte()
{
    return static_cast<uint8_t>(*Take(1));
}

int32_t TBinaryReader::ReadInt32()
{
    return qFromLittleEndian<int32_t>(Take(4));
}

double TBinaryReader::ReadDouble()
{
    const uint64_t bits = qFromLittleEndian<uint64_t>(Take(8));
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

int32_t TBinaryReader::ReadCount(qsizetype minimumSize)
{
    const int32_t count = ReadInt32();
    // Dividing what is left avoids the overflow that multiplying a huge count could cause. With 10
    // bytes left and a minimum of 4, a count of 2 passes and 3 is refused. The minimum must not be
    // 0.
    if (count < 0 || static_cast<qsizetype>(count) > Remaining() / minimumSize)
        throw EReadError();
    return count;
}

QString TBinaryReader::ReadAnsiString()
{
    const int32_t length = ReadCount(1);
    return AnsiToString(QByteArrayView(Take(length), length));
}

QByteArray TBinaryReader::ReadBytes(qsizetype count)
{
    const char* start = Take(count);
    return QByteArray(start, count);
}

QUuid TBinaryReader::ReadGuid()
{
    const char* bytes = Take(16);
    return QUuid(qFromLittleEndian<uint32_t>(bytes), qFromLittleEndian<uint16_t>(bytes + 4),
        qFromLittleEndian<uint16_t>(bytes + 6), static_cast<uchar>(bytes[8]), static_cast<uchar>(bytes[9]),
        static_cast<uchar>(bytes[10]), static_cast<uchar>(bytes[11]), static_cast<uchar>(bytes[12]),
        static_cast<uchar>(bytes[13]), static_cast<uchar>(bytes[14]), static_cast<uchar>(bytes[15]));
}
