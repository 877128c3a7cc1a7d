/*
 * Searches and sorts record lists, whether they own their records or only refer to them. Each
 * search hands a test to IndexOfMatch, which walks forward from FirstIndex and stops at the first
 * hit. Both DoSort overrides read FSortMode and build a comparer that reduces two records to sort
 * keys and passes them to CompareRecordsForSort.
 */
#include "record/SpirometryRecordList.h"

#include "foundation/core/FileNames.h"

namespace {

TRecordSortKey SortKey(const TSpirometryRecordReadOnly& record)
{
    const TDemographicReadOnly& header = record.Demographic();
    // The values are matched by position, so their order must follow TRecordSortKey.
    return {header.FirstName(), header.ID(), header.FamilyName(), record.Timeline().StartDateTime()};
}

bool IsSortMode(int mode)
{
    // Relies on the sort modes being consecutive values between these two ends.
    return mode >= rsmNamePidDateAsc && mode <= rsmDateDesc;
}

TVaskListCompare RecordComparer(int mode)
{
    // The mode is captured by value, so the comparer stays usable after this function returns.
    return [mode](const TVaskContainerListObject& a, const TVaskContainerListObject& b) {
        return CompareSpirometryRecords(static_cast<TRecordSortMode>(mode),
            static_cast<const TSpirometryRecordReadOnly&>(*a.ReadOnly()),
            static_cast<const TSpirometryRecordReadOnly&>(*b.ReadOnly()));
    };
}

} // namespace

int CompareSpirometryRecords(
    TRecordSortMode mode, const TSpirometryRecordReadOnly& a, const TSpirometryRecordReadOnly& b)
{
    return CompareRecordsForSort(mode, SortKey(a), SortKey(b));
}

int TSpirometryRecordListReadOnly::IndexOfFilename(const QString& filestub, int FirstIndex) const
{
    return IndexOfMatch(FirstIndex, [&filestub](const TSpirometryRecordReadOnly& record) {
        return ExtractBareFileName(record.Filename()) == filestub;
    });
}

int TSpirometryRecordListReadOnly::IndexOfID(const QString& a, int FirstIndex) const
{
    return IndexOfMatch(
        FirstIndex, [&a](const TSpirometryRecordReadOnly& record) { return record.Demographic().ID() == a; });
}

int TSpirometryRecordListReadOnly::IndexOfInternetPatientID(int32_t internetpatientID, int FirstIndex) const
{
    return IndexOfMatch(FirstIndex, [internetpatientID](const TSpirometryRecordReadOnly& record) {
        return record.Demographic().InternetPatientID() == internetpatientID;
    });
}

void TSpirometryRecordList::DoSort()
{
    // A mode outside the range leaves the list in its present order.
    if (IsSortMode(FSortMode))
        SortWithCompare(RecordComparer(FSortMode));
}

void TSpirometryRecordReadOnlyObjectList::DoSort()
{
    if (IsSortMode(FSortMode))
        SortWithCompare(RecordComparer(FSortMode));
}
