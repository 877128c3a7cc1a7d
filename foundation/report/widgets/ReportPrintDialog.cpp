/*
 * Lets the user choose print settings, either through a replaceable runner kept in one
 * process-wide slot or through Qt's dialog. On the Qt path the starting values are written to the
 * printer first, and the choices are read back from it after acceptance, so cancelling leaves the
 * caller's page range and copies as they were.
 */
#include "foundation/report/widgets/ReportPrintDialog.h"

#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

namespace {

TVaskReportPrintDialogRunner& CurrentRunner()
{
    static TVaskReportPrintDialogRunner runner;
    return runner;
}

} // namespace

TVaskReportPrintDialogRunner SetPrintDialogRunner(TVaskReportPrintDialogRunner runner)
{
    TVaskReportPrintDialogRunner previous = std::move(CurrentRunner());
    CurrentRunner() = std::move(runner);
    return previous;
}

bool TVaskReportPrintDialog::Execute(QPrinter& printer, QWidget* parent)
{
    // Cleared before anything can return, so a cancelled run does not keep the answer of an
    // earlier one.
    PageRangeChosen = false;
    // Calling a copy lets a runner replace itself while it runs without destroying the function
    // being executed.
    if (const TVaskReportPrintDialogRunner runner = CurrentRunner())
        return runner(*this);
    printer.setCopyCount(std::max(1, Copies));
    printer.setCollateCopies(Collate);
    printer.setPrintRange(QPrinter::AllPages);
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    // An upper limit below the lower one is raised to it: 1 and 0 give 1 to 1.
    dialog.setMinMax(MinPage, std::max(MinPage, MaxPage));
    // With no pages the range to offer is empty; the dialog needs from <= to.
    dialog.setFromTo(FromPage, std::max(FromPage, ToPage));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    PageRangeChosen = printer.printRange() == QPrinter::PageRange;
    if (PageRangeChosen) {
        FromPage = printer.fromPage();
        ToPage = printer.toPage();
    }
    Copies = printer.copyCount();
    Collate = printer.collateCopies();
    return true;
}
