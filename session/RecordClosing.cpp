/*
 * Closes the records of an open-record list, singly or in bulk. The asking paths first settle
 * unsaved changes; each close then tells the recent-files hook, unregisters the list's owner, and
 * takes the item out and frees its record, in that order. An error from the hook stops a close
 * that follows the question, but is only logged on the paths without one. Since saving or closing
 * can shift items, the loops run backwards and the asking path looks its index up again.
 */
#include "session/RecordClosing.h"

#include "foundation/core/Exceptions.h"
#include "record/SpirometryRecord.h"
#include "session/OpenRecordList.h"
#include "session/RecordSaving.h"
#include "session/SessionDialogs.h"
#include "session/ShellHooks.h"

#include <QtDebug>

#include <exception>
#include <vector>

namespace {

void TellFileClosed(const QString& fileName)
{
    if (ShellHooks().FileClosed)
        ShellHooks().FileClosed(fileName);
}

void TellRecentFiles(const TSpirometryRecordReadOnly& record)
{
    if (!record.AddToMRU())
        return;
    if (!record.CheckOverwrite())
        TellFileClosed(record.Filename());
    const QString convertedFrom = record.VHeader().ConvertedFromFilename();
    if (!convertedFrom.isEmpty())
        TellFileClosed(convertedFrom);
}

QString MessageOf(const std::exception& error)
{
    // The program's own exceptions give their text through Message(); for others, what() is read
    // as UTF-8.
    if (const auto* own = dynamic_cast<const Exception*>(&error))
        return own->Message();
    return QString::fromUtf8(error.what());
}

// The item is taken out before the record goes, so that whoever hears
// cClosing finds the lists without it.
void Close(TOpenRecordList& List, int Index, bool swallowErrors)
{
    const TSpirometryRecordReadOnly& record = List.Record(Index).Locked();
    // The recent-files list first: when it fails and the error is not
    // swallowed, the record stays open and followed.
    try {
        TellRecentFiles(record);
    } catch (const std::exception& error) {
        if (!swallowErrors)
            throw;
        qWarning().noquote() << "Closing" << record.Description() << ":" << MessageOf(error);
    }
    // The next statement frees the record and leaves this reference dangling, so the owner is
    // unregistered first.
    record.UnregisterClient(List.Owner());
    List.Take(Index).reset();
}

} // namespace

bool QuerySaveBeforeClose(TSpirometryRecordContainer& record)
{
    const TSpirometryRecordReadOnly& locked = record.Locked();
    if (!locked.Modified() || locked.IsReadOnly())
        return true;
    const QString name = locked.Filename().isEmpty() ? locked.Description() : locked.Filename();
    switch (BasicReturnType(AskQuerySave(name + QStringLiteral(" has changed\r\rDo you wish to save it?")))) {
    case rtYes: {
        const IProcessUserMessagePtr popups = PopupUserMessages();
        {
            const TMainWindowBusy hourglass;
            SaveSpirometryRecord(record, popups.get(), false);
        }
        // The modified flag decides, not the save's own answer: a record still modified after a
        // failed save stays open.
        return !locked.Modified();
    }
    case rtNo:
        return true;
    default:
        return false;
    }
}

bool DeleteOneFromList(TOpenRecordList& List, int Index)
{
    TSpirometryRecordContainer& record = List.Record(Index);
    if (!QuerySaveBeforeClose(record))
        return false;
    // Saving may have renamed the record: find its item again.
    const int index = List.IndexOf(record);
    if (index >= 0)
        Close(List, index, false);
    return true;
}

bool DeleteOneFromListNoQueryClose(TOpenRecordList& List, int Index)
{
    Close(List, Index, true);
    return true;
}

void DeleteObjects(TOpenRecordList& List)
{
    // The count is read again in case the list has shrunk by more than the item just closed. A
    // record the user keeps does not stop the loop.
    for (int i = List.Count() - 1; i >= 0; --i)
        if (i < List.Count())
            DeleteOneFromList(List, i);
}

void DeleteObjectsNoQueryClose(TOpenRecordList& List)
{
    for (int i = List.Count() - 1; i >= 0; --i)
        DeleteOneFromListNoQueryClose(List, i);
}

void DeleteSelectedFromList(TOpenRecordList& List)
{
    const std::vector<int> selected = List.SelectedIndexes();
    // The indexes were copied before the first close. Going from the back keeps the earlier ones
    // valid: with 1 and 4 selected, closing 4 does not move 1.
    for (auto i = selected.rbegin(); i != selected.rend(); ++i)
        if (*i < List.Count())
            DeleteOneFromList(List, *i);
}
