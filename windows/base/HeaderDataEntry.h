#pragma once

#include "foundation/ui/VaskForm.h"
#include "record/TarvoEnumerations.h"

#include <initializer_list>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolButton;
class TMultiLineComboBox;
class TNumericEdit;
class TSpirometryRecord;
class TSpirometryRecordContainer;
class TfrAgents;
class TfrJobs;

// "Patient Demographics": edits the header of one record on a private copy.
// Every control edits the copy; OK writes the form into it and, when that
// changed anything, the copy goes back into the record as one change. Cancel
// discards the copy. The new-record wizards and the many-patient header form
// derive from it and override its hooks.
class TfHeaderDataEntry : public TVaskForm
{
    Q_OBJECT
public:
    explicit TfHeaderDataEntry(QWidget* parent = nullptr);
    ~TfHeaderDataEntry() override;

    // OK: writes the form into the copy and closes with OK.
    virtual void actnSaveExecute();
    // A record is being edited and it is not read-only.
    virtual bool CanSave() const;
    // Writes the controls into a record's header; values equal to the stored
    // ones are left alone, so a form without changes changes nothing.
    virtual void WriteFormToRecord(TSpirometryRecord* record);
    // The predicted value and limits shown, under the reading type shown.
    virtual void StorePredicteds();
    virtual void StoreAgeHeightSexRace();
    virtual void ReadRecordToForm();
    // Takes a date of birth not after now and works out the age from it.
    virtual void UpdateAgeFromDOB();
    virtual void FillWorkExposures();
    virtual void FillTreatments();
    virtual void FillAgents();
    virtual void FillDevSets();
    virtual void FillJobs();
    // Shows the predicted value and limits of the chosen reading type.
    virtual void ShowReadingType();
    // Shows the 95% interval (mean -/+ 1.96 SD of the calendar-day readings)
    // of the chosen reading type.
    virtual void CalculateConfidenceInterval();
    // The edit cycle on the record; answers the modal result.
    virtual int ShowModal(TSpirometryRecordContainer& record);

    // The copy being edited; null outside ShowModal.
    TSpirometryRecordContainer* OurPatient() const { return FOurPatient.get(); }
    TSpirometryRecordContainer* OriginalPatient() const { return FOriginalPatient; }

    QTabWidget* pcData;
    // Patient Info
    QWidget* tsPatient;
    QLabel* lblPatientNotice;
    QLineEdit* edtFirstName;
    QLineEdit* edtMiddleNames;
    QLineEdit* edtFamilyName;
    QLineEdit* PatientID;
    QDateEdit* dtpDOB;
    TNumericEdit* neAge;
    TNumericEdit* neHeight;
    QComboBox* cbRace;
    QComboBox* cbSex;
    QPushButton* btnCalculate2;
    // Record Info
    QWidget* tsrecord;
    QComboBox* cbMeterType;
    QLineEdit* edtMeterName;
    QListWidget* clbTreatments;
    QToolButton* btnAddTreatment;
    QPushButton* btnAddTreatmentEPR;
    QPushButton* btnRenameTreatment;
    QPushButton* btnRemoveTreatment;
    QMenu* pmTreatments;
    QComboBox* cbConfound;
    QCheckBox* cbHalfScale;
    QLabel* lblInstruction;
    QComboBox* cbInstruction;
    QComboBox* cbExposures;
    // Workplace
    QWidget* tsWorkplace;
    QLineEdit* edtWorkplace;
    QPushButton* btnChooseWorkplace;
    TfrJobs* frJobs;
    QListWidget* clbWorkExposures;
    QPushButton* btnAddWorkExposure;
    QPushButton* btnEditWorkExposure;
    QPushButton* btnRemoveWorkExposure;
    TfrAgents* frAgents;
    // Readings
    QWidget* tsReadings;
    QWidget* pnlReadingType;
    QComboBox* cbReadingTypes;
    TNumericEdit* nePredicted;
    QPushButton* btnCalculate;
    QWidget* pnlLimits;
    TNumericEdit* neLowerRange;
    TNumericEdit* neUpperRange;
    TNumericEdit* neLower95;
    TNumericEdit* neUpper95;
    // Further Use
    QWidget* tsFurtherUse;
    TMultiLineComboBox* cbPosGS;
    TMultiLineComboBox* cbNegGS;
    QListWidget* clbDevSets;
    QPushButton* btnAddDevSet;
    QPushButton* btnAddDevSetEPR;
    QPushButton* btnRenameDevSet;
    QPushButton* btnRemoveDevSet;

    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

protected:
    void initialise() override;
    // Fills every control from the copy and shows the first page (the
    // wizards add their own pages after it).
    virtual void FormShow();
    // "Calculate Predicteds".
    void CalculatePredictedsClick();

    TSpirometryRecordContainer* FOriginalPatient = nullptr;
    std::unique_ptr<TSpirometryRecordContainer> FOurPatient;
    KDFReadingType FlastReadingType = ortPEF;

private:
    void BuildPatientTab();
    void BuildRecordTab();
    void BuildWorkplaceTab();
    void BuildReadingsTab();
    void BuildFurtherUseTab();
    void FillLists();
    void SetEPRControls();
    void UpdateActions();
    void MeterNameRule();
    void dtpDOBExit();
    void cbReadingTypesSelect();
    // Whether every field's typed value fits the record; else says which
    // does not and puts the keyboard there.
    bool TypedValuesFit(std::initializer_list<TNumericEdit*> fields);
    // Adds an item to a list box unless it holds the text, case ignored.
    void AddListItem(QListWidget* list, const QString& text, const QString& kind);
    void RenameListItem(QListWidget* list, const QString& prompt, const QString& kind);
    void AddOtherTreatment();
    void AddDevSet();
    void AddWorkExposureClick();
    void EditWorkExposureClick();
    void RemoveWorkExposureClick();
    TSpirometryRecord& Our() const;
};

// Opens "Patient Demographics" on the record; answers the modal result
// (mrOk when the user accepted).
int EditHeaderData(TSpirometryRecordContainer& record);
