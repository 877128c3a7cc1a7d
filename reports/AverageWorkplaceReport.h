#pragma once

#include "foundation/core/TObject.h"
#include "foundation/report/ReportDocument.h"
#include "graphs/AverageWorkplaceGraph.h"
#include "reports/ReportStyles.h"

#include <memory>

class QPaintDevice;
class TAverageWorkplace;
class TVaskReportPaper;
class TVaskReportPrintTarget;
class TVaskReportPrinterDrawer;
class TVaskReportScreenDrawer;

// The average workplace graph as a report of one picture, without a footer.
class TAverageWorkplaceReport : public TObject
{
public:
    ~TAverageWorkplaceReport() override;

    TVaskReportDocument& Document() { return FDocument; }
    TWorkplaceStyle& Style() { return FStyle; }
    // The graph of the last build; none before or after FreeReport.
    const TMetafileGraphAverageWorkplace* GraphDrawer() const { return FGraphDrawer.get(); }

    // Frees the graph and clears the document.
    void FreeReport();

protected:
    virtual std::unique_ptr<TAverageWorkplaceGraph> CreateGraph() const = 0;
    // Replaces the drawer by a new one.
    virtual void CreateDrawer() = 0;
    // The device the graph is rendered for, once the drawer is made.
    virtual const QPaintDevice& ReferenceDevice() const = 0;

    // FreeReport and a new drawer; the graph of the workplace rendered for
    // the reference device; a zero spacing command; the picture below,
    // splittable across and down. The workplace must outlive the build.
    void BuildDocument(const TAverageWorkplace& Workplace);

private:
    TVaskReportDocument FDocument;
    TWorkplaceStyle FStyle;
    std::unique_ptr<TMetafileGraphAverageWorkplace> FGraphDrawer;
};

// The report the window shows: screen pages of 500 by 500 pixels at the
// form's resolution.
class TAverageWorkplaceScreenReport : public TAverageWorkplaceReport
{
public:
    TAverageWorkplaceScreenReport();
    ~TAverageWorkplaceScreenReport() override;

    // Rebuilds the document; RefCanvas (the window's panel) must outlive the report.
    void UpdateReport(
        const QPaintDevice& RefCanvas, int FormPixelsPerInch, const TAverageWorkplace& Workplace);
    // Measures and draws the document on screen pages.
    void Draw();

    // None before UpdateReport.
    TVaskReportScreenDrawer* Drawer() const { return FDrawer.get(); }

protected:
    std::unique_ptr<TAverageWorkplaceGraph> CreateGraph() const override;
    void CreateDrawer() override;
    const QPaintDevice& ReferenceDevice() const override;

private:
    const QPaintDevice* FRefCanvas = nullptr;
    int FFormPixelsPerInch = 96;
    std::unique_ptr<TVaskReportScreenDrawer> FDrawer;
};

// The printed report, for the page setup's printer.
class TAverageWorkplacePrinterReport : public TAverageWorkplaceReport
{
public:
    TAverageWorkplacePrinterReport();
    ~TAverageWorkplacePrinterReport() override;

    // Rebuilds the document for the page setup's printer (which must outlive the report).
    void UpdateReport(TVaskReportPaper& PageSetup, const TAverageWorkplace& Workplace);

    // None before UpdateReport.
    TVaskReportPrinterDrawer* Drawer() const { return FDrawer.get(); }

protected:
    std::unique_ptr<TAverageWorkplaceGraph> CreateGraph() const override;
    void CreateDrawer() override;
    const QPaintDevice& ReferenceDevice() const override;

private:
    std::unique_ptr<TVaskReportPrintTarget> FTarget;
    std::unique_ptr<TVaskReportPrinterDrawer> FDrawer;
};
