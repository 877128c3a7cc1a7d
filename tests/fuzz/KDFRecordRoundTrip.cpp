#include "tests/fuzz/KDFRecordRoundTrip.h"

#include "foundation/core/Exceptions.h"
#include "record/SpirometryRecord.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// Reads the pair at path into record; false when the reader refused it.
bool ReadPair(TSpirometryRecordContainer& record, const QString& path)
{
    TIgnoredMessages messages;
    record.Editable().SetFilename(path);
    try {
        record.Editable().ReadFromKDF(&messages);
    } catch (const Exception&) {
        return false;
    }
    return true;
}

// Saves record as R.KDF with R.dif and returns both files' bytes.
QByteArray SavePair(TSpirometryRecordContainer& record, const TFuzzFolder& folder)
{
    record.Editable().SetFilename(folder.File(QStringLiteral("R.KDF")));
    try {
        record.Saveable().SaveToKDFNoOverwriteCheck();
    } catch (const Exception&) {
        FuzzPropertyBroken("a KDF record that loaded does not save");
    }
    return folder.Read(QStringLiteral("R.KDF")) + '\0' + folder.Read(QStringLiteral("R.dif"));
}

} // namespace

void KDFRecordRoundTrip(const char* itemName, const QByteArray& items, const QByteArray& dif)
{
    TFuzzFolder input;
    const QString path = input.Write(QLatin1String(itemName), items);
    if (!dif.isNull())
        input.Write(QStringLiteral("R.DIF"), dif);
    TSpirometryRecordContainer record;
    // Refused, with its message, or opened read-only from a newer version.
    if (!ReadPair(record, path) || record.Locked().IsReadOnly())
        return;

    TFuzzFolder first;
    const QByteArray saved = SavePair(record, first);
    TSpirometryRecordContainer back;
    if (!ReadPair(back, first.File(QStringLiteral("R.KDF"))))
        FuzzPropertyBroken("a saved KDF record does not load");
    TFuzzFolder second;
    if (SavePair(back, second).replace(second.File(QString()).toUtf8(), first.File(QString()).toUtf8())
        != saved)
        FuzzPropertyBroken("a saved KDF record does not save again to the same files");
}
