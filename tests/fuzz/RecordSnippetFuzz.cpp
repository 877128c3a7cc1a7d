// A record snippet pasted into a record: the paste either takes or is
// refused, and the record it leaves saves and loads back equal.

#include "foundation/core/DateTime.h"
#include "foundation/core/Exceptions.h"
#include "record/SpirometryRecord.h"
#include "record/XmlDocument.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TIgnoredMessages messages;
    TSpirometryRecordContainer record;
    TSpirometryRecord& r = record.Editable();
    r.Demographic().AddWorkExposure(QStringLiteral("Bakery"), true, 0x0080FF);
    r.AddEvent(EncodeDateTime(2021, 5, 3, 6, 30, 0, 0), oeWakeUp);
    r.AddReading(EncodeDateTime(2021, 5, 3, 7, 0, 0, 0), {430}, {ortPEF});
    try {
        TXmlDocument snippet;
        snippet.LoadFromBytes(FuzzInput(data, size));
        r.insertXMLRecordsSnippet(snippet, EncodeDateTime(2021, 5, 10, 0, 0, 0, 0), true, true, &messages);
    } catch (const Exception&) {
        // Refused, or stopped midway with the items added so far: either
        // way the record must still save.
    }

    TFuzzFolder folder;
    const QString saved = folder.File(QStringLiteral("saved.kxf"));
    r.SetFilename(saved);
    try {
        record.Saveable().SaveToXMLNoOverwriteCheck();
    } catch (const Exception&) {
        FuzzPropertyBroken("a record with a pasted snippet does not save");
    }
    TSpirometryRecordContainer back;
    back.Editable().SetFilename(saved);
    try {
        back.Editable().ReadFromKXF(&messages);
    } catch (const Exception&) {
        FuzzPropertyBroken("a record with a pasted snippet does not load back");
    }
    if (!back.Locked().EqualTo(record.Locked()))
        FuzzPropertyBroken("a record with a pasted snippet loads back different");
    return 0;
}
