#pragma once

#include "foundation/ui/VaskForm.h"
#include "server/InternetPersonalDetailsList.h"

#include <cstdint>
#include <functional>
#include <vector>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;
class TfrInternetRecordList;

// "Open file(s)": finds server records in the local personal-details file
// (and the server's list of the user's own records, "Mine") and answers the
// identities of the records the user selected (PersonalDetails, after OK).
// Simple mode lists every record of the file; advanced mode searches by
// patient ID, name, company, dates or a list of IDs, each search combined
// with the list so far by server record id: start a new list, add to it,
// keep only the matching or remove the matching records.
class Tfopeninternet : public TVaskForm
{
    Q_OBJECT
public:
    enum TDialogMode { dmSimple, dmAdvanced };
    enum TCombination { cmNewList, cmAdd, cmRemoveNonMatching, cmRemoveMatching };

    explicit Tfopeninternet(QWidget* parent = nullptr);
    ~Tfopeninternet() override;

    // The chosen records' identities, valid until the form goes back to the cache.
    const TInternetPersonalDetailsList& PersonalDetails() const { return FPersonalDetails; }
    TDialogMode DialogMode() const { return FDialogMode; }
    TfrInternetRecordList* frRecordsCurrent() const;

    // Lists every record of the file into the simple list.
    void FormShow();
    void actnAdvancedModeExecute();
    void actnSearchByIDExecute();
    void actnSearchByNameExecute();
    void actnSearchByCompanyExecute();
    void actnSearchByDateExecute();
    void actnpidlistExecute();
    void actnSearchByUserIDExecute();
    void actnOpenExecute();
    // Enables the Go buttons and Open as their inputs allow.
    void UpdateActions();
    void SetCombination(TCombination combination);

    QWidget* psimple;
    QLabel* lsimple;
    TfrInternetRecordList* frRecordsSimple;
    QWidget* padvanced;
    QTabWidget* pcSearch;
    QLineEdit* edtPID;
    QPushButton* bSearchByID;
    QLineEdit* edtFamilyName;
    QLineEdit* edtFirstName;
    QPushButton* bSearchByName;
    QLineEdit* edtCompany;
    QPushButton* bSearchByCompany;
    QDateEdit* dtpFrom;
    QDateEdit* dtpTo;
    QPushButton* bSearchByDate;
    QPlainTextEdit* mpidlist;
    QPushButton* bpidlist;
    QPushButton* bSearchByUserID;
    QRadioButton* rbNewList;
    QRadioButton* rbAdd;
    QRadioButton* rbRemoveNonMatching;
    QRadioButton* rbRemoveMatching;
    TfrInternetRecordList* frRecords;
    // The results of one advanced search before they are combined.
    TfrInternetRecordList* lvNew;
    QPushButton* bOpen;
    QPushButton* bCancel;
    QPushButton* bHelp;
    QPushButton* bMode;

protected:
    void initialise() override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    using TFilter = std::function<bool(const TInternetPersonalDetails&)>;
    void SearchLocal(const TFilter& filter);
    void CombineLists();
    QWidget* SearchTab(const QString& heading, QWidget* inputs, QPushButton* go);

    TInternetPersonalDetailsList FPersonalDetails;
    TDialogMode FDialogMode = dmSimple;
};

// The main window's "Open" from the record server, once the personal-details
// file passed its checks: shows "Open file(s)" and opens the chosen records
// (kept out of the recent files) through "Opening Records". Answers the
// server record ids of the chosen records when at least one was opened,
// otherwise none.
std::vector<int32_t> OpenRecordsFromServer();
