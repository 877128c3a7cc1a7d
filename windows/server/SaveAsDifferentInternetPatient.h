#pragma once

#include "windows/server/InternetPatientListDialog.h"

class QCheckBox;
class QLabel;
class TSpirometryRecordContainer;
class TSpirometryRecordSaveable;

// "Save to Different Patient": the patients of the personal-details file that
// are not read-only, to move a server record to. Selecting the record's own
// patient shows "The record is already saved to this patient."; any other
// patient shows the confirmation box, unticked, naming the patient; "Ok" is
// enabled only while that box shows and is ticked. Ok writes the chosen
// patient's half of the identity into the record (predicted values
// recalculated) and closes with OK; nothing changes otherwise.
// FInternetPatientId is the record's server patient on entry and the chosen
// patient's after Ok.
class TfSaveAsDifferentInternetPatient : public TfInternetPatientListDialog
{
    Q_OBJECT
public:
    explicit TfSaveAsDifferentInternetPatient(QWidget* parent = nullptr);

    QLabel* lsamepatient;
    // The confirmation: the box and its caption (which wraps), shown together.
    QWidget* pconfirm;
    QCheckBox* cbconfirm;
    QLabel* lconfirm;

    void SetRecord(TSpirometryRecordSaveable& record) { FSerialSpirometryRecord = &record; }
    bool FormShow() override;
    void actnOkUpdate();
    void actnOkExecute() override;

protected:
    void initialise() override;

private:
    void PatientSelected();

    TSpirometryRecordSaveable* FSerialSpirometryRecord = nullptr;
};

// Checks the personal-details file (it must exist, and open and validate;
// pop-ups and false otherwise), then runs the dialog on the record and
// answers whether the user moved it to another patient.
bool SaveToDifferentPatient(TSpirometryRecordContainer& record);
