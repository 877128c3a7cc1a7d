/*
 * Checks the helpers that split a test script line into command word, text and quoted arguments,
 * read booleans, find a script's folder and load a script from disk. The parsing tests work on
 * strings in memory, while the loading test writes exact bytes to a temporary folder and reads
 * them back. Errors are checked by exception type, and for a missing argument and a bad boolean by
 * message too.
 */
#include "testscript/TestScriptLines.h"

#include "foundation/core/Exceptions.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

TEST(TestScriptLines, CommandWordAndText)
{
    struct Case
    {
        const char* line;
        const char* word;
        const char* text;
    };
    // A line without a space, even an empty one, gives a single space as its text, while "ECHO "
    // gives an empty text. The literals with an accent are split because a hex escape would
    // otherwise swallow the following c or C as another digit.
    const Case cases[] = {
        {"rem x", "REM", "x"},
        {"ECHO", "ECHO", " "},
        {"ECHO hello world", "ECHO", "hello world"},
        {"ECHO ", "ECHO", ""},
        {"", "", " "},
        {"testXmlOther \"a b\"", "TESTXMLOTHER", "\"a b\""},
        {"\xC3\xA9"
         "cho x",
            "\xC3\xA9"
            "CHO",
            "x"},
    };
    for (const Case& c : cases) {
        const QString line = QString::fromUtf8(c.line);
        EXPECT_EQ(GetCommandWord(line), QString::fromUtf8(c.word)) << c.line;
        EXPECT_EQ(GetCommandText(line), QString::fromUtf8(c.text)) << c.line;
    }
}

TEST(TestScriptLines, QuotedArgumentsIgnoreTextOutsideQuotes)
{
    const QString line = QStringLiteral("AVERAGEHOUR x\"rec 1.kxf\" and \"\" then \"exp\\one.txt\" tail");
    EXPECT_EQ(GetQuotedArgument(line, 1), QStringLiteral("rec 1.kxf"));
    // The empty pair of quotes still counts as argument 2, which is why exp\one.txt is number 3.
    // QString compares null and empty as equal, so either would pass.
    EXPECT_EQ(GetQuotedArgument(line, 2), QString());
    EXPECT_EQ(GetQuotedArgument(line, 3), QStringLiteral("exp\\one.txt"));
    QString first;
    QString second;
    GetTwoQuotedArguments(line, first, second);
    EXPECT_EQ(first, QStringLiteral("rec 1.kxf"));
    EXPECT_EQ(second, QString());
}

TEST(TestScriptLines, MissingArgumentsRaise)
{
    // In the last line the second quote is never closed, so its text does not count as an
    // argument.
    for (const QString& line :
        {QString(), QStringLiteral("WORD \"one\""), QStringLiteral("WORD \"one\" \"two")}) {
        QString first;
        QString second;
        EXPECT_THROW(GetTwoQuotedArguments(line, first, second), Exception) << line.toStdString();
    }
    try {
        GetQuotedArgument(QStringLiteral("WORD \"one\""), 2);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Quoted argument 2 not found in the line"));
    }
}

TEST(TestScriptLines, BooleanTexts)
{
    struct Case
    {
        const char* text;
        bool value;
    };
    for (const Case& c : {Case{"True", true}, Case{"false", false}, Case{"TRUE", true}, Case{"0", false},
             Case{"1", true}, Case{"-2.5", true}, Case{"0.0", false}})
        EXPECT_EQ(ScriptTextToBoolean(QString::fromUtf8(c.text)), c.value) << c.text;
    // Only whole texts count: "1x" starts with a number and "Truth" with the letters of "True",
    // yet both are refused.
    for (const char* bad : {"yes", "", "Truth", "1x"}) {
        try {
            ScriptTextToBoolean(QString::fromUtf8(bad));
            ADD_FAILURE() << bad;
        } catch (const EConvertError& e) {
            EXPECT_EQ(
                e.Message(), QStringLiteral("'%1' is not a valid boolean value").arg(QString::fromUtf8(bad)));
        }
    }
}

TEST(TestScriptLines, ScriptFolderTakesEitherSeparator)
{
    EXPECT_EQ(ScriptFolder(QStringLiteral("C:\\tests\\run.kts")), QStringLiteral("C:\\tests\\"));
    // The cut comes after the last separator of either kind, and that separator stays in the
    // result.
    EXPECT_EQ(ScriptFolder(QStringLiteral("/tmp/a\\b/run.kts")), QStringLiteral("/tmp/a\\b/"));
    EXPECT_EQ(ScriptFolder(QStringLiteral("run.kts")), QString());
}

TEST(TestScriptLines, LoadingDecodesByByteOrderMark)
{
    TempFolder folder;
    const QString eAcute = QString(QChar(0xE9));
    struct Case
    {
        const char* name;
        QByteArray bytes;
    };
    // The length is given because the text is full of zero bytes, at which QByteArray would
    // otherwise stop. It is 2 bytes of mark plus 11 characters of 2 bytes each, 24 in all.
    const QByteArray utf16le("\xFF\xFE"
                             "E\0C\0H\0O\0 \0\xE9\0\r\0\n\0R\0E\0M\0",
        24);
    const QByteArray utf16be("\xFE\xFF"
                             "\0E\0C\0H\0O\0 \0\xE9\0\r\0\n\0R\0E\0M",
        24);
    // Every file must give the same two lines. Without a mark the byte E9 is read as the accented
    // letter, a lone CR ends a line, and a line end after the last REM adds no empty line.
    const Case cases[] = {
        {"ansi.kts", QByteArray("ECHO \xE9\r\nREM")},
        {"utf8.kts",
            QByteArray("\xEF\xBB\xBF"
                       "ECHO \xC3\xA9\nREM\n")},
        {"utf16le.kts", utf16le},
        {"utf16be.kts", utf16be},
        {"cr.kts", QByteArray("ECHO \xE9\rREM\r\n")},
    };
    for (const Case& c : cases) {
        const QStringList lines = LoadTestScriptLines(folder.Write(QString::fromUtf8(c.name), c.bytes));
        EXPECT_EQ(lines, QStringList({QStringLiteral("ECHO ") + eAcute, QStringLiteral("REM")})) << c.name;
    }
    EXPECT_EQ(LoadTestScriptLines(folder.Write(QStringLiteral("blank.kts"), "REM\r\n\r\nREM")),
        QStringList({QStringLiteral("REM"), QString(), QStringLiteral("REM")}));
    EXPECT_THROW(LoadTestScriptLines(folder.File(QStringLiteral("missing.kts"))), EInOutError);
}
