#pragma once

#include "foundation/ui/VaskForm.h"
#include "foundation/ui/WizardStep.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class TBrowseFolder;
class TVaskCheckListBox;
class TVaskPageControl;

// "Import Supplemental Information": a wizard that fills the supplemental
// information of many records from a CSV file (entry/SupplementalInfoImport.h).
// Steps: the CSV file, the columns to import, the folders holding the record
// files, whether to overwrite, and the results (a memo line per action and
// the messages of opening files). The import runs on every move from
// "Options" to "Results"; the folders and the column ticks stay with the form.
class TfImportSuppInfo : public TVaskForm, private IWizardStepValidator
{
    Q_OBJECT
public:
    explicit TfImportSuppInfo(QWidget* parent = nullptr);

    TWizardStep* WizardStep1;
    TVaskPageControl* VaskPageControl1;
    QLineEdit* edtcsv;
    QPushButton* bChooseCsv;
    TVaskCheckListBox* clbColumns;
    QPushButton* bCheckAll;
    QPushButton* bUncheckAll;
    QListWidget* clbFolders;
    QPushButton* bAddFolder;
    QPushButton* bDeleteFolder;
    QCheckBox* cboverwrite;
    QPlainTextEdit* mresults;
    QTreeWidget* tvresults;
    QPushButton* bPrevious;
    QPushButton* bNext;
    QPushButton* bFinish;
    QPushButton* bCancel;
    // The folder browser "Add" shows.
    TBrowseFolder* BrowseFolder;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool StepChangeAllowed(TWizardStep& wizard) override;
    void ValidateButtons();
    void ChooseCsvFile();
    // The header's names after the file-name column, keeping ticks by text.
    void FillColumns(const QStringList& columns);
    void ReadColumns();
    void CheckAll(bool checked);
    void AddFolder();
    void DeleteFolder();
    void Import();
};
