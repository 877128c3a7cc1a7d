#pragma once

#include "windows/server/InternetListFrame.h"

#include <cstdint>
#include <functional>

class TInternetPersonalDetails;

// The server patients of the personal-details file, one row per patient:
// "Patient ID", "First Name", "Surname", "DOB"; the padlock marks a read-only
// patient. A patient with an open record is shown with that record's
// identity. A click on a row makes the incremental search start there.
class TfrInternetPatientList : public TfrInternetList
{
    Q_OBJECT
public:
    using TFilter = std::function<bool(const TInternetPersonalDetails&)>;

    explicit TfrInternetPatientList(QWidget* parent = nullptr);

    QTreeWidget* lvpatients() const { return List(); }

    QTreeWidgetItem* AddPatient(const TInternetPersonalDetails& details);
    // False, after the pop-up, when the personal-details file does not exist;
    // otherwise lists the patients that pass the filter, sorted, and answers true.
    bool listPatients(const TFilter& filter);
    void clearPatients() { clearRows(); }
    void copyCheckedPatients(TfrInternetPatientList& target) const;

    // The first row of that server patient; -1 when none.
    int findPatientInList(int32_t internetPatientId) const;
    // Selects, focuses and scrolls to the patient's row; false when it is not listed.
    bool matchPatientInList(int32_t internetPatientId);
    // The first row whose surname, ID and first name equal the texts (case
    // ignored; an empty text matches only an empty column); false when none,
    // or when all three are empty.
    bool matchPatientInList(const QString& patientId, const QString& firstName, const QString& surname);
    // Of the selected row; the caller makes sure one is selected.
    int32_t selectedPatientId() const;
    const TInternetPersonalDetails& selectedPatientDetails() const;

private:
    void lvpatientsClick();
};
