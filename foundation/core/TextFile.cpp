/*
 * Holds one text file that is either read from memory or written through a QSaveFile. Opening for
 * reading decodes the whole file into FText, and the readers then only move or inspect FPos.
 * Writing encodes each piece and flushes it at once, and a failure is remembered in FWriteFailed
 * so that closing drops the new text instead of committing it. Both ways of opening start with
 * Discard, and closing ends with it, so no state of one use reaches the next except the file name
 * and the line-break style.
 */
#include "foundation/core/TextFile.h"

#include "foundation/core/AnsiCodePage.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/FileFailureReason.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cerrno>

namespace {

constexpr char16_t CtrlZ = 26;

QString Shown(const QString& fileName)
{
    return QDir::toNativeSeparators(fileName);
}

} // namespace

TextFile::TextFile() = default;

TextFile::~TextFile()
{
    Discard();
}

// Leaves FFileName alone, because Close still names the file in its message afterwards. After a
// commit the QSaveFile is no longer open, so cancelWriting has no effect then.
void TextFile::Discard()
{
    if (FOutput)
        FOutput->cancelWriting();
    FOutput.reset();
    FText.clear();
    FPos = 0;
    FCountedPos = 0;
    FCountedLines = 1;
    FWriteFailed = false;
    FEncoding = TTextEncoding::Ansi;
    FMode = Mode::Closed;
}

void TextFile::OpenRead(const QString& fileName)
{
    Discard();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(
            QStringLiteral("Cannot open \"%1\" for reading: %2").arg(Shown(fileName), file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EInOutError(QStringLiteral("Cannot read \"%1\": %2").arg(Shown(fileName), file.errorString()));
    FText = AnsiToString(bytes);
    FPos = 0;
    FFileName = fileName;
    // Each opening returns to tlbsCRLF, so a caller that wants tlbsLF must set it after OpenRead,
    // not before.
    FStyle = tlbsCRLF;
    FMode = Mode::Read;
}

void TextFile::OpenWrite(const QString& fileName, TTextEncoding encoding)
{
    Discard();
    auto output = std::make_unique<QSaveFile>(fileName);
    if (!output->open(QIODevice::WriteOnly))
        throw EInOutError(
            QStringLiteral("Cannot open \"%1\" for writing: %2").arg(Shown(fileName), output->errorString()));
    // The member is set only once the file is open; a failed opening leaves the handle closed.
    FOutput = std::move(output);
    FFileName = fileName;
    FEncoding = encoding;
    FMode = Mode::Write;
}

void TextFile::Close()
{
    if (FMode != Mode::Write || FWriteFailed) {
        Discard();
        return;
    }
    const bool committed = FOutput->commit();
    // Copied now because Discard destroys FOutput, and run before the throw so that the handle is
    // closed even when saving fails.
    const QString reason = FOutput->errorString();
    Discard();
    if (!committed)
        throw EInOutError(QStringLiteral("Cannot save \"%1\": %2").arg(Shown(FFileName), reason));
}

bool TextFile::IsOpen() const
{
    return FMode != Mode::Closed;
}

void TextFile::RequireInput() const
{
    if (FMode != Mode::Read)
        throw EInOutError(QStringLiteral("File not open for input"));
}

bool TextFile::Eof() const
{
    RequireInput();
    return FPos >= FText.size();
}

bool TextFile::Eoln() const
{
    if (Eof())
        return true;
    const char16_t c = FText.at(FPos).unicode();
    // Ctrl-Z ends the line but not the file: Eof stays false, and SkipLineEnd can step over it.
    if (c == CtrlZ || c == u'\n')
        return true;
    return FStyle == tlbsCRLF && c == u'\r';
}

int TextFile::LineNumber() const
{
    RequireInput();
    return LineNumberAt(FPos);
}

int TextFile::LastReadLineNumber() const
{
    RequireInput();
    qsizetype last = FPos > 0 ? FPos - 1 : 0;
    // The line feed of a CR LF pair ends the same line as its carriage return.
    if (FStyle == tlbsCRLF && last > 0 && FText.at(last) == u'\n' && FText.at(last - 1) == u'\r')
        --last;
    return LineNumberAt(last);
}

int TextFile::LineNumberAt(qsizetype pos) const
{
    // Counting resumes where the previous call stopped; only a position before that point starts
    // again from the top.
    if (pos < FCountedPos) {
        FCountedPos = 0;
        FCountedLines = 1;
    }
    for (; FCountedPos < pos; ++FCountedPos) {
        const char16_t c = FText.at(FCountedPos).unicode();
        const bool lfAfterCr =
            FStyle == tlbsCRLF && c == u'\n' && FCountedPos > 0 && FText.at(FCountedPos - 1) == u'\r';
        if (c == CtrlZ || (c == u'\n' && !lfAfterCr) || (FStyle == tlbsCRLF && c == u'\r'))
            ++FCountedLines;
    }
    return FCountedLines;
}

QString TextFile::PeekRestOfLine() const
{
    RequireInput();
    qsizetype end = FPos;
    while (end < FText.size()) {
        const char16_t c = FText.at(end).unicode();
        if (c == CtrlZ || c == u'\n' || (FStyle == tlbsCRLF && c == u'\r'))
            break;
        ++end;
    }
    QString line = FText.mid(FPos, end - FPos);
    if (FStyle == tlbsLF && line.endsWith(u'\r'))
        line.chop(1);
    return line;
}

QChar TextFile::Peek() const
{
    if (Eof())
        throw EInOutError(QStringLiteral("Read beyond end of file"));
    return FText.at(FPos);
}

QChar TextFile::ReadChar()
{
    const QChar c = Peek();
    ++FPos;
    return c;
}

void TextFile::SkipLineEnd()
{
    if (Eof() || !Eoln())
        return;
    // A carriage return gets here only in tlbsCRLF, as Eoln does not stop at one in tlbsLF.
    const char16_t c = FText.at(FPos++).unicode();
    if (c == u'\r' && FPos < FText.size() && FText.at(FPos) == u'\n')
        ++FPos;
}

void TextFile::Write(QStringView text)
{
    if (FMode != Mode::Write)
        throw EInOutError(QStringLiteral("File not open for output"));
    if (FWriteFailed)
        throw EInOutError(
            QStringLiteral("Cannot write \"%1\": an earlier write failed").arg(Shown(FFileName)));
    const QByteArray bytes = FEncoding == TTextEncoding::Utf8 ? text.toUtf8() : StringToAnsi(text);
    // Cleared before and copied straight after the write, so that the reason reported does not
    // come from an older error.
    errno = 0;
    // The flush is part of the test because write alone may only fill a buffer, and a full disk
    // would show up later.
    if (FOutput->write(bytes) != bytes.size() || !FOutput->flush()) {
        const int error = errno;
        FWriteFailed = true;
        throw EInOutError(QStringLiteral("Cannot write \"%1\": %2")
                              .arg(Shown(FFileName), FileFailureReason(*FOutput, error)));
    }
}

void OpenTextRead(TextFile& file, const QString& fileName)
{
    file.OpenRead(fileName);
}

void OpenTextWrite(TextFile& file, const QString& fileName)
{
    file.OpenWrite(fileName);
}

void CloseFile(TextFile& file)
{
    file.Close();
}
