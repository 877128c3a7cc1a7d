// The item edit transaction of TVaskList.

#include "foundation/core/Finally.h"
#include "foundation/core/VaskList.h"

// The first StartEdit on an item opens the transaction by storing a copy of the item and its
// position. Calls made while it is open only raise the count and check that they mean the same
// position.
void TVaskList::StartEdit(TVaskAccessListObject& obj)
{
    TVaskListBase& edit = *FEditableBase;
    const bool outermost = edit.FEditingUpdateCount == 0;
    // The parent's edit opens before the count goes up, so if it raises, this list has nothing to
    // undo.
    if (outermost && FParentAccessListObject)
        FParentAccessListObject->StartEdit();
    ++edit.FEditingUpdateCount;
    // With duplicates allowed EndEdit has nothing to compare, so no copy is made; EndEdit raises
    // if it finds one in this mode.
    if (AllowDuplicates())
        return;
    try {
        const int p = IndexOfObject(obj, 0);
        if (p < 0)
            throw EVaskListException(
                ClassName() + QStringLiteral(".StartEdit: This object is not in the list"));
        if (outermost) {
            edit.FEditingObject = FEditableBase->CreateCopy(*getReadOnlyObject(p));
            edit.FEditingIndex = p;
        } else if (p != edit.FEditingIndex) {
            throw EVaskListStartEditException(ClassName()
                + QStringLiteral(
                    ".StartEdit: Attempt to edit an object in the list while there are still open "
                    "updates on another"));
        }
    } catch (...) {
        // Undo this call's part, so the list and its owning item stay editable.
        --edit.FEditingUpdateCount;
        // Only the outermost call opened the parent's edit, so a failed nested call must leave it
        // open.
        if (outermost && FParentAccessListObject)
            FParentAccessListObject->AbortEdit();
        throw;
    }
}

void TVaskList::EndEdit(TVaskAccessListObject& obj)
{
    TVaskListBase& edit = *FEditableBase;
    if (edit.FEditingUpdateCount <= 0)
        throw EVaskListException(ClassName()
            + QStringLiteral(".EndEdit: FEditingObject not created. Probably missing call to StartEdit."));
    if (edit.FEditingUpdateCount > 1) {
        --edit.FEditingUpdateCount;
        return;
    }
    // The outermost edit ends. The count stays at 1 until the item is checked
    // and, on a clash, restored, so edits that the restore itself makes (an
    // item's inner lists being copied back) nest silently.
    bool clash = false;
    if (AllowDuplicates()) {
        if (edit.FEditingObject) {
            // Closing before the raise resets the count, or every later edit would count as
            // nested.
            CloseEdit(false);
            throw EVaskListException(
                ClassName() + QStringLiteral(".EndEdit: FEditingObject created but duplicates allowed."));
        }
    } else {
        if (!edit.FEditingObject) {
            CloseEdit(false);
            throw EVaskListException(ClassName()
                + QStringLiteral(
                    ".EndEdit: FEditingObject not created. Probably missing call to StartEdit."));
        }
        // The list may have shrunk during the edit: position 3 is no longer valid once Count is 3.
        if (edit.FEditingIndex < 0 || edit.FEditingIndex >= Count()) {
            CloseEdit(false);
            throw EVaskListException(ClassName() + QStringLiteral(".EndEdit: FEditingIndex invalid."));
        }
        // The item's own position is skipped, since it would always match itself. Editing position
        // 2 to equal the item at 0 stops the scan at q = 0.
        for (int q = 0; q < Count() && !clash; ++q)
            clash = q != edit.FEditingIndex && FReadOnlyBase->EqualTo(obj, *(*FList)[q]->ReadOnly());
        if (clash) {
            try {
                obj.AssignData(*edit.FEditingObject->ReadOnly());
            } catch (...) {
                CloseEdit(false);
                throw;
            }
        }
    }
    // A restored clash also ends the parent's edit normally, and this list is closed before it
    // raises or notifies.
    CloseEdit(true);
    if (clash) {
        if (DuplicateExceptions())
            throw EVaskListDuplicateException(
                ClassName() + QStringLiteral(".EndEdit: Duplicates not allowed in this list."));
        return;
    }
    Notify(lntEdit);
}

// Without an open edit this does nothing. A nested abort only lowers the count, for example from 2
// to 1; the values go back when the outermost one aborts.
void TVaskList::AbortEdit(TVaskAccessListObject& obj)
{
    TVaskListBase& edit = *FEditableBase;
    if (edit.FEditingUpdateCount <= 0)
        return;
    if (edit.FEditingUpdateCount > 1) {
        --edit.FEditingUpdateCount;
        return;
    }
    // Runs on leaving the scope, so the edit closes after the restore, even if AssignData raises.
    TFinally close([this] { CloseEdit(false); });
    if (edit.FEditingObject)
        obj.AssignData(*edit.FEditingObject->ReadOnly());
}

void TVaskList::CloseEdit(bool endParent)
{
    TVaskListBase& edit = *FEditableBase;
    edit.FEditingObject.reset();
    edit.FEditingIndex = -1;
    // The state is reset before the parent is called, so an exception from there finds this list
    // already closed.
    edit.FEditingUpdateCount = 0;
    if (!FParentAccessListObject)
        return;
    if (endParent)
        FParentAccessListObject->EndEdit();
    else
        FParentAccessListObject->AbortEdit();
}
