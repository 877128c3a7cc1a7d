#pragma once

#include "foundation/report/widgets/ReportPrintDialog.h"
#include "tests/support/RequireInstalled.h"
#include "tests/support/ToolRun.h"

#include <QStandardPaths>
#include <QString>

// What the tests that print a window into a PDF file share. The printing runs
// in a child run of the test program (ChildTestRun.h), through the program's
// printer on the file, and the parent reads the file back with the poppler
// tools.

inline bool PdfToolsInstalled()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// Skips the test (fails it under CI) when pdfinfo or pdftotext is missing.
#define REQUIRE_PDF_TOOLS() REQUIRE_INSTALLED(PdfToolsInstalled(), "pdfinfo or pdftotext", "poppler-utils")

// What pdfinfo reports of the file ("Pages:", "Page size:" ...).
inline QString PdfInfo(const QString& pdf)
{
    return RunTool(QStandardPaths::findExecutable(QStringLiteral("pdfinfo")), {pdf});
}

// The text of every page, as pdftotext reads it.
inline QString PdfText(const QString& pdf)
{
    return RunTool(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), {pdf, QStringLiteral("-")});
}

// For its lifetime answers every print dialog with the whole document (no
// page range) and counts the dialogs shown.
class TPrintWholeDocument
{
public:
    TPrintWholeDocument()
        : FRunner([this](TVaskReportPrintDialog& shown) {
            ++Dialogs;
            shown.PageRangeChosen = false;
            return true;
        })
    { }

    int Dialogs = 0;

private:
    TScopedPrintDialogRunner FRunner;
};
