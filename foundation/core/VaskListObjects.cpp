/*
 * Passes item edits on to the list that owns the item, and ties the lifetime of an edit to a
 * scope. A guard starts the edit when built; Commit ends it, and destruction without Commit aborts
 * it.
 */
#include "foundation/core/VaskListObjects.h"

#include "foundation/core/VaskList.h"

void TVaskAccessListObject::StartEdit()
{
    if (FParentList)
        FParentList->StartEdit(*this);
}

void TVaskAccessListObject::EndEdit()
{
    if (FParentList)
        FParentList->EndEdit(*this);
}

void TVaskAccessListObject::AbortEdit()
{
    if (FParentList)
        FParentList->AbortEdit(*this);
}

TVaskContainerListObject::TVaskContainerListObject(std::unique_ptr<TVaskBaseListObject> base,
    std::unique_ptr<TVaskAccessListObject> readOnly, std::unique_ptr<TVaskAccessListObject> editable)
    : FBase(std::move(base))
    , FReadOnly(std::move(readOnly))
    , FEditable(std::move(editable))
{
    FReadOnly->FBase = FBase.get();
    FEditable->FBase = FBase.get();
}

TVaskContainerListObject::~TVaskContainerListObject()
{
    // The accessors go before the data object they read.
    FReadOnly.reset();
    FEditable.reset();
    FBase.reset();
}

TVaskEditGuard::TVaskEditGuard(TVaskAccessListObject& item)
    : FItem(item)
{
    // If this raises, the guard's destructor does not run, so no abort follows.
    FItem.StartEdit();
}

TVaskEditGuard::~TVaskEditGuard()
{
    if (!FOpen)
        return;
    try {
        FItem.AbortEdit();
    } catch (...) {
        // Leaving by an exception already; that one carries on.
    }
}

void TVaskEditGuard::Commit()
{
    // Cleared first, so an exception from EndEdit does not make the destructor abort an edit
    // already closed.
    FOpen = false;
    FItem.EndEdit();
}
