/*
 * Checks pass phrase encryption of streams by round trips and against the openssl tool. Encrypt
 * and Decrypt wrap the stream functions in memory buffers, so the tests can cut the result into
 * its parts: 8 bytes of salt, 16 bytes of IV, then cipher text as long as the plain text. Md5Key
 * derives the key separately from the salt and pass phrase, which lets openssl work on the same
 * bytes. Other tests cover short sources, a wrong pass phrase and streams that are not at their
 * start.
 */
#include "foundation/core/Exceptions.h"
#include "foundation/core/VaskEncryption.h"
#include "tests/support/ChildProcesses.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <QProcess>

namespace {

const QByteArray PassPhrase("Caf\xE9 au lait 42"); // Windows-1252 bytes, as callers pass them

// Gives repeatable test bytes: 7, 138, 18 and so on. The sequence repeats only after 251 bytes,
// which is no multiple of 16, so neighbouring cipher blocks get different plain text.
QByteArray Pattern(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 131 + 7) % 251);
    return bytes;
}

QByteArray Encrypt(const QByteArray& plain, const QByteArray& pass = PassPhrase)
{
    QByteArray source = plain;
    // QBuffer needs a pointer to a modifiable array, hence the local copy of the const argument.
    QBuffer in(&source);
    in.open(QIODevice::ReadOnly);
    QByteArray result;
    QBuffer out(&result);
    out.open(QIODevice::WriteOnly);
    EncryptStreamWithPassPhrase(in, out, pass);
    return result;
}

QByteArray Decrypt(const QByteArray& encrypted, const QByteArray& pass = PassPhrase)
{
    QByteArray source = encrypted;
    QBuffer in(&source);
    in.open(QIODevice::ReadOnly);
    QByteArray result;
    QBuffer out(&result);
    out.open(QIODevice::WriteOnly);
    DecryptStreamWithPassPhrase(in, out, pass);
    return result;
}

// Runs the openssl command line tool as an independent implementation of AES.
QByteArray OpenSsl(const QStringList& arguments, const QByteArray& input)
{
    QProcess tool;
    tool.start(QStringLiteral("openssl"), arguments);
    EXPECT_TRUE(tool.waitForStarted()) << "the openssl tool is missing";
    tool.write(input);
    // Closing the channel signals the end of input; without it openssl would keep waiting for more
    // and the wait below would time out.
    tool.closeWriteChannel();
    EXPECT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    return tool.readAllStandardOutput();
}

QString Hex(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

// The salt goes before the pass phrase; the other order gives a different key. The 16-byte digest
// serves directly as the AES-128 key.
QByteArray Md5Key(const QByteArray& salt, const QByteArray& pass)
{
    return QCryptographicHash::hash(salt + pass, QCryptographicHash::Md5);
}

} // namespace

TEST(EncryptionTest, OutputIsSaltIvAndCipherTextOfThePlainLength)
{
    // The sizes surround the 16-byte block limit and include empty input. 8192 is exactly 512
    // blocks, while 8199 leaves a tail of 7 bytes.
    for (const int size : {0, 1, 15, 16, 20, 32, 8192, 8199}) {
        const QByteArray plain = Pattern(size);
        const QByteArray encrypted = Encrypt(plain);
        EXPECT_EQ(encrypted.size(), 24 + size) << size;
        EXPECT_EQ(Decrypt(encrypted), plain) << size;
    }
}

