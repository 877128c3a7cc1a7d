// The Piko-1 text export: any file is read into a new record or refused
// with a message, and a record read saves as KXF and reads back with all its
// items.

#include "entry/Piko1File.h"
#include "tests/fuzz/ConverterFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TFuzzFolder folder;
    const QString fileName = folder.Write(QStringLiteral("meter.PK1"), FuzzInput(data, size));
    TIgnoredMessages messages;
    PlatformStringList records;
    ReadPiko1File(fileName, &messages, records);
    if (records.Count() > 1)
        FuzzPropertyBroken("one file gave more than one record");
    CheckHandedOverRecords(records);
    return 0;
}
