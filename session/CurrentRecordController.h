#pragma once

#include <QString>

class TSpirometryRecordContainer;

// What the current record's controller asks of the window that shows it.
class ICurrentRecordView
{
public:
    virtual ~ICurrentRecordView() = default;
    // The current record changed (or was set again): show it and bind it into the record windows.
    virtual void CurrentRecordChanged() = 0;
    // "Save records before closing?": true when the user answers Yes.
    virtual bool SaveRecordsBeforeClosing() = 0;
};

// The main window's current record among every open record of the registry
// (session/FileController.h), the place it had, and saving and closing all
// open records. Without a registry no record is open.
class TCurrentRecordController
{
public:
    explicit TCurrentRecordController(ICurrentRecordView& view);
    TCurrentRecordController(const TCurrentRecordController&) = delete;
    TCurrentRecordController& operator=(const TCurrentRecordController&) = delete;

    // --- The open records.
    int getNumRecords() const;
    TSpirometryRecordContainer& GetRecord(int index) const;
    // The first open record whose bare file name without extension is the
    // stub (case counts); none when there is no such record.
    TSpirometryRecordContainer* GetRecord(const QString& filestub) const;
    bool AnyEditableRecords() const;

    // --- The current record.
    TSpirometryRecordContainer* GetCurrentRecord() const { return FCurrentRecord; }
    bool IsCurrentRecord() const { return FCurrentRecord != nullptr; }
    // The current record's place among all open records; -1 when none.
    int getCurrentRecordIndex() const;
    // Makes the record current, keeps its place, tells the view and then the
    // registry's patient notifier (the record's server patient, or -1).
    void setCurrentRecord(int index);
    void setCurrentRecord(TSpirometryRecordContainer* record);
    // After the open records changed: a current record no longer open gives
    // way to the record in its remembered place, else to the last one.
    void CheckCurrentRecord();
    // Keeps the current record's place, so that after it closes the record in
    // its place becomes current.
    void RememberCurrentRecordIndex();

    // --- Saving and closing.
    // Some open record is modified and may be saved.
    bool SaveAllEnabled() const;
    // Saves every modified record that may be saved.
    void SaveAll();
    // Offers to save modified records (the view's question), then closes
    // every record without further questions; false (nothing closed) when a
    // save failed.
    bool SaveAllAndCloseAll();

private:
    ICurrentRecordView& FView;
    TSpirometryRecordContainer* FCurrentRecord = nullptr;
    int FLastRecordIndex = 0;
};
