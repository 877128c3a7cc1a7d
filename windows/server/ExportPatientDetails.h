#pragma once

#include "foundation/ui/VaskForm.h"

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class TInternetPersonalDetailsList;
class TfrInternetRecordList;

// What the two exports share: the file to write (chosen with the program's
// dialog for personal-details files), "Anonymous" and "Read Only" (both
// ticked on showing), the link to the page on sharing, and Ok (enabled while
// a file name is given), Cancel and Help. Ok writes copies of the identities
// the dialog gives, made read-only and anonymised as ticked; an existing file
// is replaced only after the user agreed and once the new file is whole. A
// failure keeps the dialog open; success closes it with OK.
class TExportPatientDetailsBase : public TVaskForm
{
    Q_OBJECT
public:
    QLineEdit* edtpersonalfile;
    QPushButton* sbchoosepersonalfile;
    QCheckBox* cbanonymous;
    QCheckBox* cbreadonly;
    QLabel* lsharing;
    QPushButton* bok;
    QPushButton* bcancel;
    QPushButton* bhelp;

    void actnExportUpdate();
    void actnExportExecute();

protected:
    // The dialog's own controls go into above, before the shared ones.
    explicit TExportPatientDetailsBase(QWidget* parent);
    QVBoxLayout* above;

    void initialise() override;
    // The identities to export, fresh for each press of Ok; none, after
    // pop-up messages, when they cannot be had.
    virtual std::unique_ptr<TInternetPersonalDetailsList> DetailsToExport() = 0;
};

// "Export Patient Details": the record entries of the user's file that are
// not read-only, with tick boxes; Ok exports the ticked ones as the file now
// holds them. Keys typed outside the file name go to the list's incremental
// search.
class Tfexportpatientdetails : public TExportPatientDetailsBase
{
    Q_OBJECT
public:
    explicit Tfexportpatientdetails(QWidget* parent = nullptr);
    ~Tfexportpatientdetails() override;

    TfrInternetRecordList* frRecords;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    std::unique_ptr<TInternetPersonalDetailsList> DetailsToExport() override;
};

// "Export Patient Details for open records": the identities of every open
// record held on the server, taken when the dialog is prepared.
class TfExportPatientDetailsOpenRecords : public TExportPatientDetailsBase
{
    Q_OBJECT
public:
    explicit TfExportPatientDetailsOpenRecords(QWidget* parent = nullptr);
    ~TfExportPatientDetailsOpenRecords() override;

    QLabel* lNumberToExport;

    // Takes the identities of the open server records; false, after "There
    // are no open records that are on the Tarvo Server so there is nothing
    // to export", when there are none.
    bool LoadRecordsToExport();
    const TInternetPersonalDetailsList& RecordsToExport() const { return *FRecordsToExport; }

protected:
    void initialise() override;
    std::unique_ptr<TInternetPersonalDetailsList> DetailsToExport() override;

private:
    std::unique_ptr<TInternetPersonalDetailsList> FRecordsToExport;
};

// The Tools commands; each answers the dialog's result. The first checks the
// user's file first (it must open and validate, and exist); the second
// answers Cancel without showing anything when no open record is on the server.
int ShowExportPatientDetails();
int ShowExportPatientDetailsOpenRecords();
