#pragma once

#include "foundation/core/IntegerMaxMinMeanTotalSD.h"
#include "foundation/core/TObject.h"
#include "foundation/report/ReportDocument.h"
#include "server/AuditCentreFigures.h"
#include "server/TolvanStyles.h"

#include <QImage>

#include <memory>

namespace pugi {
class xml_document;
}
class QPaintDevice;
class TInternetPersonalDetailsList;
class TVaskReportPaper;
class TVaskReportPrintTarget;
class TVaskReportPrinterDrawer;
class TVaskReportScreenDrawer;

// What the centre report is built from; everything must outlive the build.
struct TAuditCentreInputs
{
    const pugi::xml_document* AuditData = nullptr;
    const QList<int32_t>* InternetRecordIds = nullptr;
    const QList<int32_t>* InternetPatientIds = nullptr;
    const TInternetPersonalDetailsList* RecordDetails = nullptr;
    const TInternetPersonalDetailsList* PatientDetails = nullptr;
    TAuditPeriod Period;
    // The personal-details file the figures were read from, named in the report.
    QString DetailsFileName;
};

// The audit-scheme centre report: a clinic's records, new patients, records
// per new patient and common workplaces over a period, and the figures the
// record server sent, one table per section of its audit document.
class TTolvanUserReport : public TObject
{
public:
    ~TTolvanUserReport() override;

    TVaskReportDocument& Document() { return FDocument; }
    TTolvanUserStyle& Style() { return FStyle; }
    const TIntegerMaxMinMeanTotalSDReadOnly& MeanRecordsPerPatient() const
    {
        return *FMeanRecordsPerPatient.Locked();
    }

    void FreeReport();

protected:
    virtual void CreateDrawer() = 0;

    // Clears the document and makes a new drawer; with valid inputs builds
    // the tables, otherwise the paragraph "No audit details available at the
    // moment.".
    void BuildDocument(bool valid, const TAuditCentreInputs& inputs);

private:
    void AddRecordsDetails();
    void AddCommonWorkplaces();
    void AddOtherSections();

    TVaskReportDocument FDocument;
    TTolvanUserStyle FStyle;
    TIntegerMaxMinMeanTotalSDContainer FMeanRecordsPerPatient;
    TAuditCentreInputs FInputs;
    QImage FLogo;
};

// The report the window shows: screen pages of 700 by 700 pixels at the
// form's resolution.
class TTolvanUserScreenReport : public TTolvanUserReport
{
public:
    TTolvanUserScreenReport();
    ~TTolvanUserScreenReport() override;

    // RefCanvas (the window's panel) must outlive the report.
    void UpdateReport(
        bool valid, const TAuditCentreInputs& inputs, const QPaintDevice& RefCanvas, int FormPixelsPerInch);
    // Measures and draws the document on screen pages.
    void Draw();

    // None before UpdateReport.
    TVaskReportScreenDrawer* Drawer() const { return FDrawer.get(); }

protected:
    void CreateDrawer() override;

private:
    const QPaintDevice* FRefCanvas = nullptr;
    int FFormPixelsPerInch = 96;
    std::unique_ptr<TVaskReportScreenDrawer> FDrawer;
};

// The printed report, for the page setup's printer. The logo keeps the size
// it has on the screen.
class TTolvanUserPrinterReport : public TTolvanUserReport
{
public:
    TTolvanUserPrinterReport();
    ~TTolvanUserPrinterReport() override;

    // The page setup's printer must outlive the report; Screen (the window's
    // panel) gives the screen's resolution.
    void UpdateReport(bool valid, const TAuditCentreInputs& inputs, TVaskReportPaper& PageSetup,
        const QPaintDevice& Screen);

    // None before UpdateReport.
    TVaskReportPrinterDrawer* Drawer() const { return FDrawer.get(); }

protected:
    void CreateDrawer() override;

private:
    std::unique_ptr<TVaskReportPrintTarget> FTarget;
    const QPaintDevice* FScreen = nullptr;
    std::unique_ptr<TVaskReportPrinterDrawer> FDrawer;
};
