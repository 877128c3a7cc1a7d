/*
 * Runs the dialogs that edit an existing comment or opinion and replaces the entry when the user
 * presses OK. Both functions fill a leased form from the old entry, show it, add a new entry from
 * the form and mark the old one deleted. A comment takes its period from the form, while an
 * opinion takes its date-time from the old entry.
 */
#include "windows/base/CommentEditing.h"

#include "foundation/core/UpdateBracket.h"
#include "foundation/ui/CachedForm.h"
#include "foundation/ui/ModalResult.h"
#include "record/SpirometryRecord.h"
#include "session/ProgramOptions.h"
#include "windows/base/EnterOpinion.h"
#include "windows/base/EnterTarvoComment.h"

void EditTarvoComment(TSpirometryRecordContainer& record, TTarvoCommentContainer& comment)
{
    TFormLease<TfenterTarvoComment> form;
    const TTarvoCommentReadOnly& old = comment.ReadOnlyItem();
    form->SetUserName(ProgramOptions().UserName);
    form->SuggestedDates().Add(old.StartDate(), old.EndDate(), QStringLiteral("Existing Dates"));
    form->SetExcluded(old.ExcludeReadings());
    form->SetComments(old.Comment());
    form->SetSerialSpirometryRecord(&record);
    form->SetDatesEntered(true);
    if (form->ShowModal() != mrOk)
        return;
    // Editable access to the record is requested only after OK, so cancelling returns before this
    // function changes any entry.
    TSpirometryRecord& editable = record.Editable();
    {
        // The bracket spans both the addition and the deletion mark, so the list treats them as
        // one update; its scope ends before the user name is remembered.
        TUpdateBracket<TTarvoCommentList> bracket(editable.AllComments());
        editable.AddComment(
            form->StartDT(), form->EndDT(), form->UserName(), form->Comments(), form->Excluded());
        comment.EditableItem().SetDeleted(true);
    }
    ProgramOptions().UserName = form->UserName();
}

void EditOpinion(TSpirometryRecordContainer& record, TTarvoOpinionContainer& opinion)
{
    TFormLease<TfEnterOpinion> form;
    const TTarvoOpinionReadOnly& old = opinion.ReadOnlyItem();
    form->setTitles(QStringLiteral("Edit Opinion"), QStringLiteral("Opinion:"), old.UserName());
    form->SetComments(old.Opinion());
    form->SetVerdict(old.ExpertScore());
    form->SetSerialSpirometryRecord(&record);
    if (form->ShowModal() != mrOk)
        return;
    TSpirometryRecord& editable = record.Editable();
    {
        TUpdateBracket<TTarvoOpinionList> bracket(editable.AllOpinions());
        editable.AddOpinion(form->UserName(), form->Comments(), form->Verdict(), old.DT());
        opinion.EditableItem().SetDeleted(true);
    }
    ProgramOptions().UserName = form->UserName();
}
