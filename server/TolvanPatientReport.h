#pragma once

#include "foundation/core/TObject.h"
#include "foundation/report/ReportDocument.h"
#include "server/TolvanStyles.h"

#include <QImage>

#include <memory>

class QPaintDevice;
class TAnonymousPatientDetailsReadOnly;
class TInternetPersonalDetails;
class TVaskReportPaper;
class TVaskReportPrintTarget;
class TVaskReportPrinterDrawer;
class TVaskReportScreenDrawer;

// The audit-scheme report of one server patient: the scheme's title and
// logo with the patient's identifying details (from the local
// personal-details file), the clinical data and the audit checklist (from
// the anonymous audit details), and the workplace, jobs and causative
// agents. Answers not given are on a light-blue ground.
class TTolvanPatientReport : public TObject
{
public:
    ~TTolvanPatientReport() override;

    TVaskReportDocument& Document() { return FDocument; }
    TTolvanPatientStyle& Style() { return FStyle; }

    void FreeReport();

protected:
    virtual void CreateDrawer() = 0;

    // Clears the document and makes a new drawer; with valid details builds
    // the four tables "Patient Details", "clinical details" (Clinical Data),
    // "Audit" and "Workplace / Job Details", otherwise the paragraph "No
    // patient details available at the moment.". The details must outlive
    // the build.
    void BuildDocument(bool valid, const TInternetPersonalDetails& personalDetails,
        const TAnonymousPatientDetailsReadOnly& anonDetails);

private:
    void AddPatientDetails(const TInternetPersonalDetails& personal);
    void AddClinicalData(const TAnonymousPatientDetailsReadOnly& anon);
    void AddAudit(const TAnonymousPatientDetailsReadOnly& anon);
    void AddWorkplace(const TInternetPersonalDetails& personal, const TAnonymousPatientDetailsReadOnly& anon);

    TVaskReportDocument FDocument;
    TTolvanPatientStyle FStyle;
    QImage FLogo;
};

// The report the window shows: one screen page of 500 by 500 pixels at the
// form's resolution.
class TTolvanPatientScreenReport : public TTolvanPatientReport
{
public:
    TTolvanPatientScreenReport();
    ~TTolvanPatientScreenReport() override;

    // RefCanvas (the window's panel) must outlive the report.
    void UpdateReport(bool valid, const TInternetPersonalDetails& personalDetails,
        const QPaintDevice& RefCanvas, const TAnonymousPatientDetailsReadOnly& anonDetails,
        int FormPixelsPerInch);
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
class TTolvanPatientPrinterReport : public TTolvanPatientReport
{
public:
    TTolvanPatientPrinterReport();
    ~TTolvanPatientPrinterReport() override;

    // The page setup's printer must outlive the report; Screen (the window's
    // panel) gives the screen's resolution.
    void UpdateReport(bool valid, const TInternetPersonalDetails& personalDetails,
        TVaskReportPaper& PageSetup, const QPaintDevice& Screen,
        const TAnonymousPatientDetailsReadOnly& anonDetails);

    // None before UpdateReport.
    TVaskReportPrinterDrawer* Drawer() const { return FDrawer.get(); }

protected:
    void CreateDrawer() override;

private:
    std::unique_ptr<TVaskReportPrintTarget> FTarget;
    const QPaintDevice* FScreen = nullptr;
    std::unique_ptr<TVaskReportPrinterDrawer> FDrawer;
};
