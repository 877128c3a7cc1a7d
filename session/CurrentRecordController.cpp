/*
 * Tracks the current record with a pointer it does not own and the last index at which that record
 * was found. The pointer is looked up among the registry's records by address, so a closed record
 * is noticed without being touched, and the remembered index then picks the successor.
 * RememberCurrentRecordIndex therefore belongs before a close and CheckCurrentRecord after it.
 * Saving and closing work on the whole registry, whichever record is current.
 */
#include "session/CurrentRecordController.h"

#include "record/SpirometryRecord.h"
#include "session/FileController.h"
#include "session/RecordSaving.h"
#include "session/SessionDialogs.h"

#include <QFileInfo>

#include <vector>

TCurrentRecordController::TCurrentRecordController(ICurrentRecordView& view)
    : FView(view)
{ }

int TCurrentRecordController::getNumRecords() const
{
    return HasFileController() ? FileController().AllRecords().Count() : 0;
}

TSpirometryRecordContainer& TCurrentRecordController::GetRecord(int index) const
{
    return FileController().AllRecords().getSpirometryRecordReadOnly(index).Container();
}

TSpirometryRecordContainer* TCurrentRecordController::GetRecord(const QString& filestub) const
{
    for (int i = 0; i < getNumRecords(); ++i) {
        TSpirometryRecordContainer& record = GetRecord(i);
        // Only the last extension is dropped: "ward.2.dat" matches the stub "ward.2", not "ward".
        if (QFileInfo(record.Locked().Filename()).completeBaseName() == filestub)
            return &record;
    }
    return nullptr;
}

bool TCurrentRecordController::AnyEditableRecords() const
{
    for (int i = 0; i < getNumRecords(); ++i)
        if (!GetRecord(i).Locked().IsReadOnly())
            return true;
    return false;
}

int TCurrentRecordController::getCurrentRecordIndex() const
{
    if (!FCurrentRecord)
        return -1;
    for (int i = 0; i < getNumRecords(); ++i)
        if (&GetRecord(i) == FCurrentRecord)
            return i;
    return -1;
}

void TCurrentRecordController::setCurrentRecord(int index)
{
    setCurrentRecord(&GetRecord(index));
}

void TCurrentRecordController::setCurrentRecord(TSpirometryRecordContainer* record)
{
    FCurrentRecord = record;
    const int index = getCurrentRecordIndex();
    // Null or a record outside the registry leaves the remembered index as it was.
    if (index >= 0)
        FLastRecordIndex = index;
    FView.CurrentRecordChanged();
    if (HasFileController())
        if (IPatientChangeNotifier* notifier = FileController().PatientNotifier())
            notifier->newPatient(
                FCurrentRecord ? FCurrentRecord->Locked().Demographic().InternetPatientID() : -1);
}

void TCurrentRecordController::CheckCurrentRecord()
{
    if (getCurrentRecordIndex() >= 0)
        return;
    // When no record is left open neither branch below runs, so the stale pointer has to be
    // cleared here.
    FCurrentRecord = nullptr;
    if (FLastRecordIndex < 0)
        FLastRecordIndex = 0;
    const int count = getNumRecords();
    // If record 2 of 0 to 4 closed, the former record 3 now has index 2 and becomes current. If 2
    // was the last of three, the count is 2 and record 1 is taken.
    if (FLastRecordIndex < count)
        setCurrentRecord(FLastRecordIndex);
    else if (count > 0)
        setCurrentRecord(count - 1);
}

void TCurrentRecordController::RememberCurrentRecordIndex()
{
    const int index = getCurrentRecordIndex();
    if (index >= 0)
        FLastRecordIndex = index;
}

bool TCurrentRecordController::SaveAllEnabled() const
{
    for (int i = 0; i < getNumRecords(); ++i) {
        const TSpirometryRecordReadOnly& record = GetRecord(i).Locked();
        if (record.Modified() && record.AllowSave())
            return true;
    }
    return false;
}

void TCurrentRecordController::SaveAll()
{
    IProcessUserMessagePtr messages = PopupUserMessages();
    std::vector<TSpirometryRecordContainer*> records;
    // The records are collected first, so a change of the registry's order during a save cannot
    // make the loop skip or repeat one.
    for (int i = 0; i < getNumRecords(); ++i)
        records.push_back(&GetRecord(i));
    for (TSpirometryRecordContainer* record : records)
        if (record->Locked().Modified() && record->Locked().AllowSave())
            SaveSpirometryRecord(*record, messages.get(), false);
}

bool TCurrentRecordController::SaveAllAndCloseAll()
{
    if (!HasFileController())
        return true;
    if (SaveAllEnabled() && FView.SaveRecordsBeforeClosing()) {
        SaveAll();
        // SaveAll returns no result; a failed save shows only in a record that is still modified
        // and may be saved.
        if (SaveAllEnabled())
            return false;
    }
    FileController().CloseAllNoCloseQuery();
    return true;
}
