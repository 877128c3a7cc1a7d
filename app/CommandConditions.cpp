#include "app/CommandConditions.h"

#include "app/MainForm.h"
#include "record/SpirometryRecord.h"
#include "record/TarvoOptions.h"
#include "server/LoginState.h"
#include "session/ProgramOptions.h"
#include "windows/base/VaskMDIChild.h"

TCommandConditions CommandConditionsOf(const TMainForm& form)
{
    TCommandConditions is;
    if (TSpirometryRecordContainer* record = form.Records().GetCurrentRecord())
        is.record = &record->Locked();
    is.activeChild = form.ActiveChild();
    is.current = is.record != nullptr;
    is.editable = is.current && !is.record->IsReadOnly();
    is.several = form.Records().getNumRecords() > 1;
    is.anyEditable = form.Records().AnyEditableRecords();
    is.loggedOn = LoggedOn();
    is.advanced = TarvoOptions().checkUIMode(uimAdvanced);
    is.research = TarvoOptions().checkUIMode(uimResearch);
    is.eprInUse = ProgramOptions().UsingEPR();
    is.printable = is.activeChild && is.activeChild->CanPrint();
    is.child = is.activeChild != nullptr;
    return is;
}
