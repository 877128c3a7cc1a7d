#pragma once

#include "foundation/ui/VaskForm.h"

#include <cstdint>

class QCheckBox;
class QLabel;
class QPushButton;
class TSpirometryRecordContainer;
class TSpirometryRecordSaveable;
class TfrInternetPatientList;

// "Save to Different Patient": the patients of the personal-details file that
// are not read-only, to move a server record to. Selecting the record's own
// patient shows "The record is already saved to this patient."; any other
// patient shows the confirmation box, unticked, naming the patient; "Ok" is
// enabled only while that box shows and is ticked. Ok writes the chosen
// patient's half of the identity into the record (predicted values
// recalculated) and closes with OK; nothing changes otherwise.
class TfSaveAsDifferentInternetPatient : public TVaskForm
{
    Q_OBJECT
public:
    explicit TfSaveAsDifferentInternetPatient(QWidget* parent = nullptr);
    ~TfSaveAsDifferentInternetPatient() override;

    TfrInternetPatientList* frPatients;
    QLabel* lsamepatient;
    // The confirmation: the box and its caption (which wraps), shown together.
    QWidget* pconfirm;
    QCheckBox* cbconfirm;
    QLabel* lconfirm;
    QPushButton* bok;
    QPushButton* bcancel;
    QPushButton* bhelp;
    // The record's server patient on entry; the chosen patient's after Ok.
    int32_t FInternetPatientId = -1;

    void SetRecord(TSpirometryRecordSaveable& record) { FSerialSpirometryRecord = &record; }
    // False (and the dialog closes with Cancel) when the file does not exist.
    bool FormShow();
    void actnOkUpdate();
    void actnOkExecute();

protected:
    void initialise() override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void PatientSelected();

    TSpirometryRecordSaveable* FSerialSpirometryRecord = nullptr;
};

// Checks the personal-details file (it must exist, and open and validate;
// pop-ups and false otherwise), then runs the dialog on the record and
// answers whether the user moved it to another patient.
bool SaveToDifferentPatient(TSpirometryRecordContainer& record);
