#pragma once

#include "foundation/ui/VaskForm.h"

class QLabel;
class QPushButton;
class QTreeWidgetItem;
class TfrInternetPatientList;
class TfrInternetRecordList;

// "Please confirm removal ...": the ticked patients and records, with the
// counts in the two captions. OK is "Remove Ticked Patients And Records";
// Cancel is the default. The lists are emptied on hiding.
class Tfdeleteinternetpatientsandrecordsconfirm : public TVaskForm
{
    Q_OBJECT
public:
    explicit Tfdeleteinternetpatientsandrecordsconfirm(QWidget* parent = nullptr);
    ~Tfdeleteinternetpatientsandrecordsconfirm() override;

    TfrInternetPatientList* frPatients;
    TfrInternetRecordList* frRecords;
    QLabel* lpatientcaption;
    QLabel* lrecordcaption;
    QPushButton* bok;
    QPushButton* bcancel;
    QPushButton* bhelp;

    TfrInternetPatientList& Patients() const { return *frPatients; }
    TfrInternetRecordList& Records() const { return *frRecords; }

protected:
    void initialise() override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};

// "Remove patients / records from the patient details file": every patient
// and record of the file with tick boxes. Ticking a patient ticks its
// records; ticking a patient's last unticked record ticks the patient; each
// cascade is told in the fading hint. Unticking never cascades. The removal
// is confirmed first, then done under the file's lock, and its counts told.
class Tfdeleteinternetpatientsandrecords : public TVaskForm
{
    Q_OBJECT
public:
    explicit Tfdeleteinternetpatientsandrecords(QWidget* parent = nullptr);
    ~Tfdeleteinternetpatientsandrecords() override;

    TfrInternetRecordList* frRecords;
    TfrInternetPatientList* frPatients;
    QPushButton* bdelete;
    QPushButton* bcancel;
    QPushButton* bhelp;
    int patientsdeleted = 0;
    int recordsdeleted = 0;

    // Lists the file's patients and records (pop-ups on a failure, lists left empty).
    void FormShow();
    void actnDeleteUpdate();
    void actnDeleteExecute();

protected:
    void initialise() override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void PatientChecked(QTreeWidgetItem* item);
    void RecordChecked(QTreeWidgetItem* item);

    bool FIgnoreCheckNotifications = false;
};

// The Tools command: the file must exist ("Cannot find the patient details
// file" otherwise), then the dialog is shown.
void ShowDeleteInternetPatientsAndRecords();
