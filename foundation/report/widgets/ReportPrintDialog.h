#pragma once

#include "foundation/core/ScopedHook.h"
#include "foundation/core/TObject.h"

#include <functional>

class QPrinter;
class QWidget;

// The print dialog: the page range, copies and collation the user chooses
// for a printer. Fill in the limits and starting values, run Execute, and
// read the choices back when it answers true.
class TVaskReportPrintDialog : public TObject
{
public:
    int MinPage = 1;
    int MaxPage = 1;
    int FromPage = 1;
    int ToPage = 1;
    int Copies = 1;
    bool Collate = true;
    // Whether the user chose a page range rather than every page.
    bool PageRangeChosen = false;

    // Runs the dialog through the replaceable runner, or else the system's
    // print dialog on the printer.
    bool Execute(QPrinter& printer, QWidget* parent);
};

// Answers the print dialog for the user; tests and headless callers put one in.
using TVaskReportPrintDialogRunner = std::function<bool(TVaskReportPrintDialog& dialog)>;

// Replaces the runner (an empty one restores the system's dialog); returns the previous one.
TVaskReportPrintDialogRunner SetPrintDialogRunner(TVaskReportPrintDialogRunner runner);

// Puts a runner in place for the life of the scope.
using TScopedPrintDialogRunner = TScopedHook<TVaskReportPrintDialogRunner, SetPrintDialogRunner>;
