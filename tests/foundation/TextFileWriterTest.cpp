/*
 * Writes through the text writers into temporary files and compares the raw bytes that end up on
 * disk. Written opens a file, runs the given steps, closes it and reads the result back. The later
 * tests follow the life of a file: the old content stays in place until a successful close, and it
 * survives both an abandoned and a failed write. FileSizeLimit provokes the failure by making the
 * system refuse further growth.
 */
#include "foundation/core/TextFileWriters.h"

#include "foundation/core/DateTime.h"
#include "foundation/core/Exceptions.h"
#include "tests/support/TempFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <limits>
#include <sys/resource.h>

namespace {

// Reads without any text translation, so line ends and encoding show as stored. The marker keeps a
// file that cannot be opened apart from an empty one.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

// Writes through the given steps and gives back the bytes of the file.
template <typename Steps> QByteArray Written(Steps steps)
{
    // The folder must outlive the final ReadBytes, and the file must be closed first, because its
    // content appears under its name at closing.
    TempFolder folder;
    const QString path = folder.File("out.txt");
    TextFile file;
    OpenTextWrite(file, path);
    steps(file);
    CloseFile(file);
    return ReadBytes(path);
}

// Files larger than the given size cannot grow while it lives: the system
// then refuses a write as it does on a full disk.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // Must come before the limit is set: the default action of SIGXFSZ ends the process. With
        // the signal ignored, the write call returns an error instead.
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &FOld);
        rlimit limited = FOld;
        // Lowers just the soft limit. The hard limit stays, so the destructor can raise the soft
        // one again without special rights.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        // The limit is lifted before the signal handler returns, so there is no moment with the
        // limit in force and the signal active. Both settings apply to the whole process.
        setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldHandler);
    }

private:
    rlimit FOld{};
    void (*FOldHandler)(int) = nullptr;
};

} // namespace

TEST(TextFileWriter, WritesEveryPieceByteExact)
{
    const TDateTime date = EncodeDate(1960, 5, 12); // a Thursday
    // Numbers are padded on the left and never cut: 7 in width 3 gives two blanks and a 7, while
    // 12345 stays whole. Text is padded on the right and is cut, so "ABCDEFG" in width 5 becomes
    // "ABCDE".
    const QByteArray bytes = Written([&](TextFile& f) {
        WriteText(f, QString::fromUtf8("Émile é"));
        WriteSpace(f);
        WriteInteger(f, -42);
        WriteComma(f);
        WriteIntegerWidth(f, 7, 3);
        WriteIntegerWidth(f, 12345, 3);
        WriteComma(f);
        WriteIntegerZeroPadded(f, 7, 2);
        WriteIntegerZeroPadded(f, 123, 2);
        WriteComma(f);
        WriteTextWidth(f, "ABC", 5);
        WriteTextWidth(f, "ABCDEFG", 5);
        WriteNewLine(f);
        WriteFloat(f, 175);
        WriteNewLine(f);
        WriteDate(f, date);
        WriteSpace(f);
        WriteDateBackslashed(f, date);
        WriteSpace(f);
        WriteTime(f, EncodeTime(8, 30, 5, 0));
        WriteSpace(f);
        WriteDayName(f, date);
        WriteSpace(f);
        // Minutes are "nn" in this format, since "mm" stands for the month.
        WriteDateTimeFormatted(f, date + EncodeTime(14, 7, 0, 0), "yyyy-mm-dd hh:nn");
        WriteNewLine(f);
        WriteBoolean(f, true, "Y", "N");
        WriteBoolean(f, false, "Y", "N");
        WriteSpace(f);
        WriteT3S(f, tsYes);
        WriteT3S(f, tsNo);
        WriteT3S(f, tsNotSure);
        // A value outside the enumeration is written as NotSure.
        WriteT3S(f, static_cast<T3S>(7));
    });
    const QByteArray expected = "\xC9mile \xE9 -42,  712345,07123,ABC  ABCDE\r\n"
                                " 1.75000000000000E+0002\r\n"
                                "12 05 1960 12\\05\\1960 08:30:05 Thu 1960-05-12 14:07\r\n"
                                "YN YesNoNotSureNotSure";
    EXPECT_EQ(bytes, expected) << bytes.toHex(' ').constData();
}

