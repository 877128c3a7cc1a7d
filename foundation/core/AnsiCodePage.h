#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The "ANSI code page" of text files: Windows-1252, through a table of our own.
// The five bytes Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// read as the control characters of the same code, so every byte round-trips.

// The character a byte stands for.
char16_t AnsiCharToUnicode(unsigned char byte);

QString AnsiToString(QByteArrayView bytes);

// Each character without a byte in the code page (a surrogate pair counts as
// one character) is written as "?".
QByteArray StringToAnsi(QStringView text);
