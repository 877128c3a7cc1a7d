#pragma once

#include "windows/base/ReportPageView.h"
#include "windows/server/CurrentInternetPatientMDI.h"

#include <memory>

class QScrollArea;
class TTolvanPatientPrinterReport;
class TTolvanPatientScreenReport;
class TVaskPanel;

// "Tolvan Report": the audit-scheme report of the current server patient,
// rebuilt whenever another patient becomes current or the current one's
// details change. Without valid details it reads "No patient details
// available at the moment.". Prints, previews and copies its page.
class TfTolvanReportPatient : public TfCurrentSerialSpirometryInternetPatientMDI
{
    Q_OBJECT

public:
    explicit TfTolvanReportPatient(QWidget* parent = nullptr);
    ~TfTolvanReportPatient() override;

    void updateReport();

    void RedrawVaskReport(TVaskReportPageSetupDialog& PageSetup, TVaskReportDocument*& Document,
        TVaskReportStyle*& Style, TVaskReportPrinterDrawer*& Drawer) override;
    void DoPrint() override;
    void DoPrintPreview() override;
    bool CanEditCopy() const override;
    void EditCopy() override;
    // Puts the report's page on the clipboard; nothing without one.
    void CopyTolvanReport();

    const TTolvanPatientScreenReport& ScreenReport() const { return *report; }

    QScrollArea* sbGraph;
    TVaskPanel* pnlGraph;

protected:
    void NewPatient() override;
    void OurPatientChanged() override;

private:
    void PrintOrPreview(bool preview);

    std::unique_ptr<TTolvanPatientScreenReport> report;
    std::unique_ptr<TTolvanPatientPrinterReport> printreport;
    TReportPageView FPageView;
};
