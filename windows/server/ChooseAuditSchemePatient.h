#pragma once

#include "windows/server/ChooseInternetPatient.h"

#include <cstdint>

// The patients of the personal-details file that are not read-only, to see
// and edit their audit-scheme details ("View Details" or a double-click) or
// to make a new patient ("New Patient"). The dialog stays open after each
// one and lists the patients again when details were saved; "Done" closes it.
class Tfchoosepatientanonymousdetails : public Tfchooseinternetpatient
{
    Q_OBJECT
public:
    explicit Tfchoosepatientanonymousdetails(QWidget* parent = nullptr);

    QPushButton* bnewpatient;

    void actnNewPatientExecute();

protected:
    void PatientChosen(int32_t internetPatientId) override;
    bool IncludePatient(const TInternetPersonalDetails& details) override;

    void initialise() override;
    void showEvent(QShowEvent* event) override;

private:
    void ListPatientsAgain();
};

// Checks the personal-details file (when it exists it must open and
// validate; pop-ups otherwise, and nothing opens), then shows the chooser
// with the patient (or -1) preselected.
void ChooseAuditSchemePatient(int32_t internetPatientId);
