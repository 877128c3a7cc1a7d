#include "foundation/report/ReportPageSetup.h"

#include "foundation/core/Exceptions.h"
#include "foundation/core/RealNumbers.h"

#include <QLocale>
#include <QPageSetupDialog>
#include <QPrinter>

#include <limits>

TPageMeasureUnits EffectiveMarginUnits(TPageMeasureUnits units)
{
    if (units != pmDefault)
        return units;
    return QLocale().measurementSystem() == QLocale::MetricSystem ? pmMillimeters : pmInches;
}

double MarginUnitInInches(TPageMeasureUnits units)
{
    return EffectiveMarginUnits(units) == pmMillimeters ? 0.001 / 2.54 : 0.001;
}

int MarginToPixels(int margin, int pixelsPerInch, TPageMeasureUnits units)
{
    const int64_t product = int64_t(pixelsPerInch) * margin;
    const int64_t pixels = Round(Extended(product) * Extended(MarginUnitInInches(units)));
    if (pixels < std::numeric_limits<int>::min() || pixels > std::numeric_limits<int>::max())
        throw ERangeError();
    return int(pixels);
}

TVaskReportPageSetupDialog::TVaskReportPageSetupDialog(QPrinter& printer)
    : FPrinter(printer)
{ }

namespace {

// The page layout's unit and how many margin units make one of it.
std::pair<QPageLayout::Unit, double> LayoutUnit(TPageMeasureUnits units)
{
    if (EffectiveMarginUnits(units) == pmMillimeters)
        return {QPageLayout::Millimeter, 100.0};
    return {QPageLayout::Inch, 1000.0};
}

int ToMargin(double value, double perUnit)
{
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
    FPrinter.setPageLayout(layout);
    QPageSetupDialog dialog(&FPrinter, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QMarginsF margins = FPrinter.pageLayout().margins(unit);
    Setup.MarginLeft = ToMargin(margins.left(), perUnit);
    Setup.MarginTop = ToMargin(margins.top(), perUnit);
    Setup.MarginRight = ToMargin(margins.right(), perUnit);
    Setup.MarginBottom = ToMargin(margins.bottom(), perUnit);
    return true;
}
