/*
 * Adapts two dialogs to the functions that the EPR writing questions call, and hands them, with
 * the record save, to scoped members that live as long as the object.
 */
#include "windows/epr/EprWriteQuestionsInWindows.h"

#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/CachedForm.h"
#include "foundation/ui/YesNoCancelAll.h"
#include "record/SpirometryRecord.h"
#include "windows/base/LocalRecordSave.h"

namespace {

bool AskInMessageBox(const QString& text)
{
    // Just IDYES counts as agreement; No gives false.
    return ShowMessageBox(text, MB_YESNO) == IDYES;
}

TDialogReturnType AskInYesNoCancelAll(
    const QString& text, TDialogReturnType initial, const QString& identifier)
{
    TFormLease<TfYesNoCancelAll> form;
    return form->ShowModal(text, initial, true, true, QString(), identifier);
}

} // namespace

TEprWriteQuestionsInWindows::TEprWriteQuestionsInWindows()
    : FAddFeedback(AskInMessageBox)
    , FSaveFeedback(AskInYesNoCancelAll)
    , FRecordFileSave(SaveRecordWithOverwriteCheck)
{ }
