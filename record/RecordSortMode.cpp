/*
 * Compares two records by their sort keys for a chosen order. The name comparison and the date
 * comparison are separate steps, combined according to the mode, and the date decides only when
 * the names and ID are equal.
 */
#include "record/RecordSortMode.h"

#include "foundation/core/PlatformText.h"

namespace {
// Narrowing a 64-bit difference to int could lose it: 4294967296 ms, about 50 days, would become
// 0. Reducing it to its sign avoids that and lets the result be negated.
int Sign(int64_t v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

int CompareStart(const TRecordSortKey& a, const TRecordSortKey& b)
{
    return Sign(DateTimeToMSecs(a.StartDateTime) - DateTimeToMSecs(b.StartDateTime));
}

int CompareNames(const TRecordSortKey& a, const TRecordSortKey& b)
{
    if (const int c = CompareText(a.FirstName, b.FirstName))
        return Sign(c);
    if (const int c = CompareText(a.PatientID, b.PatientID))
        return Sign(c);
    return Sign(CompareText(a.FamilyName, b.FamilyName));
}
} // namespace

int CompareRecordsForSort(TRecordSortMode mode, const TRecordSortKey& a, const TRecordSortKey& b)
{
    switch (mode) {
    case rsmNamePidDateAsc:
        if (const int c = CompareNames(a, b))
            return c;
        return CompareStart(a, b);
    case rsmNamePidDateDesc:
        if (const int c = CompareNames(a, b))
            return c;
        // Only the date is reversed; swapping a and b would turn the names round too.
        return -CompareStart(a, b);
    case rsmDateAsc:
        return CompareStart(a, b);
    case rsmDateDesc:
        return -CompareStart(a, b);
    }
    return 0;
}
