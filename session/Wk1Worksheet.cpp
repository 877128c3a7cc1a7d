/*
 * Turns the bytes of a Lotus worksheet into cells keyed by row and column. ReadWk1Worksheet limits
 * the size and loads the file whole; ParseWk1Worksheet then walks the records with a single offset
 * and checks each length before it slices the body. The first record has to be the
 * beginning-of-file record, and only an end-of-file record ends the walk with success.
 */
#include "session/Wk1Worksheet.h"

#include "foundation/core/AnsiCodePage.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <bit>
#include <cmath>
#include <optional>

namespace {

enum : uint16_t {
    Wk1Bof = 0x00,
    Wk1Eof = 0x01,
    Wk1Integer = 0x0D,
    Wk1Number = 0x0E,
    Wk1Label = 0x0F,
    Wk1Formula = 0x10,
    Wk1String = 0x33,
};

// Lotus 1-2-3 release 1A (.WKS), Symphony and release 2 (.WK1).
constexpr uint16_t FirstVersion = 0x0404;
constexpr uint16_t LastVersion = 0x0406;

// Format byte, column and row in front of every cell's value.
constexpr qsizetype CellHeader = 5;

// Does no bounds check: the caller must know that two bytes are there, as the parser does from its
// length tests.
uint16_t Word(QByteArrayView bytes, qsizetype at)
{
    return qFromLittleEndian<uint16_t>(bytes.data() + at);
}

double Real(QByteArrayView bytes, qsizetype at)
{
    return std::bit_cast<double>(qFromLittleEndian<uint64_t>(bytes.data() + at));
}

// The text from the start of the bytes up to the first NUL, if any.
QString Text(QByteArrayView bytes)
{
    const qsizetype end = bytes.indexOf('\0');
    return AnsiToString(end < 0 ? bytes : bytes.first(end));
}

// The least length of a cell record of that type, or none for a record that
// holds no cell.
std::optional<qsizetype> CellRecordLength(uint16_t type)
{
    // The fixed offsets of a cell are read only after this minimum is met: 7 bytes for an integer,
    // 13 for a number or formula. Labels and strings need just the 5 of the header, since their
    // text may be empty.
    switch (type) {
    case Wk1Integer:
        return CellHeader + 2;
    case Wk1Number:
    case Wk1Formula:
        return CellHeader + 8;
    case Wk1Label:
    case Wk1String:
        return CellHeader;
    default:
        return std::nullopt;
    }
}

void StoreNumber(TSpreadsheetSheet& sheet, std::pair<int32_t, int32_t> at, double value)
{
    // Erasing matters when the same cell came earlier in the file: the later record wins, even if
    // it leaves the cell empty.
    if (std::isfinite(value))
        sheet.Cells[at] = value;
    else
        sheet.Cells.erase(at);
}

} // namespace

bool ParseWk1Worksheet(QByteArrayView bytes, TSpreadsheetSheet& sheet, QString& reason)
{
    sheet.Cells.clear();
    qsizetype at = 0;
    bool first = true;
    while (true) {
        // The offset never passes the end, so the difference is the count of bytes left; a type
        // and a length need 4 of them.
        if (bytes.size() - at < 4) {
            reason = at == bytes.size() ? QStringLiteral("The worksheet has no end record.")
                                        : QStringLiteral("The worksheet ends in the middle of a record.");
            return false;
        }
        const uint16_t type = Word(bytes, at);
        const qsizetype length = Word(bytes, at + 2);
        if (bytes.size() - at - 4 < length) {
            reason = QStringLiteral("A record of the worksheet runs past the end of the file.");
            return false;
        }
        const QByteArrayView body = bytes.sliced(at + 4, length);
        // The offset moves on before the record is examined, so each continue below lands on the
        // next one: a record at 0 with 2 bytes of body leads to offset 6.
        at += 4 + length;
        if (first) {
            // The length is tested before the version is read, because Word needs both bytes of
            // the body.
            if (type != Wk1Bof || length != 2 || Word(body, 0) < FirstVersion
                || Word(body, 0) > LastVersion) {
                reason = QStringLiteral("The file is not a Lotus 1-2-3 worksheet.");
                return false;
            }
            first = false;
            continue;
        }
        if (type == Wk1Eof)
            return true;
        const std::optional<qsizetype> least = CellRecordLength(type);
        if (!least)
            continue;
        if (length < *least) {
            reason = QStringLiteral("A cell record of the worksheet is too short.");
            return false;
        }
        // The file counts columns and rows from 0 and the sheet from 1, so a stored 0 becomes 1.
        // Byte 0, the format, is skipped.
        const int32_t column = Word(body, 1) + 1;
        const int32_t row = Word(body, 3) + 1;
        if (column > Wk1Columns || row > Wk1Rows) {
            reason = QStringLiteral("A cell of the worksheet lies outside its rows and columns.");
            return false;
        }
        const std::pair<int32_t, int32_t> cell{row, column};
        switch (type) {
        case Wk1Integer:
            // The stored word is signed: 0xFFFF becomes -1, not 65535.
            sheet.Cells[cell] = double(static_cast<int16_t>(Word(body, CellHeader)));
            break;
        case Wk1Number:
        case Wk1Formula:
            StoreNumber(sheet, cell, Real(body, CellHeader));
            break;
        // With only the 5 header bytes there is no alignment character to skip, and slicing from 6
        // would overrun the body; the cell then holds an empty text.
        case Wk1Label:
            // The first character says how the label is aligned.
            sheet.Cells[cell] = length > CellHeader ? Text(body.sliced(CellHeader + 1)) : QString();
            break;
        // Carries its own cell address and replaces what an earlier record stored there, such as
        // the number from the formula's record.
        case Wk1String:
            sheet.Cells[cell] = Text(body.sliced(CellHeader));
            break;
        default:
            break;
        }
    }
}

bool ReadWk1Worksheet(const QString& fileName, TSpreadsheetSheet& sheet, QString& reason)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        reason = file.errorString();
        return false;
    }
    if (file.size() > MaxWk1FileSize) {
        reason = QStringLiteral("The worksheet is larger than 16 MB.");
        return false;
    }
    // Asks for one byte more than allowed, so that a file which grew after the size check is
    // refused rather than cut short.
    const QByteArray bytes = file.read(MaxWk1FileSize + 1);
    if (bytes.size() > MaxWk1FileSize) {
        reason = QStringLiteral("The worksheet is larger than 16 MB.");
        return false;
    }
    sheet.Name = QFileInfo(fileName).completeBaseName();
    return ParseWk1Worksheet(bytes, sheet, reason);
}
