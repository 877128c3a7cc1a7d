#pragma once

#include "foundation/ui/VaskForm.h"

#include <cstdint>

class QHBoxLayout;
class QPushButton;
class QTabWidget;
class TInternetPersonalDetails;
class TfrInternetPatientList;

// "Choose Patient": the server patients of the personal-details file, to pick
// the current one. On show the patients that pass IncludePatient are listed
// and FInternetPatientId preselected (a patient no longer listed leaves -1);
// with nothing selected the first row is. "Ok" (enabled while a row is
// selected) or a double-click stores the row's patient and calls
// PatientChosen. Keys go to the list's incremental search; an Escape it does
// not take cancels.
class Tfchooseinternetpatient : public TVaskForm
{
    Q_OBJECT
public:
    explicit Tfchooseinternetpatient(QWidget* parent = nullptr);
    ~Tfchooseinternetpatient() override;

    QTabWidget* pcPatients;
    TfrInternetPatientList* frPatients;
    QPushButton* bok;
    QPushButton* bcancel;
    QPushButton* bhelp;
    int32_t FInternetPatientId = -1;

    // Lists and preselects; false (and the dialog closes with Cancel) when
    // the personal-details file does not exist.
    bool FormShow();
    void actnOkExecute();
    void actnOkUpdate();

protected:
    // Closes with OK in the base.
    virtual void PatientChosen(int32_t internetPatientId);
    // The listing filter; every patient in the base.
    virtual bool IncludePatient(const TInternetPersonalDetails& details);

    void initialise() override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    // The row of buttons under the list, for a derived dialog's own buttons.
    QHBoxLayout* FButtonRow;
};

// Checks the personal-details file (it must exist, and open and validate);
// on a failure, after the pop-up messages, answers Rejected without showing
// anything. Otherwise shows "Choose Patient" with id preselected and writes
// the patient chosen (or -1) back to id.
int ChooseInternetPatient(int32_t& id);
