// A KXF record file: whatever loads saves, and the saved file loads to an
// equal record.

#include "foundation/core/Exceptions.h"
#include "record/SpirometryRecord.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TFuzzFolder folder;
    TIgnoredMessages messages;
    TSpirometryRecordContainer record;
    record.Editable().SetFilename(folder.Write(QStringLiteral("input.kxf"), FuzzInput(data, size)));
    try {
        record.Editable().ReadFromKXF(&messages);
    } catch (const Exception&) {
        return 0; // refused, with its message
    }
    // A file of a newer version opens read-only and is never saved.
    if (record.Locked().IsReadOnly())
        return 0;

    const QString saved = folder.File(QStringLiteral("saved.kxf"));
    record.Editable().SetFilename(saved);
    try {
        record.Saveable().SaveToXMLNoOverwriteCheck();
    } catch (const Exception&) {
        FuzzPropertyBroken("a KXF record that loaded does not save");
    }
    TSpirometryRecordContainer back;
    back.Editable().SetFilename(saved);
    try {
        back.Editable().ReadFromKXF(&messages);
    } catch (const Exception&) {
        FuzzPropertyBroken("a saved KXF record does not load");
    }
    if (!back.Locked().EqualTo(record.Locked()))
        FuzzPropertyBroken("a saved KXF record loads to a different record");
    return 0;
}
