/*
 * Opens EPR records through one dialog, either those a person picks or the one found for a file
 * stub. In both cases names and ids are copied out before the dialog's lease ends, and files are
 * opened only afterwards.
 */
#include "app/EprRecordOpening.h"

#include "app/MainWindow.h"
#include "app/ViewCommands.h"
#include "entry/RecordFileOpening.h"
#include "foundation/core/UserMessageProcessor.h"
#include "foundation/ui/CachedForm.h"
#include "foundation/ui/ModalResult.h"
#include "record/SpirometryRecord.h"
#include "session/CurrentRecordController.h"
#include "windows/epr/OpenEPRRecord.h"

#include <algorithm>

void OpenFromEPR(IMainWindow& form)
{
    QStringList files;
    std::vector<int32_t> ids;
    {
        TFormLease<TfOpenEPRRecord> dialog;
        if (dialog->ShowModal() != mrOk)
            return;
        files = dialog->Filenames();
        ids = dialog->RecordIDs();
    }
    form.OpenFiles(files, false, ids, TTarvoLoadingOptions{loNoAddToMRU});
    // The search follows the order of the open records, not of the ids: with ids 7 and 3 and open
    // records 3 then 7, record 3 becomes current. Without a match no report opens.
    for (int i = 0; i < form.Records().getNumRecords(); ++i) {
        const int32_t id = form.Records().GetRecord(i).Locked().Demographic().EPRRecordID();
        if (std::find(ids.begin(), ids.end(), id) != ids.end()) {
            form.Records().setCurrentRecord(i);
            ShowReport(form);
            return;
        }
    }
}

TSpirometryRecordContainer* OpenEprRecordOfStub(const QString& stub, IProcessUserMessageNestable& results)
{
    QString file;
    // Stays -1 when the search yields a file name but no id.
    int32_t id = -1;
    {
        TFormLease<TfOpenEPRRecord> dialog;
        dialog->searchforfilestub(stub);
        if (dialog->Filenames().isEmpty())
            return nullptr;
        file = dialog->Filenames().first();
        if (!dialog->RecordIDs().empty())
            id = dialog->RecordIDs().front();
    }
    const IProcessUserMessageNestablePtr sink = results.createChildProcessor(file);
    return AddRecordFileToDst(file, sink.get(), id, TTarvoLoadingOptions());
}
