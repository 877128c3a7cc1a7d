#pragma once

#include "foundation/core/ScopedHook.h"

#include <QString>

#include <functional>

// How a workbook written by the spreadsheet client is shown to the user: it
// is kept where the user says and opened with the desktop's handler for
// workbooks. The windows library puts in the save dialog at start-up.
struct TWorkbookShowing
{
    // Asks where to keep the workbook ("Excel Workbook (*.xlsx)"); the chosen
    // file, or empty when the user cancels.
    std::function<QString()> ChooseWorkbookFile{};
    // Opens a saved workbook with the desktop's handler.
    std::function<void(const QString& file)> OpenWorkbookFile{};
};

// Through the services in place, or their defaults: without a dialog nothing
// is chosen (the log says so) and the workbook is not kept;
QString ChooseWorkbookFile();
// the desktop's handler opens the local file.
void OpenWorkbookFile(const QString& file);

// Registers the services (empty ones bring back the defaults); returns those they replace.
TWorkbookShowing RegisterWorkbookShowing(TWorkbookShowing showing);

using TScopedWorkbookShowing = TScopedHook<TWorkbookShowing, RegisterWorkbookShowing>;
