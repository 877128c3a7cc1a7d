#pragma once

#include "foundation/core/ScopedHook.h"

#include <QString>

#include <functional>
#include <memory>

class QFileDialog;

// The file dialogs the whole program shares, so that each remembers the
// folder and name last used. Start-up makes them (TGlobalFileDialogs) and
// shut-down frees them; while they exist, saving a record as a local file is
// registered as the record-save road's local save (session/RecordSaving.h).
//
//   SaveKDFDialog  "Please enter a filename ...", "Old format Tarvo Files", .KDF
//   SaveKXFDialog  "Please enter a filename ...", "Tarvo Files", .KXF
//   OpenKPDDialog  "Please choose a patient details file", "Tarvo Patient Details File", .KPD
//   SaveKPDDialog  the same as OpenKPDDialog, for saving
//   CSVSaveDialog  "Save As", "Comma Separated Variables", .CSV: where the
//                  research exports and dumps write (session/CsvSave.h),
//                  registered while the dialogs exist
//
// Filters list both letter cases of their extension. The save dialogs do not
// ask before overwriting: their callers ask through the overwrite check.
class TGlobalFileDialogs
{
public:
    TGlobalFileDialogs();
    TGlobalFileDialogs(const TGlobalFileDialogs&) = delete;
    TGlobalFileDialogs& operator=(const TGlobalFileDialogs&) = delete;
    ~TGlobalFileDialogs();

    struct TDialogs;

private:
    std::unique_ptr<TDialogs> FDialogs;
};

// The dialogs; each raises Exception "The file dialogs have not been created."
// when no TGlobalFileDialogs exists.
QFileDialog& SaveKDFDialog();
QFileDialog& SaveKXFDialog();
QFileDialog& OpenKPDDialog();
QFileDialog& SaveKPDDialog();
QFileDialog& CSVSaveDialog();

// Shows a file dialog modally: true when the user chose a file, which the
// dialog's selectedFiles() then holds. Tests put in a runner that chooses for
// the user (selectFile, then true) or cancels (false), so that nothing blocks.
using TFileDialogRunner = std::function<bool(QFileDialog& dialog)>;
bool ExecuteFileDialog(QFileDialog& dialog);
// Replaces the runner (an empty one restores the modal dialog); returns the previous one.
TFileDialogRunner SetFileDialogRunner(TFileDialogRunner runner);

using TScopedFileDialogRunner = TScopedHook<TFileDialogRunner, SetFileDialogRunner>;
