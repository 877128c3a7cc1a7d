#pragma once

#include "foundation/core/AnsiCodePage.h"

#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <bit>
#include <cstdint>

// Writes small Lotus 1-2-3 (.WK1) worksheets for tests, record by record:
// each record is a little-endian type and length followed by its bytes; a
// cell record starts with a format byte, the column and the row (from 0 in
// the file; the writer takes them from 1, as the spreadsheet client counts).
//
//   const QByteArray wk1 = TWk1Writer().Label(1, 1, "Smith").Number(2, 1, 3.25).End();
class TWk1Writer
{
public:
    TWk1Writer() { Record(0x00, Word(0x0406)); }

    // Any record, as it is (also a broken one).
    TWk1Writer& Record(uint16_t type, const QByteArray& body)
    {
        FBytes += Word(type);
        FBytes += Word(static_cast<uint16_t>(body.size()));
        FBytes += body;
        return *this;
    }

    TWk1Writer& Integer(int row, int column, int16_t value)
    {
        return Record(0x0D, Cell(row, column) + Word(static_cast<uint16_t>(value)));
    }
    TWk1Writer& Number(int row, int column, double value)
    {
        return Record(0x0E, Cell(row, column) + Real(value));
    }
    // A label with its alignment prefix ("'" left, "\"" right, "^" centred).
    TWk1Writer& Label(int row, int column, const QString& text, char prefix = '\'')
    {
        return Record(0x0F, Cell(row, column) + prefix + StringToAnsi(text) + '\0');
    }
    // A formula with its cached value; the formula itself is a constant 0.
    TWk1Writer& Formula(int row, int column, double cached)
    {
        const QByteArray formula("\x05\x00\x00\x03", 4);
        return Record(
            0x10, Cell(row, column) + Real(cached) + Word(static_cast<uint16_t>(formula.size())) + formula);
    }
    // The text result of the formula just written to the same cell.
    TWk1Writer& String(int row, int column, const QString& text)
    {
        return Record(0x33, Cell(row, column) + StringToAnsi(text) + '\0');
    }

    // The bytes so far, without the end record.
    const QByteArray& Bytes() const { return FBytes; }
    // The worksheet with its end record.
    QByteArray End() const { return FBytes + Word(0x01) + Word(0); }

    static QByteArray Word(uint16_t value)
    {
        QByteArray bytes(2, '\0');
        qToLittleEndian(value, bytes.data());
        return bytes;
    }
    static QByteArray Real(double value)
    {
        QByteArray bytes(8, '\0');
        qToLittleEndian(std::bit_cast<uint64_t>(value), bytes.data());
        return bytes;
    }

private:
    // Format byte 0xFF: the worksheet's default format.
    static QByteArray Cell(int row, int column)
    {
        return QByteArray(1, '\xFF') + Word(static_cast<uint16_t>(column - 1))
            + Word(static_cast<uint16_t>(row - 1));
    }

    QByteArray FBytes;
};
