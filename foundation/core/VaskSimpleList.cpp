/*
 * Keeps object pointers in a vector and deletes them on removal only while the ownership flag is
 * set. Both views reach the vector and the flag through one shared base, so switching ownership
 * affects whatever is removed afterwards.
 */
#include "foundation/core/VaskSimpleList.h"

#include "foundation/core/ListIndexError.h"

TVaskSimpleContainerListObject::~TVaskSimpleContainerListObject()
{
    // The accessors are built on a pointer to the data, so the data must outlive them.
    FReadOnly.reset();
    FEditable.reset();
    FBase.reset();
}

TObject* TVaskSimpleListReadOnly::getObject(int i) const
{
    CheckListIndex(i, Count());
    return (*FBase->FList)[static_cast<size_t>(i)];
}

void TVaskSimpleListReadOnly::CheckClasses() const
{
    CheckClasses(TClassReference::Of<TVaskSimpleListBase>(),
        TClassReference::Of<TVaskSimpleContainerListObjectReadOnly>());
}

void TVaskSimpleListReadOnly::CheckClasses(
    const TClassReference& cbase, const TClassReference& cobjects) const
{
    CheckClassOf(QStringLiteral("FBase"), FBase, cbase);
    const TVaskSimpleStorage& list = *FBase->FList;
    for (size_t p = 0; p < list.size(); ++p) {
        // Empty slots are passed over, not reported.
        if (list[p])
            CheckClassOf(QStringLiteral("The object at position %1").arg(p), list[p], cobjects);
    }
}

TVaskSimpleList::~TVaskSimpleList()
{
    // A list that does not own its objects leaves the storage as it is.
    if (FreeObjects())
        Clear();
}

void TVaskSimpleList::AddObject(TObject* o)
{
    FBase->FList->push_back(o);
}

void TVaskSimpleList::InsertObject(int i, TObject* o)
{
    CheckListIndex(i, Count() + 1);
    FBase->FList->insert(FBase->FList->begin() + i, o);
}

void TVaskSimpleList::Delete(int i)
{
    CheckListIndex(i, Count());
    TObject* o = (*FBase->FList)[static_cast<size_t>(i)];
    // The entry leaves the list before its object is deleted: for A, B, C and index 1, the list
    // already reads A, C when B's destructor runs.
    FBase->FList->erase(FBase->FList->begin() + i);
    if (FreeObjects())
        delete o;
}

void TVaskSimpleList::Clear()
{
    TVaskSimpleStorage& list = *FBase->FList;
    if (FreeObjects()) {
        for (TObject*& slot : list) {
            TObject* o = slot;
            // Emptied first, so code reached from the destructor finds null here and not a dying
            // object. Count stays unchanged until the final clear.
            slot = nullptr;
            delete o;
        }
    }
    list.clear();
}

TVaskSimpleListContainer::TVaskSimpleListContainer()
    : FList(std::make_unique<TVaskSimpleStorage>())
{ }

TVaskSimpleListContainer::~TVaskSimpleListContainer()
{
    FReadOnly.reset();
    // The editable list's destructor still reads the flag and the storage through the base, so
    // both must exist at this point.
    FEditable.reset();
    FBase.reset();
    FList.reset();
}

void TVaskSimpleListContainer::CheckClasses() const
{
    CheckClasses(TClassReference::Of<TVaskSimpleListReadOnly>(), TClassReference::Of<TVaskSimpleList>());
}

void TVaskSimpleListContainer::CheckClasses(
    const TClassReference& creadonly, const TClassReference& ceditable) const
{
    CheckClassOf(QStringLiteral("FReadonly"), FReadOnly.get(), creadonly);
    CheckClassOf(QStringLiteral("FEditable"), FEditable.get(), ceditable);
    // A virtual call, so a derived list checks against its own classes.
    FEditable->CheckClasses();
}
