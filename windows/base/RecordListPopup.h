#pragma once

#include "foundation/ui/VaskForm.h"

class QPushButton;
class TSpirometryRecordContainer;
class TVaskListBox;

// The record list popup under the main window's current-record panel: every
// open record in the open-records order, the current one selected and at the
// top. A click or double click chooses a record (RecordChosen); arrow keys
// only move the selection; Escape, or losing activation or the focus, closes
// it with nothing chosen. Taken from the form cache again, it has no
// listeners from its last showing.
class Tfrecordlist : public TVaskForm
{
    Q_OBJECT
public:
    explicit Tfrecordlist(QWidget* parent = nullptr);

    // The height of one row in pixels.
    static constexpr int ItemHeight = 13;
    // The tallest the popup grows.
    static constexpr int MaxHeight = 240;

    // Before showing: the record to select; afterwards the record chosen
    // (none when nothing was).
    TSpirometryRecordContainer* CurrentRecord() const { return FCurrentPatient; }
    void SetCurrentRecord(TSpirometryRecordContainer* record) { FCurrentPatient = record; }

    // Lists the open records and sizes the popup (showing does it too).
    void FillList();
    // Chooses the selected record.
    void ChooseSelected();

    TVaskListBox* patients;
    QPushButton* Button1;

signals:
    // A record was chosen; the popup is already hidden.
    void RecordChosen(TSpirometryRecordContainer& record);

protected:
    void initialise() override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Dismiss();

    TSpirometryRecordContainer* FCurrentPatient = nullptr;
    bool FChoosing = false;
};
