#pragma once

#include "windows/base/ReportPageView.h"
#include "windows/base/VaskMDIChild.h"

#include <QList>

#include <memory>

namespace pugi {
class xml_document;
}
class QDateEdit;
class QPushButton;
class QScrollArea;
class TInternetPersonalDetailsList;
struct TAuditCentreInputs;
class TTolvanUserPrinterReport;
class TTolvanUserScreenReport;
class TVaskPanel;

// "Tarvo Audit Report": the audit-scheme centre report of this clinic over
// the period of the two date pickers (start included, end excluded). Update
// (or Return in a picker) reads the personal-details file of the program
// options, works out the period's records and new patients, asks the record
// server for the audit figures of those server ids alone, and shows the
// report. A missing or invalid file is reported and leaves the last report;
// unreadable lists or a failed call give "No audit details available at the
// moment.". Prints, previews and copies its first page.
class TfTolvanReportUser : public TVaskMDIChild
{
    Q_OBJECT

public:
    explicit TfTolvanReportUser(QWidget* parent = nullptr);
    ~TfTolvanReportUser() override;

    void updateReport();

    void RedrawVaskReport(TVaskReportPageSetupDialog& PageSetup, TVaskReportDocument*& Document,
        TVaskReportStyle*& Style, TVaskReportPrinterDrawer*& Drawer) override;
    void DoPrint() override;
    void DoPrintPreview() override;
    bool CanEditCopy() const override;
    void EditCopy() override;
    // Puts the report's first page on the clipboard; nothing without one.
    void CopyTolvanReport();

    const TTolvanUserScreenReport& ScreenReport() const { return *report; }
    const QList<int32_t>& InternetRecordIds() const { return FInternetRecordIds; }
    const QList<int32_t>& InternetPatientIds() const { return FInternetPatientIds; }

    QWidget* pButtons;
    QDateEdit* dtpStartDate;
    QDateEdit* dtpenddate;
    QPushButton* bupdate;
    QScrollArea* sbGraph;
    TVaskPanel* pnlGraph;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TAuditCentreInputs Inputs() const;
    void PrintOrPreview(bool preview);

    std::unique_ptr<TTolvanUserScreenReport> report;
    std::unique_ptr<TTolvanUserPrinterReport> printreport;
    std::unique_ptr<TInternetPersonalDetailsList> FRecordDetails;
    std::unique_ptr<TInternetPersonalDetailsList> FPatientDetails;
    bool FValidDetails = false;
    QList<int32_t> FInternetRecordIds;
    QList<int32_t> FInternetPatientIds;
    std::unique_ptr<pugi::xml_document> FAuditData;
    TReportPageView FPageView;
};
