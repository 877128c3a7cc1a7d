#pragma once

#include "foundation/report/widgets/ReportPrintDialog.h"
#include "session/ShellHooks.h"

#include <QPrinter>
#include <QString>

// The program's printer, on a PDF file, and its print dialog, in place of the main window's.
class TProgramPrinter
{
public:
    explicit TProgramPrinter(const QString& pdf = QString())
        : Printer(QPrinter::HighResolution)
        , FHooks(Hooks(*this))
    {
        Printer.setOutputFormat(QPrinter::PdfFormat);
        Printer.setOutputFileName(pdf);
        Printer.setPageSize(QPageSize(QPageSize::A4));
    }

    QPrinter Printer;
    TVaskReportPrintDialog Dialog;

private:
    static TShellHooks Hooks(TProgramPrinter& program)
    {
        TShellHooks hooks = ShellHooks();
        hooks.PrintDialog = [&program] { return TProgramPrintDialog{&program.Printer, &program.Dialog}; };
        return hooks;
    }

    TScopedShellHooks FHooks;
};
