#pragma once

#include "foundation/core/DateTime.h"
#include "foundation/ui/WizardStep.h"
#include "windows/base/HeaderDataEntry.h"

#include <cstdint>
#include <memory>

class QDateEdit;
class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TNewRecordData;
struct TEprRequestWarnings;

// "New EPR Record": the patient demographics editor as a wizard that starts a
// record from a received, not yet plotted EPR request. Choosing a request
// prefills the form from the request, the patient's earlier EPR records and
// the hospital index and lists the warnings to check; Finish refuses while a
// warning to tick is unticked, then marks the edited copy as in the EPR with
// the request's record id.
class TfNewEPRRecord : public TfHeaderDataEntry, private IWizardStepValidator
{
    Q_OBJECT
public:
    explicit TfNewEPRRecord(QWidget* parent = nullptr);
    ~TfNewEPRRecord() override;

    void actnSaveExecute() override;

    // The request's record file: EPR root, relative folder, file name and
    // ".kxf". Raises EEPR when the folder or the name leaves the EPR folder.
    QString Filename() const;
    // The date chosen in "Start Date".
    TDateTime StartDate() const;
    int32_t EPRRecordID() const;
    // What the chosen request holds.
    const TNewRecordData& Data() const { return *FData; }

    // The wizard's steps, in page order.
    enum TStep { stChoosePatient, stWarnings, stPatient, stRecord, stWorkplace, stReadings, stResearch };

    TWizardStep* wsNew;
    QPushButton* bprevious;
    QPushButton* bnext;
    QWidget* tsChoosePatient;
    QTreeWidget* lvPatients;
    QWidget* tsWarnings;
    QListWidget* clbBigDealWarnings;
    QLabel* lblWarnings;
    QListWidget* clbWarnings;
    QLabel* lblStartDate;
    QDateEdit* dtpStartDate;

protected:
    void FormShow() override;
    // Fills the form from the chosen request.
    virtual void ShowRecordData();
    // Fills the two warning lists.
    virtual void ListWarnings();
    void ShowWarnings(const TEprRequestWarnings& warnings);
    // Selects the text in the box, or nothing when the box lacks it.
    static void SelectText(QComboBox* box, const QString& text);
    void ShowRace();
    void ShowHeight();
    void ShowSex();
    void ShowMeter();
    void ShowExposure();
    void ShowJobs();
    void ShowAgents();
    void ShowDOB();

    std::unique_ptr<TNewRecordData> FData;

private:
    void ListRequests();
    void lvPatientsSelectItem(QTreeWidgetItem* item);
    bool StepChangeAllowed(TWizardStep& wizard) override;
};
