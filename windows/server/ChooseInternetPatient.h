#pragma once

#include "windows/server/InternetPatientListDialog.h"

#include <cstdint>

class TInternetPersonalDetails;

// "Choose Patient": the server patients of the personal-details file, to pick
// the current one. On show the patients that pass IncludePatient are listed
// and FInternetPatientId preselected (a patient no longer listed leaves -1);
// with nothing selected the first row is. "Ok" (enabled while a row is
// selected) or a double-click stores the row's patient and calls
// PatientChosen. Keys go to the list's incremental search; an Escape it does
// not take cancels.
class Tfchooseinternetpatient : public TfInternetPatientListDialog
{
    Q_OBJECT
public:
    explicit Tfchooseinternetpatient(QWidget* parent = nullptr);

    bool FormShow() override;
    void actnOkExecute() override;
    void actnOkUpdate();

protected:
    // Closes with OK in the base.
    virtual void PatientChosen(int32_t internetPatientId);
    // The listing filter; every patient in the base.
    virtual bool IncludePatient(const TInternetPersonalDetails& details);

    void initialise() override;
};

// Checks the personal-details file (it must exist, and open and validate);
// on a failure, after the pop-up messages, answers Rejected without showing
// anything. Otherwise shows "Choose Patient" with id preselected and writes
// the patient chosen (or -1) back to id.
int ChooseInternetPatient(int32_t& id);
