/*
 * Runs the EPR wizards on a record and, on OK, gives it the file name the wizard settled on; a new
 * record is then shown, an existing one saved.
 */
#include "app/EprRecordWizards.h"

#include "app/FileCommands.h"
#include "app/MainWindow.h"
#include "foundation/ui/CachedForm.h"
#include "foundation/ui/ModalResult.h"
#include "record/SpirometryRecord.h"
#include "session/CurrentRecordController.h"
#include "windows/epr/NewEPRRecord.h"
#include "windows/epr/SaveAsNewEPRRecord.h"

#include <memory>

void NewEPRRecord(IMainWindow& form)
{
    // Owned here until ShowNewRecord takes it, so cancelling the wizard frees the record.
    auto record = std::make_unique<TSpirometryRecordContainer>();
    record->Editable().Demographic().SetInInternetDatabase(true);
    TDateTime startDate = 0;
    {
        TFormLease<TfNewEPRRecord> wizard;
        if (wizard->ShowModal(*record) != mrOk)
            return;
        TSpirometryRecord& editable = record->Editable();
        editable.SetFilename(wizard->Filename());
        editable.SetCheckOverwrite(true);
        editable.Demographic().SetEPRRecordID(wizard->EPRRecordID());
        // Copied out because the wizard's lease ends with this block, before the record is shown.
        startDate = wizard->StartDate();
    }
    ShowNewRecord(form, std::move(record), startDate);
}

void SaveAsNewEPRRecord(IMainWindow& form)
{
    TSpirometryRecordContainer* record = form.Records().GetCurrentRecord();
    if (!record)
        return;
    {
        TFormLease<TfSaveAsNewEPRRecord> wizard;
        // Cancel returns before this function changes the record's file name or overwrite setting.
        if (wizard->ShowModal(*record) != mrOk)
            return;
        TSpirometryRecord& editable = record->Editable();
        editable.SetFilename(wizard->Filename());
        editable.SetCheckOverwrite(true);
    }
    SaveRecord(form, *record, false);
}
