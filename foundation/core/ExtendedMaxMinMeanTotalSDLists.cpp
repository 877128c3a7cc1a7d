/*
 * Gives typed access to lists whose entries are accumulator containers. Both views fetch the same
 * container and differ only in the accessor they hand out, read-only or editable.
 */
#include "foundation/core/ExtendedMaxMinMeanTotalSDLists.h"

namespace {

TExtendedMaxMinMeanTotalSDContainer* ContainerAt(const TVaskSimpleListReadOnly& list, int Index)
{
    // The cast is unchecked: each entry must really be such a container, which CheckClasses can
    // test.
    return static_cast<TExtendedMaxMinMeanTotalSDContainer*>(list.getObject(Index));
}

void CheckAccumulatorClasses(const TVaskSimpleListReadOnly& list)
{
    list.CheckClasses(TClassReference::Of<TVaskSimpleListBase>(),
        TClassReference::Of<TExtendedMaxMinMeanTotalSDContainer>());
}

} // namespace

TExtendedMaxMinMeanTotalSDReadOnly* TExtendedMaxMinMeanTotalSDListReadOnly::getByIndex(int Index) const
{
    return ContainerAt(*this, Index)->Locked();
}

void TExtendedMaxMinMeanTotalSDListReadOnly::CheckClasses() const
{
    CheckAccumulatorClasses(*this);
}

TExtendedMaxMinMeanTotalSD* TExtendedMaxMinMeanTotalSDList::getByIndex(int Index) const
{
    return ContainerAt(*this, Index)->Editable();
}

void TExtendedMaxMinMeanTotalSDList::Add(TExtendedMaxMinMeanTotalSDContainer* container)
{
    AddObject(container);
}

void TExtendedMaxMinMeanTotalSDList::Insert(int i, TExtendedMaxMinMeanTotalSDContainer* container)
{
    InsertObject(i, container);
}

void TExtendedMaxMinMeanTotalSDList::Copy(const TVaskSimpleListReadOnly& source)
{
    // Two views may share one base list; without this test Clear would empty the source before it
    // is read.
    if (source.getBaseList() == getBaseList())
        return;
    Clear();
    // Follows Clear, so the old entries are cleared under the ownership setting they were held
    // with.
    SetFreeObjects(true);
    for (int i = 0; i < source.Count(); ++i) {
        auto* copy = new TExtendedMaxMinMeanTotalSDContainer();
        AddObject(copy);
        copy->Editable()->Copy(*ContainerAt(source, i)->Locked());
    }
}

void TExtendedMaxMinMeanTotalSDList::CheckClasses() const
{
    CheckAccumulatorClasses(*this);
}
