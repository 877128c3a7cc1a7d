/*
 * Moves the selected span of hours between the record and the clipboard. Each command first checks
 * its Can method, then commits the open cell before the record is read or changed. Cut and Delete
 * share Remove, which asks in a dialog what to take; Paste asks in a dialog of its own, and Copy
 * takes readings and events without asking.
 */
#include "windows/entry/DataSheetClipboard.h"

#include "entry/TimeRangeClipboard.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/UpdateBracket.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/CachedForm.h"
#include "foundation/ui/ModalResult.h"
#include "foundation/ui/UserMessageShowInPopup.h"
#include "record/SpirometryRecord.h"
#include "windows/entry/DataSheet.h"
#include "windows/entry/DataSheetSelection.h"
#include "windows/entry/TimeRangeDialogs.h"

namespace {

// A paste goes in at the start of the focused cell's hour span.
constexpr TDateTime HalfHour = 1.0 / 48;

} // namespace

TDataSheetClipboard::TDataSheetClipboard(TfMDE& sheet, TDataSheetSelection& selection)
    : FSheet(sheet)
    , FSelection(selection)
{ }

bool TDataSheetClipboard::CanCut() const
{
    return FSheet.FHasSelection && FSheet.Editing() == tsYes;
}

bool TDataSheetClipboard::CanCopy() const
{
    return FSheet.FHasSelection;
}

bool TDataSheetClipboard::CanPaste() const
{
    return FSheet.Editing() == tsYes && ClipboardHoldsSnippet() && FSheet.FocusedCellDateTime() > 0;
}

bool TDataSheetClipboard::CanDelete() const
{
    return CanCut();
}

TDataSheetClipboard::TRemoval TDataSheetClipboard::Remove(bool toClipboard)
{
    FSheet.CommitCell();
    // Taken as copies, so the span stays the same while the dialog runs and the record changes.
    const TDateTime start = FSheet.FSelStartDT;
    const TDateTime end = FSheet.FSelEndDT;
    bool move = false, events = false, readings = false;
    {
        // The inner block gives the form back before the record is touched.
        TFormLease<TfCutRemoveSpace> form;
        if (form->ShowModal() != mrOk)
            return TRemoval::Cancelled;
        move = form->Move();
        events = form->Events();
        readings = form->Readings();
    }
    TSpirometryRecord& record = FSheet.RecordE();
    {
        // The bracket also closes on the early return below, at which point nothing has been
        // removed.
        const TUpdateBracket<TSpirometryRecord> batch(record);
        if (toClipboard) {
            try {
                // The end goes before the start here, the reverse of RemoveTimeRange. Copying
                // comes before removal, so a refused clipboard costs no data.
                CopyRecordSnippetToClipboard(record, events, readings, end, start);
            } catch (const Exception&) {
                ShowMessageBox(ClipboardLockedText(), MB_OK);
                return TRemoval::Failed;
            }
        }
        RemoveTimeRange(record, start, end, events, readings, move);
    }
    FSelection.Clear();
    return TRemoval::Done;
}

bool TDataSheetClipboard::Cut()
{
    if (!CanCut())
        return false;
    return Remove(true) == TRemoval::Done;
}

bool TDataSheetClipboard::Delete()
{
    if (!CanDelete())
        return false;
    // Cancel has to count as handled, or the key would go on to the focused cell and act on its
    // text.
    return Remove(false) != TRemoval::Failed;
}

bool TDataSheetClipboard::Copy()
{
    if (!CanCopy())
        return false;
    FSheet.CommitCell();
    try {
        CopyRecordSnippetToClipboard(FSheet.RecordL(), true, true, FSheet.FSelEndDT, FSheet.FSelStartDT);
    } catch (const Exception&) {
        ShowMessageBox(ClipboardLockedText(), MB_OK);
        return false;
    }
    return true;
}

bool TDataSheetClipboard::Paste()
{
    if (!CanPaste())
        return false;
    FSheet.CommitCell();
    // A cell time of 14:00 gives an insertion point of 13:30.
    const TDateTime at = FSheet.FocusedCellDateTime() - HalfHour;
    bool move = false, events = false, readings = false;
    {
        TFormLease<TfInsertPasteSpace> form;
        if (form->ShowModal() != mrOk)
            return false;
        move = form->Move();
        events = form->Events();
        readings = form->Readings();
    }
    TProcessMessageInPopup messages;
    try {
        return PasteRecordSnippetFromClipboard(FSheet.RecordE(), move, events, &messages, readings, at);
    } catch (const Exception&) {
        ShowMessageBox(ClipboardLockedText(), MB_OK);
        return false;
    }
}
