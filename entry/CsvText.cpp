/*
 * Reads a whole file into lines and splits a line into fields. The bytes are collected before
 * decoding, because the choice of encoding depends on the entire content. Lines are cut without
 * regard to quotes, so a line break inside a quoted field ends the line as well.
 */
#include "entry/CsvText.h"

#include "foundation/core/AnsiCodePage.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/NumberConversions.h"
#include "foundation/core/PlatformStringList.h"
#include "foundation/core/StringRoutines.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

namespace {

[[noreturn]] void RaiseUnreadable(const QString& fileName, const QString& reason, int line)
{
    QString text = QStringLiteral("Cannot read the file \"") + fileName + QStringLiteral("\"");
    if (line > 0)
        text += QStringLiteral(" at line ") + IntToStr(line);
    throw EInOutError(text + QStringLiteral(": ") + reason);
}

QString DecodeCsvText(QByteArray bytes)
{
    static const QByteArray bom("\xEF\xBB\xBF");
    const bool hadBom = bytes.startsWith(bom);
    if (hadBom)
        bytes.remove(0, bom.size());
    // Stateless makes a sequence cut off at the end of the bytes count as an error instead of
    // being held back for a further call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    // A single invalid byte, such as a lone E9, sends the whole text here. A mark removed above is
    // put back, so the fallback decodes the bytes as they were read.
    return AnsiToString(hadBom ? bom + bytes : bytes);
}

} // namespace

QStringList ReadCsvTextLines(QIODevice& device, const QString& fileName)
{
    QByteArray bytes;
    int line = 1;
    char chunk[4096];
    for (;;) {
        const qint64 got = device.read(chunk, sizeof chunk);
        if (got < 0)
            RaiseUnreadable(fileName, device.errorString(), line);
        if (got == 0)
            break;
        bytes.append(chunk, got);
        line += int(std::count(chunk, chunk + got, '\n'));
    }

    QString text = DecodeCsvText(std::move(bytes));
    // The pairs go first; replacing CR alone beforehand would turn each CR LF into two line ends
    // and add empty lines.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Empty text splits into one empty string, which the next step removes, so an empty file gives
    // no lines. "a" followed by two line ends keeps one empty line.
    QStringList lines = text.split(QLatin1Char('\n'));
    // A final line end closes the last line; it does not start another.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList ReadCsvTextLines(const QString& fileName)
{
    if (QFileInfo(fileName).isDir())
        RaiseUnreadable(fileName, QStringLiteral("it is a folder"), 0);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        RaiseUnreadable(fileName, file.errorString(), 0);
    return ReadCsvTextLines(file, fileName);
}

QStringList SplitCsvFields(const QString& line)
{
    PlatformStringList fields;
    SplitCSVLine(line, fields);
    QStringList result;
    result.reserve(fields.Count());
    for (int i = 0; i < fields.Count(); ++i)
        result.append(fields[i]);
    return result;
}