// Whole blocks and the final partial block checked against openssl's own AES:
// CBC without padding for the blocks, one ECB block for the partial tail.
TEST(EncryptionTest, OpenSslCommandLineDecryptsTheSameLayout)
{
    REQUIRE_CHILD_PROCESSES();
    const QByteArray plain = Pattern(100 * 1024 + 13);
    const QByteArray encrypted = Encrypt(plain);
    const QByteArray salt = encrypted.left(8);
    const QByteArray iv = encrypted.mid(8, 16);
    const QByteArray cipher = encrypted.mid(24);
    const QString key = Hex(Md5Key(salt, PassPhrase));
    // Rounds down to full blocks: 102413 bytes give 102400, leaving a tail of 13.
    const qsizetype whole = plain.size() / 16 * 16;

    const QByteArray blocks =
        OpenSsl({"enc", "-d", "-aes-128-cbc", "-nopad", "-K", key, "-iv", Hex(iv)}, cipher.left(whole));
    // A plain comparison keeps a failure from printing some 100 KB of bytes.
    EXPECT_TRUE(blocks == plain.left(whole));

    // The tail is XORed with the encryption of the last whole cipher block, so that block is
    // encrypted once more here to obtain the same 16 bytes.
    const QByteArray keystream =
        OpenSsl({"enc", "-e", "-aes-128-ecb", "-nopad", "-K", key}, cipher.mid(whole - 16, 16));
    // Must stop the test on a mismatch, since the loop indexes into these bytes.
    ASSERT_EQ(keystream.size(), 16);
    for (qsizetype i = whole; i < plain.size(); ++i)
        EXPECT_EQ(static_cast<char>(cipher[i] ^ keystream[i - whole]), plain[i]) << i;

    EXPECT_TRUE(Decrypt(encrypted) == plain);
}

TEST(EncryptionTest, ShortTailUsesTheIvWhenThereIsNoWholeBlock)
{
    REQUIRE_CHILD_PROCESSES();
    const QByteArray plain("abcd");
    const QByteArray encrypted = Encrypt(plain);
    const QByteArray key = Md5Key(encrypted.left(8), PassPhrase);
    // Four bytes fill no block, so there is no earlier cipher block to encrypt; the IV at offset 8
    // takes its place.
    const QByteArray keystream =
        OpenSsl({"enc", "-e", "-aes-128-ecb", "-nopad", "-K", Hex(key)}, encrypted.mid(8, 16));
    ASSERT_EQ(keystream.size(), 16);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(static_cast<char>(encrypted[24 + i] ^ keystream[i]), plain[i]);
}

TEST(EncryptionTest, FreshSaltAndIvEachTime)
{
    const QByteArray plain = Pattern(40);
    const QByteArray first = Encrypt(plain);
    const QByteArray second = Encrypt(plain);
    EXPECT_NE(first.left(24), second.left(24));
    // Equal plain text must not give equal cipher text.
    EXPECT_NE(first.mid(24), second.mid(24));
    EXPECT_EQ(Decrypt(first), plain);
    EXPECT_EQ(Decrypt(second), plain);
}

TEST(EncryptionTest, WrongPassPhraseGivesOtherBytesWithoutError)
{
    const QByteArray plain = Pattern(37);
    QByteArray decrypted;
    // The layout has no room for padding or a check value, so a wrong key goes unnoticed by
    // Decrypt. Callers have to recognise bad output themselves.
    EXPECT_NO_THROW(decrypted = Decrypt(Encrypt(plain), "Cafe au lait 42"));
    EXPECT_EQ(decrypted.size(), plain.size());
    EXPECT_NE(decrypted, plain);
}

TEST(EncryptionTest, SourceShorterThanSaltAndIvRaisesReadError)
{
    // 0 and 7 end inside the salt, 8 has the salt but no IV, and 23 misses the header by one byte.
    // A source of 24 bytes is valid and decrypts to nothing.
    for (const int size : {0, 7, 8, 23}) {
        QByteArray result;
        try {
            result = Decrypt(Pattern(size));
            ADD_FAILURE() << size << " bytes decrypted without error";
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.Message(), "Stream read error");
        }
        EXPECT_TRUE(result.isEmpty());
    }
}

TEST(EncryptionTest, RewindsBothStreamsBeforeWorking)
{
    QByteArray plain = Pattern(50);
    QBuffer in(&plain);
    in.open(QIODevice::ReadOnly);
    in.seek(30);
    QByteArray encrypted;
    QBuffer out(&encrypted);
    out.open(QIODevice::ReadWrite);
    out.write("0123456789");
    EncryptStreamWithPassPhrase(in, out, PassPhrase);
    // 24 + 50 bytes. Reading on from position 30 would give 44, and writing after the ten digits
    // would give 84.
    ASSERT_EQ(encrypted.size(), 74);
    EXPECT_EQ(Decrypt(encrypted), plain);
}
