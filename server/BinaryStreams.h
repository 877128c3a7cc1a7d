#pragma once

#include "foundation/core/DateTime.h"

#include <QByteArray>
#include <QString>
#include <QUuid>

#include <cstdint>

// The little-endian building blocks of binary messages.

class TBinaryWriter
{
public:
    void WriteByte(uint8_t value) { FData.append(static_cast<char>(value)); }
    void WriteInt32(int32_t value);
    void WriteDouble(double value);
    // Length, then the text's Windows-1252 bytes.
    void WriteAnsiString(const QString& text);
    void WriteBytes(const QByteArray& bytes) { FData.append(bytes); }
    // The 16 bytes of the identity in Windows memory layout (first three groups little-endian).
    void WriteGuid(const QUuid& id);

    const QByteArray& Data() const { return FData; }

private:
    QByteArray FData;
};

// Reads from a reply without ever passing its end: every read, length and
// count is checked against the bytes left before anything is taken or
// allocated, and refused with EReadError.
class TBinaryReader
{
public:
    explicit TBinaryReader(const QByteArray& data, qsizetype position = 0)
        : FData(data)
        , FPosition(position)
    { }

    uint8_t ReadByte();
    int32_t ReadInt32();
    double ReadDouble();
    QString ReadAnsiString();
    QByteArray ReadBytes(qsizetype count);
    QUuid ReadGuid();
    // A length or element count, refused when negative or when count elements
    // of at least minimumSize bytes each cannot fit in what is left.
    int32_t ReadCount(qsizetype minimumSize);

    qsizetype Remaining() const { return FData.size() - FPosition; }

private:
    const char* Take(qsizetype count);

    const QByteArray& FData;
    qsizetype FPosition;
};
