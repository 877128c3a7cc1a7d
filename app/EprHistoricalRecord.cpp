#include "app/EprHistoricalRecord.h"

#include "app/MainForm.h"
#include "epr/EprDatabaseModule.h"
#include "session/FileController.h"

void AddHistoricalRecordToEPR(TMainForm& form)
{
    TSpirometryRecordContainer* record = form.Records().GetCurrentRecord();
    if (!record)
        return;
    bool added = false;
    {
        const TFrameHourglass hourglass(form);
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
