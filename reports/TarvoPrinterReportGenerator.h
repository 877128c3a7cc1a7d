#pragma once

#include "reports/TarvoReportGenerator.h"

#include <memory>

class TVaskReportPaper;
class TVaskReportPrintTarget;
class TVaskReportPrinterDrawer;

// The patient report laid out for the printer of a page setup.
class TTarvoPrinterReportGenerator : public TTarvoReportGenerator
{
public:
    using TTarvoReportGenerator::TTarvoReportGenerator;
    ~TTarvoPrinterReportGenerator() override;

    // Builds the report for the page setup's printer and a new printer drawer
    // for it. The page setup, the record and the analysis must outlive the
    // printing. A calendar-day analysis that fails raises "Could not solar
    // interpret data." and leaves no drawer.
    void UpdateReport(TSpirometryRecordContainer& patient, const TCalculateTarvo2bScore& data,
        bool HideComplexScores, TVaskReportPaper& pageSetup);
    // Then no drawer.
    void FreeReport() override;

    // The printer drawer of the last build; none before and after FreeReport.
    TVaskReportPrinterDrawer* Drawer() const { return FDrawer.get(); }

private:
    std::unique_ptr<TVaskReportPrintTarget> FTarget;
    std::unique_ptr<TVaskReportPrinterDrawer> FDrawer;
};
