/*
 * Gathers the state that the commands depend on into one struct, from the open records, the frame,
 * the log-on and the options. The record and child pointers are borrowed, so the result is meant
 * to be used at once and not kept.
 */
#include "app/CommandConditions.h"

#include "app/MainWindow.h"
#include "record/SpirometryRecord.h"
#include "record/TarvoOptions.h"
#include "server/LoginState.h"
#include "session/CurrentRecordController.h"
#include "session/ProgramOptions.h"
#include "windows/base/VaskMDIChild.h"
#include "windows/base/VaskMDIFrame.h"

TCommandConditions CommandConditionsOf(const IMainWindow& form)
{
    TCommandConditions is;
    if (TSpirometryRecordContainer* record = form.Records().GetCurrentRecord())
        is.record = &record->Locked();
    is.activeChild = form.Frame().ActiveChild();
    is.current = is.record != nullptr;
    // The test of current comes first because record is null when nothing is open.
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
