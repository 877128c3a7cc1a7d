/*
 * Runs the system page setup dialog on the printer, carrying the margins from Setup into the
 * printer's layout and back. Both directions use the one unit and factor from LayoutUnit, so the
 * conversion stays consistent.
 */
#include "foundation/report/widgets/ReportPageSetupDialog.h"

#include "foundation/core/RealNumbers.h"
#include "foundation/report/widgets/ReportPrinterTarget.h"

#include <QPageSetupDialog>
#include <QPrinter>

TVaskReportPageSetupDialog::TVaskReportPageSetupDialog(QPrinter& printer)
    : FPrinter(printer)
{ }

std::unique_ptr<TVaskReportPrintTarget> TVaskReportPageSetupDialog::NewTarget()
{
    return std::make_unique<TVaskReportPrinterTarget>(FPrinter);
}

namespace {

// The page layout's unit and how many margin units make one of it.
std::pair<QPageLayout::Unit, double> LayoutUnit(TPageMeasureUnits units)
{
    // A stored margin of 1500 is thus 15 mm here, or 1.5 inches below.
    if (EffectiveMarginUnits(units) == pmMillimeters)
        return {QPageLayout::Millimeter, 100.0};
    return {QPageLayout::Inch, 1000.0};
}

int ToMargin(double value, double perUnit)
{
    // Rounded, since a division may come back slightly low: 14.9999 mm has to give 1500, not 1499.
    return int(Round(Extended(value) * perUnit));
}

} // namespace

bool TVaskReportPageSetupDialog::Execute(QWidget* parent)
{
    const auto [unit, perUnit] = LayoutUnit(Setup.Units);
    QPageLayout layout = FPrinter.pageLayout();
    layout.setUnits(unit);
    layout.setMargins(QMarginsF(Setup.MarginLeft / perUnit, Setup.MarginTop / perUnit,
        Setup.MarginRight / perUnit, Setup.MarginBottom / perUnit));
    // Has to precede the dialog, which takes its starting values from the printer.
    FPrinter.setPageLayout(layout);
    QPageSetupDialog dialog(&FPrinter, parent);
    // Setup keeps its margins when the dialog is cancelled.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QMarginsF margins = FPrinter.pageLayout().margins(unit);
    Setup.MarginLeft = ToMargin(margins.left(), perUnit);
    Setup.MarginTop = ToMargin(margins.top(), perUnit);
    Setup.MarginRight = ToMargin(margins.right(), perUnit);
    Setup.MarginBottom = ToMargin(margins.bottom(), perUnit);
    return true;
}
