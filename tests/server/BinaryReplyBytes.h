#pragma once

#include <QByteArray>

#include <cstdint>

// Little-endian pieces of hand-made binary replies.

inline QByteArray Int32(uint32_t value)
{
    QByteArray bytes;
    for (int shift = 0; shift < 32; shift += 8)
        bytes.append(static_cast<char>((value >> shift) & 0xFF));
    return bytes;
}

inline QByteArray Ansi(const QByteArray& text)
{
    return Int32(static_cast<uint32_t>(text.size())) + text;
}

// The 28-byte header (a message, identity of zeros) with the flags given.
inline QByteArray ReplyHeader(char flags = 0)
{
    return QByteArray("RO107", 5) + flags + QByteArray(22, '\0');
}

// The names of a reply of the record service.
inline QByteArray ReplyNames(const QByteArray& method)
{
    return Ansi("servicetarvo") + Ansi(method + "Response");
}

// Header (no compression) and the names of the reply.
inline QByteArray Head(const QByteArray& method, char flags = 0)
{
    return ReplyHeader(flags) + ReplyNames(method);
}
