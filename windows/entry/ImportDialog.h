#pragma once

#include "entry/ReadingImport.h"
#include "foundation/core/DateTime.h"
#include "foundation/core/Finally.h"
#include "foundation/core/UpdateBracket.h"
#include "foundation/ui/CachedForm.h"
#include "foundation/ui/VaskForm.h"
#include "record/SpirometryRecord.h"

#include <functional>

class QHBoxLayout;
class QPushButton;
class TVaskMemo;

// Base of the modal dialogs that add readings to the open record from a meter
// or another program's file: the record that receives them (FPatient, not
// owned), the counters and earliest date-time of the import, the results memo
// `mresults` with a line per reading, and "Finished", which closes the dialog.
// Subclasses put their command buttons into FCommands.
class TfImportDialog : public TVaskForm
{
    Q_OBJECT
public:
    explicit TfImportDialog(QWidget* parent = nullptr);

    TSpirometryRecord* Patient() const { return FImport.Patient(); }
    // Takes the record for this use of the dialog; the earliest date-time goes back to 0.
    void SetPatient(TSpirometryRecord* patient);
    // The earliest date-time met by this use of the dialog; 0 when none.
    TDateTime EarliestDT() const { return FImport.EarliestDT(); }
    int ReadingsAttempted() const { return FImport.ReadingsAttempted(); }
    int ReadingsConverted() const { return FImport.ReadingsConverted(); }
    // Closes the meter's port where the dialog has one; nothing here.
    virtual void ClosePort() { }

    TVaskMemo* mresults;
    QPushButton* btnFinished;

protected:
    // A reused dialog starts with an empty memo.
    void initialise() override;
    // Writes a line at the end of the memo.
    void AddLine(const QString& line);
    // The end of a file import: the message box "<converted> records converted
    // out of <attempted>", and the memo scrolled to its last line.
    void ShowSummary();
    // Shows an error that ended an import part-way, and writes it to the memo.
    void ShowFailure(const std::exception& error);

    QHBoxLayout* FCommands;
    // Help at the left of the bottom row; hidden unless a dialog binds it
    // (TVaskForm::BindHelpButton).
    QPushButton* btnHelp;
    TReadingImport FImport;
};

// Opens an import dialog of class TDialog from the form cache for the record
// and answers the earliest date-time it met (0 when none). The whole use of
// the dialog is one batch of record changes; after it closes, the meter's
// port is closed, the batch ends and the dialog goes back to the cache, also
// when an exception leaves it. prepare, when given, sets the dialog up before
// it shows.
template <class TDialog>
TDateTime OpenImportDialog(TSpirometryRecord& record, const std::function<void(TDialog&)>& prepare = {})
{
    TFormLease<TDialog> form;
    form->SetPatient(&record);
    const TUpdateBracket<TSpirometryRecord> batch(record);
    const TFinally closePort([&form] { form->ClosePort(); });
    if (prepare)
        prepare(*form);
    form->ShowModal();
    return form->EarliestDT();
}
