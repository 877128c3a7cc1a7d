/*
 * Hands a record to the EPR module under a lease held for that one call, and closes an added
 * historical record afterwards.
 */
#include "app/EprHistoricalRecord.h"

#include "app/MainWindow.h"
#include "epr/EprDatabaseModule.h"
#include "session/CurrentRecordController.h"
#include "session/FileController.h"
#include "windows/base/VaskMDIFrame.h"

void AddHistoricalRecordToEPR(IMainWindow& form)
{
    TSpirometryRecordContainer* record = form.Records().GetCurrentRecord();
    if (!record)
        return;
    bool added = false;
    {
        // Both objects end with this block, the lease first, so the hourglass is gone before the
        // record is closed.
        const TFrameHourglass hourglass(form.Frame());
        const TEprModuleLease module;
        added = module->AddHistoricalRecordToDatabase(*record);
    }
    if (added)
        FileController().CloseRecord(*record);
}

bool SaveRecordInEPR(TSpirometryRecordContainer& record)
{
    const TEprModuleLease module;
    return module->SaveRecordInDatabase(record);
}
