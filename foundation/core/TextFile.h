#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

#include <memory>

class QSaveFile;

// Where a line ends for the readers.
// - tlbsCRLF (the default): at a carriage return, or at a line feed that has
//   no carriage return before it; a line feed right after a carriage return
//   belongs to the same line end.
// - tlbsLF: at a line feed only. A carriage return is then an ordinary
//   character to the character readers, white space to the number readers,
//   and is dropped from the end of a line by the line readers; so files with
//   CR LF and with LF line ends read the same.
// In both styles the control character 26 (Ctrl-Z) also ends a line.
enum TTextLineBreakStyle { tlbsCRLF, tlbsLF };

// The code page a file is written in: the "ANSI code page" (Windows-1252) of
// the record files, or UTF-8 without a byte-order mark for the exports meant
// for people. An all-ASCII text gives the same bytes in both.
enum class TTextEncoding { Ansi, Utf8 };

// A text file in the "ANSI code page" (Windows-1252), opened either for
// reading or for writing; a file opened for writing may be UTF-8 instead.
//
// Reading loads the whole file; the readers then walk it character by
// character (the characters of a line end included).
//
// Writing goes to a temporary file in the same folder; every Write is
// flushed to it at once and raises EInOutError when the system refuses it.
// Close puts the written file in place of the old one. A handle destroyed
// without Close, or closed after a failed write, throws the new text away
// and leaves the previous file exactly as it was.
class TextFile
{
public:
    TextFile();
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    // Both raise EInOutError when the file cannot be opened (missing,
    // unreadable, a read-only file, a missing or closed folder). A handle
    // that is still open is closed first.
    void OpenRead(const QString& fileName);
    void OpenWrite(const QString& fileName, TTextEncoding encoding = TTextEncoding::Ansi);
    // Ends reading, or commits the written file (EInOutError when that
    // fails). Closing a closed handle does nothing.
    void Close();

    bool IsOpen() const;
    bool IsReading() const { return FMode == Mode::Read; }
    bool IsWriting() const { return FMode == Mode::Write; }
    const QString& FileName() const { return FFileName; }

    // --- Reading (each raises EInOutError "File not open for input" on a
    // handle not open for reading) ---

    TTextLineBreakStyle LineBreakStyle() const { return FStyle; }
    void SetLineBreakStyle(TTextLineBreakStyle style) { FStyle = style; }

    // No character left.
    bool Eof() const;
    // Eof, or the next character ends the line.
    bool Eoln() const;
    // The next character; Eof must be false.
    QChar Peek() const;
    // The number of the line the next character belongs to, from 1; after
    // the last line end of the file, the number of the line that would
    // follow. For messages that name where a file is damaged.
    int LineNumber() const;
    // The number of the line of the last character consumed (a line end
    // belongs to the line it ends); 1 before any. A reader's error arises
    // after it has read the value at fault, so this names its line.
    int LastReadLineNumber() const;
    // The characters from the next one up to the end of its line, without
    // consuming them.
    QString PeekRestOfLine() const;
    // Consumes and returns the next character, line-end characters included;
    // at Eof raises EInOutError "Read beyond end of file".
    QChar ReadChar();
    // At a line end: consumes it (a carriage return with its line feed as
    // one). Elsewhere does nothing.
    void SkipLineEnd();

    // --- Writing (raises EInOutError "File not open for output" on a
    // handle not open for writing) ---

    // Writes the text in the file's encoding and flushes it to the disk.
    void Write(QStringView text);

private:
    enum class Mode { Closed, Read, Write };

    void RequireInput() const;
    int LineNumberAt(qsizetype pos) const;
    void Discard();

    Mode FMode = Mode::Closed;
    QString FFileName;
    TTextLineBreakStyle FStyle = tlbsCRLF;
    QString FText;
    qsizetype FPos = 0;
    // Where LineNumber last counted to, so that counting through a file
    // line by line stays linear.
    mutable qsizetype FCountedPos = 0;
    mutable int FCountedLines = 1;
    std::unique_ptr<QSaveFile> FOutput;
    bool FWriteFailed = false;
    TTextEncoding FEncoding = TTextEncoding::Ansi;
};

// The original unit's names for opening and closing.
void OpenTextRead(TextFile& file, const QString& fileName);
void OpenTextWrite(TextFile& file, const QString& fileName);
void CloseFile(TextFile& file);
