/*
 * Builds the patient report for a printer and keeps the print target together with the drawer made
 * on it, which is freed before the target.
 */
#include "reports/TarvoPrinterReportGenerator.h"

#include "foundation/report/ReportPageSetup.h"
#include "foundation/report/ReportPrintTarget.h"
#include "foundation/report/ReportPrinterDrawer.h"

TTarvoPrinterReportGenerator::~TTarvoPrinterReportGenerator()
{
    FDrawer.reset();
    FTarget.reset();
}

void TTarvoPrinterReportGenerator::UpdateReport(TSpirometryRecordContainer& patient,
    const TCalculateTarvo2bScore& data, bool HideComplexScores, TVaskReportPaper& pageSetup)
{
    FreeReport();
    // Both stay local until BuildReport has succeeded; if it raises, the members remain empty.
    auto target = pageSetup.NewTarget();
    auto drawer = std::make_unique<TVaskReportPrinterDrawer>(*target);
    BuildReport(patient, data, HideComplexScores, drawer->getReferenceDC(), true);
    FTarget = std::move(target);
    FDrawer = std::move(drawer);
}

void TTarvoPrinterReportGenerator::FreeReport()
{
    TTarvoReportGenerator::FreeReport();
    FDrawer.reset();
    FTarget.reset();
}
