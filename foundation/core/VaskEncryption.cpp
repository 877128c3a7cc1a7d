/*
 * Encrypts a byte stream into a header and cipher text and decrypts it again, with one chain
 * routine serving both directions. Encrypting draws the salt, derives the key from it, draws the
 * IV and then runs the chain; decrypting reads salt and IV in the same order, so the two sequences
 * must stay in step. The chain routine starts wherever the header handling left both devices.
 * Device errors surface as EInOutError and library errors as Exception, and the target then keeps
 * what was already written. The in-memory functions wrap byte arrays in buffers and run the stream
 * functions on them.
 */
#include "foundation/core/VaskEncryption.h"

#include "foundation/core/Exceptions.h"

#include <QBuffer>
#include <QIODevice>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <memory>

namespace {

constexpr int SaltSize = 8;
constexpr int BlockSize = 16;
constexpr int PieceSize = 8192; // a multiple of the block size
// RunChain's output buffer depends on this. At most 15 carried bytes plus 8192 read make 8207, of
// which 8192 are whole blocks, so a round fits the buffer exactly.
static_assert(PieceSize % BlockSize == 0);

using TBlock = std::array<unsigned char, BlockSize>;

[[noreturn]] void CipherFailure()
{
    throw Exception(QStringLiteral("The encryption library failed."));
}

// Key material that is wiped however the call ends.
struct TWipedBlock
{
    TBlock bytes{};
    // A plain memset on an object about to die may be optimized away; OPENSSL_cleanse is not.
    ~TWipedBlock() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
};

struct TCipherContextFree
{
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using TCipherContext = std::unique_ptr<EVP_CIPHER_CTX, TCipherContextFree>;

TCipherContext NewCipher(const EVP_CIPHER* cipher, bool encrypt, const TBlock& key, const unsigned char* iv)
{
    TCipherContext context(EVP_CIPHER_CTX_new());
    // With the library's default padding, decrypting would hold back the last block of the first
    // update, and RunChain would find written different from whole.
    if (!context || EVP_CipherInit_ex(context.get(), cipher, nullptr, key.data(), iv, encrypt ? 1 : 0) != 1
        || EVP_CIPHER_CTX_set_padding(context.get(), 0) != 1)
        CipherFailure();
    return context;
}

void Rewind(QIODevice& device)
{
    // A sequential device cannot seek and is used from its current position.
    if (!device.isSequential() && !device.seek(0))
        throw EInOutError(QStringLiteral("Stream seek error"));
}

TBlock ReadBlock(QIODevice& source, int count)
{
    TBlock block{};
    // A short read counts as a failure too: 5 bytes where 8 are wanted raise. The count must not
    // exceed BlockSize.
    if (source.read(reinterpret_cast<char*>(block.data()), count) != count)
        throw EInOutError(QStringLiteral("Stream read error"));
    return block;
}

void WriteBytes(QIODevice& target, const unsigned char* bytes, qint64 count)
{
    if (count > 0 && target.write(reinterpret_cast<const char*>(bytes), count) != count)
        throw EInOutError(QStringLiteral("Stream write error"));
}

TBlock RandomBlock(int count)
{
    // For a salt only the first 8 bytes are random; the rest stay zero and take no part in the key
    // or the header.
    TBlock block{};
    if (RAND_bytes(block.data(), count) != 1)
        CipherFailure();
    return block;
}

// MD5 of the salt followed directly by the pass phrase bytes.
void DeriveKey(const TBlock& salt, const QByteArray& passPhrase, TWipedBlock& key)
{
    QByteArray input(reinterpret_cast<const char*>(salt.data()), SaltSize);
    input.append(passPhrase);
    unsigned int length = 0;
    const int ok = EVP_Digest(
        input.constData(), static_cast<size_t>(input.size()), key.bytes.data(), &length, EVP_md5(), nullptr);
    // The buffer holds a copy of the pass phrase, so it is wiped before the result check can
    // throw.
    OPENSSL_cleanse(input.data(), static_cast<size_t>(input.size()));
    if (ok != 1 || length != BlockSize)
        CipherFailure();
}

// Runs the CBC chain over the rest of Source into Target, treating a final
// partial block as the plain/cipher bytes XOR AES-Encrypt(key, previous).
void RunChain(QIODevice& source, QIODevice& target, const TWipedBlock& key, const TBlock& iv, bool encrypt)
{
    const TCipherContext chain = NewCipher(EVP_aes_128_cbc(), encrypt, key.bytes, iv.data());
    TBlock previous = iv;
    // Carries the bytes after the last whole block into the next round. If a source gives 20 bytes
    // and then none, the first round ciphers 16 and keeps 4, and the second ends the loop with
    // those 4 left for the final step.
    QByteArray input;
    QByteArray output(PieceSize, Qt::Uninitialized);
    for (;;) {
        const qsizetype carried = input.size();
        input.resize(carried + PieceSize);
        // A short read is not the end of the source; only a read of 0 bytes ends the loop.
        const qint64 read = source.read(input.data() + carried, PieceSize);
        if (read < 0)
            throw EInOutError(QStringLiteral("Stream read error"));
        input.resize(carried + read);
        const int whole = static_cast<int>(input.size() / BlockSize * BlockSize);
        if (whole > 0) {
            const auto* in = reinterpret_cast<const unsigned char*>(input.constData());
            auto* out = reinterpret_cast<unsigned char*>(output.data());
            int written = 0;
            if (EVP_CipherUpdate(chain.get(), out, &written, in, whole) != 1 || written != whole)
                CipherFailure();
            // The cipher text is the output when encrypting but the input when decrypting. It must
            // be copied before input.remove shifts the bytes.
            const unsigned char* lastCipher = (encrypt ? out : in) + whole - BlockSize;
            std::copy(lastCipher, lastCipher + BlockSize, previous.begin());
            WriteBytes(target, out, whole);
            input.remove(0, whole);
        }
        if (read == 0)
            break;
    }
    if (input.isEmpty())
        return;

    // The XOR undoes itself, so both directions encrypt the previous cipher block here, even when
    // decrypting. For a source shorter than one block, previous is still the IV.
    const TCipherContext single = NewCipher(EVP_aes_128_ecb(), true, key.bytes, nullptr);
    TBlock stream{};
    int written = 0;
    if (EVP_EncryptUpdate(single.get(), stream.data(), &written, previous.data(), BlockSize) != 1
        || written != BlockSize)
        CipherFailure();
    TBlock last{};
    for (qsizetype i = 0; i < input.size(); ++i)
        last[i] = static_cast<unsigned char>(input[i]) ^ stream[i];
    // Only the bytes left over are written, 4 for a tail of 4, which keeps the output as long as
    // the input.
    WriteBytes(target, last.data(), input.size());
}

} // namespace

void EncryptStreamWithPassPhrase(QIODevice& source, QIODevice& target, const QByteArray& passPhrase)
{
    Rewind(source);
    Rewind(target);
    const TBlock salt = RandomBlock(SaltSize);
    WriteBytes(target, salt.data(), SaltSize);
    TWipedBlock key;
    DeriveKey(salt, passPhrase, key);
    const TBlock iv = RandomBlock(BlockSize);
    WriteBytes(target, iv.data(), BlockSize);
    RunChain(source, target, key, iv, true);
}

void DecryptStreamWithPassPhrase(QIODevice& source, QIODevice& target, const QByteArray& passPhrase)
{
    Rewind(source);
    Rewind(target);
    const TBlock salt = ReadBlock(source, SaltSize);
    TWipedBlock key;
    DeriveKey(salt, passPhrase, key);
    const TBlock iv = ReadBlock(source, BlockSize);
    RunChain(source, target, key, iv, false);
}

namespace {

QByteArray RunOverBytes(
    QByteArray& source, const QByteArray& passPhrase, void (*run)(QIODevice&, QIODevice&, const QByteArray&))
{
    // QBuffer works on the caller's array through a pointer, so source must outlive it. The public
    // functions pass their own by-value parameter.
    QBuffer input(&source);
    input.open(QIODevice::ReadOnly);
    QByteArray result;
    QBuffer output(&result);
    output.open(QIODevice::WriteOnly);
    run(input, output, passPhrase);
    return result;
}

} // namespace

QByteArray EncryptBytesWithPassPhrase(QByteArray plain, const QByteArray& passPhrase)
{
    return RunOverBytes(plain, passPhrase, EncryptStreamWithPassPhrase);
}

QByteArray DecryptBytesWithPassPhrase(QByteArray encrypted, const QByteArray& passPhrase)
{
    return RunOverBytes(encrypted, passPhrase, DecryptStreamWithPassPhrase);
}
