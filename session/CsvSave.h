#pragma once

#include "foundation/core/ScopedHook.h"

#include <QString>

#include <functional>

// The main window's save dialog for comma-separated files, through which the
// research exports and dumps ask where to write. The windows library puts in
// the dialog at start-up; tests answer a path of their own.
struct TCsvSave
{
    // The chosen file, or empty when the user cancels.
    std::function<QString()> ChooseCsvFile{};
};

// Through the service in place; without one nothing is chosen (the log says so).
QString ChooseCsvFile();

// Registers the service (an empty one brings back the default); returns the one it replaces.
TCsvSave RegisterCsvSave(TCsvSave save);

using TScopedCsvSave = TScopedHook<TCsvSave, RegisterCsvSave>;
