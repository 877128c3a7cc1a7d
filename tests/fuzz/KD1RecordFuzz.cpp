// A KD1 item file (readings on a linear scale), without a companion.

#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/KDFRecordRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    KDFRecordRoundTrip("R.KD1", FuzzInput(data, size), QByteArray());
    return 0;
}
