/*
 * Loads a script file as a list of lines and takes single lines apart into command word, quoted
 * arguments and Boolean values. Loading checks the file, decodes its bytes as a whole and then
 * cuts the text at the line ends. The parsing functions share no state, so they can be called in
 * any order.
 */
#include "testscript/TestScriptLines.h"

#include "foundation/core/AnsiCodePage.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/NumberConversions.h"
#include "foundation/core/PlatformText.h"
#include "testscript/ScriptFiles.h"

#include <QFile>
#include <QStringDecoder>

QString GetCommandWord(const QString& line)
{
    const qsizetype blank = line.indexOf(u' ');
    return UpperCase(blank < 0 ? line : line.left(blank));
}

QString GetCommandText(const QString& line)
{
    const qsizetype blank = line.indexOf(u' ');
    return blank < 0 ? QStringLiteral(" ") : line.mid(blank + 1);
}

QString GetQuotedArgument(const QString& line, int index)
{
    qsizetype open = -1;
    // Argument n opens at quote 2n - 1, so argument 2 lies between quotes 3 and 4.
    for (int quote = 1; quote <= 2 * index - 1; ++quote) {
        open = line.indexOf(u'"', open + 1);
        // Without this stop, open + 1 would be 0 and the search would start again at the first
        // quote.
        if (open < 0)
            break;
    }
    const qsizetype close = open < 0 ? -1 : line.indexOf(u'"', open + 1);
    if (close < 0)
        throw Exception(QStringLiteral("Quoted argument %1 not found in the line").arg(index));
    return line.mid(open + 1, close - open - 1);
}

void GetTwoQuotedArguments(const QString& line, QString& first, QString& second)
{
    first = GetQuotedArgument(line, 1);
    second = GetQuotedArgument(line, 2);
}

namespace {

QString DecodeScript(const QByteArray& bytes)
{
    // The mark is cut off before decoding, or it could end up in front of the first command word.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringDecoder::Utf16LE)(bytes.mid(2));
    if (bytes.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringDecoder::Utf16BE)(bytes.mid(2));
    return AnsiToString(bytes);
}

} // namespace

QStringList LoadTestScriptLines(const QString& fileName)
{
    // The state is tested before the file is opened; a file that merely fails to open is reported
    // below with the system's reason.
    const TScriptFileState state = ScriptFileState(fileName);
    if (state == TScriptFileState::NotRegular || state == TScriptFileState::TooLarge)
        throw EInOutError(QStringLiteral("Cannot read \"%1\": not a regular file of at most %2.")
                              .arg(fileName, MaxScriptFileSizeText()));
    QFile file(QString(fileName).replace(u'\\', u'/'));
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
    const QString text = DecodeScript(file.readAll());
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        // CR LF counts as one line end; without this skip each such pair would add an empty line.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // A last line without a line end is kept, while a final line end adds no empty line: "a", LF,
    // LF, "b" gives "a", "" and "b".
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

bool ScriptTextToBoolean(const QString& text)
{
    Extended number = 0;
    if (TryStrToFloat(text, number))
        return number != 0;
    if (SameText(text, QStringLiteral("True")))
        return true;
    if (SameText(text, QStringLiteral("False")))
        return false;
    throw EConvertError(QStringLiteral("'%1' is not a valid boolean value").arg(text));
}

QString ScriptFolder(const QString& fileName)
{
    // Without a separator both searches give -1, so left(0) yields the empty folder.
    const qsizetype separator = std::max(fileName.lastIndexOf(u'\\'), fileName.lastIndexOf(u'/'));
    return fileName.left(separator + 1);
}