TEST(TextFileWriter, WritesInTheEncodingChosenAtOpening)
{
    // The euro sign tells the encodings apart: one byte, 80 in hexadecimal, in Ansi and three
    // bytes in UTF-8.
    const struct
    {
        TTextEncoding encoding;
        QByteArray expected;
    } cases[] = {
        {TTextEncoding::Ansi, "\xC9mile \x80 5\r\n"},
        // No byte-order mark.
        {TTextEncoding::Utf8, "\xC3\x89mile \xE2\x82\xAC 5\r\n"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        const QString path = folder.File("out.csv");
        TextFile file;
        file.OpenWrite(path, c.encoding);
        WriteText(file, QString::fromUtf8("Émile € "));
        WriteInteger(file, 5);
        WriteNewLine(file);
        file.Close();
        EXPECT_EQ(ReadBytes(path), c.expected) << ReadBytes(path).toHex(' ').constData();
    }
}

TEST(TextFileWriter, WritesFloatsInTheTwentyThreeCharacterForm)
{
    struct Case
    {
        Extended value;
        const char* text;
    };
    // Sign or blank, one digit, the point, 14 decimals, E, the exponent's sign and four digits
    // make 1+1+1+14+1+1+4 = 23 characters. Infinities are padded on the left to the same width.
    // With 15 significant digits, two thirds ends in a rounded 7.
    const Case cases[] = {
        {175, " 1.75000000000000E+0002"},
        {450, " 4.50000000000000E+0002"},
        {-0.5L, "-5.00000000000000E-0001"},
        {0, " 0.00000000000000E+0000"},
        {0.1, " 1.00000000000000E-0001"},
        {2.0L / 3.0L, " 6.66666666666667E-0001"},
        {-1.0L / 3.0L, "-3.33333333333333E-0001"},
        // 16 nines round up into the next power of ten.
        {99999.99999999999L, " 1.00000000000000E+0005"},
        {1e300L, " 1.00000000000000E+0300"},
        {1.5e-1234L, " 1.50000000000000E-1234"},
        {std::numeric_limits<Extended>::infinity(), "                    INF"},
        {-std::numeric_limits<Extended>::infinity(), "                   -INF"},
    };
    for (const Case& c : cases) {
        const QByteArray bytes = Written([&](TextFile& f) { WriteFloat(f, c.value); });
        EXPECT_EQ(bytes, QByteArray(c.text)) << c.text;
        EXPECT_EQ(bytes.size(), 23);
    }
}

TEST(TextFileWriter, ReplacesTheOldFileOnlyWhenClosed)
{
    TempFolder folder;
    const QString path = folder.Write("rec.kdf", "old content\r\n");
    {
        TextFile file;
        OpenTextWrite(file, path);
        WriteText(file, "new");
        // What has been written so far must not be visible under the file's name yet.
        EXPECT_EQ(ReadBytes(path), QByteArray("old content\r\n"));
        // Destroyed without closing, as when an error ends the writing.
    }
    EXPECT_EQ(ReadBytes(path), QByteArray("old content\r\n"));

    TextFile file;
    OpenTextWrite(file, path);
    WriteText(file, "new");
    CloseFile(file);
    EXPECT_EQ(ReadBytes(path), QByteArray("new"));
    // Hidden files are listed too, so a leftover working file would be noticed.
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files | QDir::Hidden), QStringList{"rec.kdf"});
}

TEST(TextFileWriter, AFailedWriteRaisesAndKeepsThePreviousFile)
{
    TempFolder folder;
    const QByteArray old = "the previous record\r\n";
    const QString path = folder.Write("rec.kdf", old);
    TextFile file;
    OpenTextWrite(file, path);
    {
        // Set after opening, so it is the writing that fails. Ten lines of 30 characters make 300
        // bytes, well past the limit of 100.
        FileSizeLimit limit(100);
        const QString line = QString(30, u'x');
        EXPECT_THROW(
            {
                for (int i = 0; i < 10; ++i)
                    WriteText(file, line);
            },
            EInOutError);
        // Once a write has failed the file takes no more.
        EXPECT_THROW(WriteText(file, "y"), EInOutError);
    }
    // The limit is already lifted here, so closing could succeed on disk. It must still leave the
    // previous file in place, because a write failed earlier.
    CloseFile(file);
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files | QDir::Hidden), QStringList{"rec.kdf"});
}

TEST(TextFileWriter, RefusesWhatItCannotWrite)
{
    TempFolder folder;
    TextFile file;
    EXPECT_THROW(OpenTextWrite(file, folder.File("missing/rec.kdf")), EInOutError);
    EXPECT_THROW(WriteText(file, "x"), EInOutError);

    const QString path = folder.Write("in.txt", "x");
    // The same object can be opened again after the failure. Being open for reading does not allow
    // writing.
    OpenTextRead(file, path);
    EXPECT_THROW(WriteText(file, "x"), EInOutError);
}
