/*
 * Prints through the printer and dialog that the shell hook supplies. The drawer runs on the same
 * page printer before and after the dialog, so it must be repeatable.
 */
#include "windows/entry/DataSheetPrinting.h"

#include "entry/PagePrinter.h"
#include "foundation/report/widgets/ReportPrintDialog.h"
#include "foundation/report/widgets/ReportPrinterTarget.h"
#include "session/ShellHooks.h"

#include <QPrinter>

bool PrintPages(const TPageDrawer& drawer, QWidget* parent)
{
    const TProgramPrintDialog program = ProgramPrintDialog();
    if (!program)
        return false;
    // Set before the first drawing, so that the pages are counted in the orientation they are
    // printed in.
    program.Printer->setPageOrientation(QPageLayout::Portrait);
    TVaskReportPrinterTarget target(*program.Printer);
    TPagePrinter pages(target);
    drawer(pages);
    TVaskReportPrintDialog& dialog = *program.Dialog;
    dialog.MinPage = 1;
    dialog.MaxPage = pages.PageCount();
    dialog.FromPage = 1;
    dialog.ToPage = pages.PageCount();
    if (!dialog.Execute(*program.Printer, parent))
        return false;
    drawer(pages);
    const bool range = dialog.PageRangeChosen;
    // Without a chosen range the last page comes from the second drawing's count, not from the
    // dialog.
    pages.Print(target, range ? dialog.FromPage : 1, range ? dialog.ToPage : pages.PageCount(), dialog.Copies,
        dialog.Collate);
    return true;
}
