// A local backup (KEB) file: it decrypts to a KXF document that loads as a
// record or is refused with the record's own error. The first byte picks
// whether the rest is the file itself, or the plain document to encrypt
// first (so that the record reader behind the decryption is reached too,
// and the decryption must give back the document).

#include "foundation/core/Exceptions.h"
#include "foundation/core/VaskEncryption.h"
#include "record/SpirometryRecord.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray passPhrase("8071993211");
    const QByteArray input = FuzzInput(data + 1, size - 1);
    QBuffer file;
    if (data[0] & 1) {
        file.setData(input);
    } else {
        QBuffer plain;
        plain.setData(input);
        plain.open(QIODevice::ReadOnly);
        file.open(QIODevice::ReadWrite);
        EncryptStreamWithPassPhrase(plain, file, passPhrase);
        file.close();
    }
    file.open(QIODevice::ReadOnly);
    QBuffer document;
    document.open(QIODevice::ReadWrite);
    try {
        DecryptStreamWithPassPhrase(file, document, passPhrase);
    } catch (const Exception&) {
        return 0; // too short to hold its salt and vector
    }
    if (!(data[0] & 1) && document.data() != input)
        FuzzPropertyBroken("a backup does not decrypt to the document encrypted");
    document.seek(0);
    TIgnoredMessages messages;
    TSpirometryRecordContainer record;
    try {
        record.Editable().ReadFromKXFStream(document, &messages, false);
    } catch (const Exception&) {
        return 0; // refused with its message
    }
    return 0;
}
