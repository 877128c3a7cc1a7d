#pragma once

#include "foundation/core/TObject.h"
#include "foundation/report/ReportDocument.h"
#include "graphs/SerialPlotGraph.h"
#include "reports/ReportStyles.h"

#include <cstdint>
#include <memory>

class QPaintDevice;
class TCalculateTarvo2bScore;
class TSpirometryRecordReadOnly;
class TVaskReportPaper;
class TVaskReportPrintTarget;
class TVaskReportPrinterDrawer;
class TVaskReportScreenDrawer;

// The serial plot of a record as a report: one serial plot graph per run of
// days, from the first analysed day, each below the last with a centimetre
// between them.
class TSerialPlotReport : public TObject
{
public:
    ~TSerialPlotReport() override;

    TVaskReportDocument& Document() { return FDocument; }
    TSerialStyle& Style() { return FStyle; }
    const TMetafileGraphSerialPlotList& Graphs() const { return FGraphs; }

    // Frees the drawer and the graphs and clears the document.
    void FreeReport();

protected:
    // Puts graph Index into the document.
    virtual void AddGraph(int Index) = 0;
    virtual std::unique_ptr<TGraphSerialPlot> CreateGraphDrawer() const = 0;
    virtual void FreeDrawer() = 0;

    // Days per graph below 1 count as 1. One graph per run of that many
    // days (the last run ends at the last analysed day), rendered for the
    // reference device with the sizes; then a spacing of 1 cm above and
    // AddGraph for each in order.
    void BuildGraphs(const QPaintDevice& RefDC, const TSpirometryRecordReadOnly& Patient, bool UseGraphHeight,
        int32_t GraphHeight, int32_t DaysPerGraph, float CMsPerReadingInterval, float CMsPerDay,
        const TCalculateTarvo2bScore& Data);

    TVaskReportDocument FDocument;
    TSerialStyle FStyle;
    TMetafileGraphSerialPlotList FGraphs;
};

// The report shown in the serial plot window: screen pages of the form's
// resolution, the graphs as tall as the centimetre settings make them.
class TSerialPlotScreen : public TSerialPlotReport
{
public:
    TSerialPlotScreen();
    ~TSerialPlotScreen() override;

    // Rebuilds the document; RefCanvas (the window's panel) must outlive
    // the report.
    void UpdateReport(const QPaintDevice& RefCanvas, int FormPixelsPerInch, int32_t DaysPerGraph,
        float CMsPerReadingInterval, float CMsPerDay, const TCalculateTarvo2bScore& Data,
        const TSpirometryRecordReadOnly& Patient);
    // Measures and draws the document on screen pages.
    void Draw();

    // None before UpdateReport.
    TVaskReportScreenDrawer* Drawer() const { return FDrawer.get(); }

protected:
    void AddGraph(int Index) override;
    std::unique_ptr<TGraphSerialPlot> CreateGraphDrawer() const override;
    void FreeDrawer() override;

private:
    std::unique_ptr<TVaskReportScreenDrawer> FDrawer;
};

// The printed serial plot: black-and-white graphs with the report footer.
// With page scaling each page holds GraphsPerPageHeight graphs of
// DaysPerPageWidth days that fill the drawable page; without it the graphs
// take the centimetre settings and run on from page to page.
class TSerialPlotPrinter : public TSerialPlotReport
{
public:
    TSerialPlotPrinter();
    ~TSerialPlotPrinter() override;

    // Rebuilds the document for the page setup's printer (which must
    // outlive the report).
    void UpdateReport(TVaskReportPaper& PageSetup, bool UsePageScaling, int32_t GraphsPerPageHeight,
        int32_t DaysPerPageWidth, int32_t DaysPerGraph, float CMsPerReadingInterval, float CMsPerDay,
        const TCalculateTarvo2bScore& Data, const TSpirometryRecordReadOnly& Patient);

    // None before UpdateReport.
    TVaskReportPrinterDrawer* Drawer() const { return FDrawer.get(); }

protected:
    void AddGraph(int Index) override;
    std::unique_ptr<TGraphSerialPlot> CreateGraphDrawer() const override;
    void FreeDrawer() override;

private:
    std::unique_ptr<TVaskReportPrintTarget> FTarget;
    std::unique_ptr<TVaskReportPrinterDrawer> FDrawer;
    int32_t FGraphsPerPage = 1;
    bool FUsePageScaling = false;
};
