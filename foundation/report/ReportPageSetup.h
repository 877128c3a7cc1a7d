#pragma once

#include "foundation/core/TObject.h"

#include <QPageLayout>

class QPrinter;
class QWidget;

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

// The page-setup dialog: the margins that layouts use, and the dialog in which
// the user changes them with the printer's paper and orientation.
class TVaskReportPageSetupDialog : public TObject
{
public:
    // The printer whose paper the dialog edits; it must outlive the dialog.
    explicit TVaskReportPageSetupDialog(QPrinter& printer);

    // Shows the dialog on the printer with the current margins; when the user
    // confirms, the margins are read back in the units in force. Tests and
    // headless callers replace it.
    virtual bool Execute(QWidget* parent);

    QPrinter& Printer() const { return FPrinter; }

    TVaskReportPageSetup Setup;

private:
    QPrinter& FPrinter;
};
