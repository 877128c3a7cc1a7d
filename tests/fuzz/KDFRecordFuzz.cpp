// A KDF item file with its DIF companion: the input holds the item file, a
// NUL byte and the companion (no NUL: no companion).

#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/KDFRecordRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = FuzzInput(data, size);
    const qsizetype split = input.indexOf('\0');
    if (split < 0)
        KDFRecordRoundTrip("R.KDF", input, QByteArray());
    else
        KDFRecordRoundTrip("R.KDF", input.left(split), input.mid(split + 1));
    return 0;
}
