/*
 * Saves an open record through the registered road, or through the built-in one when none is
 * registered. The built-in road works inside an update bracket, refuses records that belong to the
 * record server or the EPR, and passes the others to a separately registered local save. Both
 * registrations sit in function-local statics that are read at each save; registering swaps the
 * value and hands back the previous one, so a caller can restore it.
 */
#include "session/RecordSaving.h"

#include "foundation/core/Exceptions.h"
#include "foundation/core/Finally.h"
#include "foundation/core/TellUser.h"
#include "foundation/core/UserMessageProcessor.h"
#include "record/SpirometryRecord.h"

#include <exception>
#include <utility>

namespace {

TRecordSaveRoad& Road()
{
    static TRecordSaveRoad road;
    return road;
}

TLocalRecordSave& LocalSave()
{
    static TLocalRecordSave save;
    return save;
}

const QString CannotSaveRecord = QStringLiteral("Cannot Save Record");

QString MessageOf(const std::exception& error)
{
    if (const auto* own = dynamic_cast<const Exception*>(&error))
        return own->Message();
    return QString::fromUtf8(error.what());
}

bool SaveToLocalStores(TSpirometryRecordContainer& record, IProcessUserMessage* messages, bool isNew)
{
    const TSpirometryRecordReadOnly& locked = record.Locked();
    if (!locked.Modified())
        return false;
    if (locked.Demographic().InInternetDatabase() || locked.Demographic().InEPRDatabase()) {
        TellUser(messages, CannotSaveRecord, QStringLiteral("The record server is not available."));
        return false;
    }
    // Unlike the refusal above, this one tells the user nothing.
    if (isNew)
        return false;
    // Thrown inside the bracket, so SaveInUpdateBracket turns it into a message to the user and
    // the answer false.
    if (!LocalSave())
        throw Exception(QStringLiteral("Saving records to local files is not available."));
    return LocalSave()(record);
}

} // namespace

bool SaveSpirometryRecord(TSpirometryRecordContainer& record, IProcessUserMessage* messages, bool isNew)
{
    if (Road())
        return Road()(record, messages, isNew);
    return SaveSpirometryRecordWithoutServer(record, messages, isNew);
}

TRecordSaveRoad RegisterRecordSaveRoad(TRecordSaveRoad road)
{
    return std::exchange(Road(), std::move(road));
}

TLocalRecordSave RegisterLocalRecordSave(TLocalRecordSave save)
{
    return std::exchange(LocalSave(), std::move(save));
}

bool SaveSpirometryRecordWithoutServer(
    TSpirometryRecordContainer& record, IProcessUserMessage* messages, bool isNew)
{
    return SaveInUpdateBracket(record, messages, [&] { return SaveToLocalStores(record, messages, isNew); });
}

bool SaveInUpdateBracket(
    TSpirometryRecordContainer& record, IProcessUserMessage* messages, const std::function<bool()>& save)
{
    bool saved = false;
    try {
        TSpirometryRecord& editable = record.Editable();
        editable.BeginUpdates();
        // Closing the bracket marks the record modified: keep what the save left.
        const TFinally closeBracket([&editable] {
            // Read before EndUpdates, which sets the flag. Without the restore a saved record
            // would look modified again, and QuerySaveBeforeClose would refuse to close it.
            const bool modified = editable.Modified();
            editable.EndUpdates();
            editable.SetModified(modified);
        });
        // If save throws, closeBracket runs during unwinding, before the catch block reports the
        // error, and saved is still false.
        saved = save();
    } catch (const std::exception& error) {
        TellUser(messages, CannotSaveRecord, QStringLiteral("Unexpected Error: ") + MessageOf(error));
    }
    return saved;
}
