/*
 * Prepares the sorted lists of the request data and compares the request's names with the
 * hospital's.
 */
#include "epr/NewRecordData.h"

#include "foundation/core/PlatformText.h"

namespace {

void SortedIgnoringDuplicates(PlatformStringList& list)
{
    list.SetSorted(true);
    list.SetDuplicates(dupIgnore);
}

bool SameName(const QString& a, const QString& b)
{
    return Trim(a).compare(Trim(b), Qt::CaseInsensitive) == 0;
}

} // namespace

TNewRecordData::TNewRecordData()
{
    // getRecordData relies on this setting: adding a job name twice leaves one entry.
    SortedIgnoringDuplicates(Jobs);
    SortedIgnoringDuplicates(Sets);
    SortedIgnoringDuplicates(Treatments);
}

bool TNewRecordData::matchingNames() const
{
    return SameName(FirstName1, FirstName2) && SameName(Surname1, Surname2);
}
