#pragma once

#include "foundation/ui/VaskForm.h"
#include "foundation/ui/WizardStep.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TPersonalDetailsImport;
class TfrInternetPatientList;
class TfrInternetRecordList;

// "Import Patient Details": a wizard that merges another personal-details
// file into the user's own. "Choose File" takes the file to import; leaving
// it reads both files. "Record Conflicts" and "Patient Conflicts" list, with
// tick boxes, the entries both files hold with different details, each
// column that may change reading "imported (current)". Leaving "Patient
// Conflicts" imports (TPersonalDetailsImport): the ticked conflicts and every
// entry new to the user's file. "Results" lists what was taken; Previous
// there goes back to "Choose File", Finish closes. A step that fails stays.
class Tfimportpatientdetails : public TVaskForm, private IWizardStepValidator
{
    Q_OBJECT
public:
    enum TStep { stChooseFile, stRecordConflicts, stPatientConflicts, stResults };

    explicit Tfimportpatientdetails(QWidget* parent = nullptr);
    ~Tfimportpatientdetails() override;

    TWizardStep* wizard;
    QTabWidget* pcexport;
    QLineEdit* edtpersonalfile;
    QPushButton* sbchoosepersonalfile;
    QLabel* lExistingPatientDetailsFilename;
    TfrInternetRecordList* frRecordConflicts;
    TfrInternetPatientList* frPatientConflicts;
    TfrInternetRecordList* frRecordResults;
    TfrInternetPatientList* frPatientResults;
    QPushButton* bprevious;
    QPushButton* bnext;
    QPushButton* bfinish;
    QPushButton* bcancel;
    QPushButton* bhelp;

protected:
    void initialise() override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool StepChangeAllowed(TWizardStep& wizard) override;
    void wizardValidate();
    bool ReadFiles();
    bool ImportDetails();
    void ClearLists();

    std::unique_ptr<TPersonalDetailsImport> FImport;
};

// The Tools command: the user's file must open and validate, and exist
// (pop-ups otherwise); then the wizard is shown.
void ShowImportPatientDetails();
