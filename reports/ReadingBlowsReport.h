#pragma once

#include "foundation/core/TObject.h"
#include "foundation/report/ReportDocument.h"
#include "graphs/MetafileGraphWrappers.h"
#include "reports/ReportStyles.h"

#include <cstdint>
#include <memory>

class QPaintDevice;
class TSpirometryReadingReadOnly;
class TVaskReportScreenDrawer;

// A small screen report of one reading's blows: the flow-volume loops and
// volume-time curves as graphs of a fixed size, then a table "Blows" of
// every blow's values.
class TReadingBlowsReport : public TObject
{
public:
    // The reference device (the window's) must outlive the report. The data
    // sheet shows graphs of 210 by 210 pixels.
    TReadingBlowsReport(const QPaintDevice& RefDC, int32_t GraphH, int32_t GraphW);
    ~TReadingBlowsReport() override;

    // Drops the drawer, the document and the graphs.
    void clearReport();
    // Nothing for a reading without blows. Otherwise a zero spacing command;
    // the flow-volume graph when any blow has a loop and the volume-time
    // graph when any has a curve (each below the last, splittable); then a
    // spacing command (20 left and right, 2 above and below) and the table
    // "Blows": a row "Reading" with the blow numbers 1 to n, and one row per
    // reading type ("PEF" to "PIF") with each blow's value in the type's format.
    void addBlows(const TSpirometryReadingReadOnly& reading);
    // Lays the document out on screen pages (a default page of 500 by 500
    // pixels at the form's resolution): measures, then draws.
    void Draw(int formPixelsPerInch);

    const TVaskReportDocument& Document() const { return FDocument; }
    TVaskReportScreenDrawer* Drawer() const { return FDrawer.get(); }
    TTarvoStyle& Style() { return FStyle; }

private:
    void AddBlowsTable(const TSpirometryReadingReadOnly& reading);

    const QPaintDevice& FRefDC;
    int32_t FGraphH;
    int32_t FGraphW;
    TVaskReportDocument FDocument;
    std::unique_ptr<TVaskReportScreenDrawer> FDrawer;
    TTarvoStyle FStyle;
    TMetafileGraphList fvgraphs;
    TMetafileGraphList vtgraphs;
};
