#pragma once

#include <memory>

class TVaskReportPrintTarget;

// The units of page-setup margins: thousandths of an inch, hundredths of a
// millimetre, or those of the user's locale.
enum TPageMeasureUnits { pmDefault, pmInches, pmMillimeters };

// Page margins as the page-setup dialog keeps them: whole numbers in its units.
struct TVaskReportPageSetup
{
    int MarginLeft = 0;
    int MarginTop = 0;
    int MarginRight = 0;
    int MarginBottom = 0;
    TPageMeasureUnits Units = pmDefault;
};

// The units that pmDefault stands for under the user's locale: millimetres
// for a metric locale, inches otherwise.
TPageMeasureUnits EffectiveMarginUnits(TPageMeasureUnits units);

// Inches per margin unit: 0.001 for inches, 0.001 / 2.54 for millimetres.
double MarginUnitInInches(TPageMeasureUnits units);

// A margin in device pixels: pixels per inch times the margin, as a whole
// number, times the inches per unit, rounded (halves to even).
int MarginToPixels(int margin, int pixelsPerInch, TPageMeasureUnits units);

// The paper that printed reports are laid out for: the margins the user set
// and the print target on it. The page-setup dialog on a printer
// (foundation/report/widgets/ReportPageSetupDialog.h) is the program's.
class TVaskReportPaper
{
public:
    virtual ~TVaskReportPaper() = default;

    // A new target that prints on the paper; it must not outlive the paper.
    virtual std::unique_ptr<TVaskReportPrintTarget> NewTarget() = 0;

    TVaskReportPageSetup Setup;
};
