#pragma once

#include "foundation/core/TObject.h"
#include "foundation/report/ReportPageSetup.h"

class QPrinter;
class QWidget;

// The page-setup dialog: the margins that layouts use, and the dialog in which
// the user changes them with the printer's paper and orientation.
class TVaskReportPageSetupDialog : public TObject, public TVaskReportPaper
{
public:
    // The printer whose paper the dialog edits; it must outlive the dialog.
    explicit TVaskReportPageSetupDialog(QPrinter& printer);

    // Shows the dialog on the printer with the current margins; when the user
    // confirms, the margins are read back in the units in force. Tests and
    // headless callers replace it.
    virtual bool Execute(QWidget* parent);

    QPrinter& Printer() const { return FPrinter; }
    // A target on the printer (TVaskReportPrinterTarget).
    std::unique_ptr<TVaskReportPrintTarget> NewTarget() override;

private:
    QPrinter& FPrinter;
};
