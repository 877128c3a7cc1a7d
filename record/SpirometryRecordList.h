#pragma once

#include "foundation/core/VaskListFamily.h"
#include "foundation/core/VaskReadOnlyObjectList.h"
#include "record/RecordSortMode.h"
#include "record/SpirometryRecord.h"

#include <QString>

#include <cstdint>

// Lists of patient records: an owning list of record containers (the open
// records, a batch read from the server or from files, a patient's records to
// combine) and a list of references to records owned elsewhere (a sorted or
// filtered view). Both search by file stub, patient ID or server patient id,
// and sort in the four orders of TRecordSortMode.

// Records are duplicates when EqualTo each other.
class TSpirometryRecordListBaseReadOnly : public TVaskFamilyListBaseReadOnly<TSpirometryRecordContainer>
{
public:
    bool Equal(const TSpirometryRecordReadOnly& a, const TSpirometryRecordReadOnly& b) const override
    {
        return a.EqualTo(b);
    }
};

// Copies through the record container's copying constructor: a copy of a
// read-only record is read-only too.
class TSpirometryRecordListBase : public TVaskFamilyListBase<TSpirometryRecordContainer>
{ };

// Read-only view shared by the owning list and the reference list.
class TSpirometryRecordListReadOnly
    : public TVaskReferenceReading<TVaskSupportsReadOnlyObjectListReadOnly, TSpirometryRecordListBaseReadOnly>
{
public:
    using ListBaseType = TSpirometryRecordListBase;

    const TSpirometryRecordReadOnly& getSpirometryRecordReadOnly(int i) const { return ReadOnlyItem(i); }

    // The first position from FirstIndex whose record's file name, without
    // folder and extension, is filestub exactly (case counts); -1 when none.
    int IndexOfFilename(const QString& filestub, int FirstIndex = 0) const;
    // The same by the header's patient ID, exactly.
    int IndexOfID(const QString& a, int FirstIndex = 0) const;
    // The same by the header's server patient id (-1 is a record that has none).
    int IndexOfInternetPatientID(int32_t internetpatientID, int FirstIndex = 0) const;

protected:
    template <class Match> int IndexOfMatch(int firstIndex, Match match) const
    {
        for (int i = firstIndex < 0 ? 0 : firstIndex; i < Count(); ++i) {
            if (match(getSpirometryRecordReadOnly(i)))
                return i;
        }
        return -1;
    }
};

// Orders two records by a sort mode.
int CompareSpirometryRecords(
    TRecordSortMode mode, const TSpirometryRecordReadOnly& a, const TSpirometryRecordReadOnly& b);

// The owning list (unless made otherwise); duplicates allowed, not sorted.
class TSpirometryRecordList : public TVaskFamilyList<TSpirometryRecordListReadOnly>
{
public:
    TSpirometryRecordContainer* getSpirometryRecordContainer(int i) const { return Container(i); }
    // The old container is freed by an owning list.
    void setSpirometryRecordContainer(int i, TSpirometryRecordContainer* o) { Set(i, o); }
    // Raises "This record is read only." for a read-only record.
    TSpirometryRecord& getSpirometryRecord(int i) const { return Container(i)->Editable(); }

    using TVaskList::Sort;
    // Sorts once in mode.
    void Sort(TRecordSortMode mode) { TVaskList::Sort(static_cast<int>(mode)); }

protected:
    void DoSort() override;
};

class TSpirometryRecordListContainer : public TVaskFamilyListContainer<TSpirometryRecordList>
{
public:
    // freeObjects false: a list that shares records owned elsewhere.
    explicit TSpirometryRecordListContainer(bool freeObjects = true)
    {
        if (!freeObjects)
            Editable().SetFreeObjects(false);
    }
};

// References to records owned elsewhere; never frees them, never notifies.
class TSpirometryRecordReadOnlyObjectListReadOnly : public TSpirometryRecordListReadOnly
{ };

class TSpirometryRecordReadOnlyObjectList
    : public TVaskReferenceList<TSpirometryRecordReadOnlyObjectListReadOnly>
{
public:
    TSpirometryRecordContainer* getByIndex(int i) const { return Container(i); }
    void setByIndex(int i, TSpirometryRecordContainer* v) { Set(i, v); }

    // Sorts once in mode.
    void Sort(TRecordSortMode mode)
    {
        FSortMode = static_cast<int>(mode);
        ApplySort();
    }

protected:
    void DoSort() override;
};

class TSpirometryRecordReadOnlyObjectListContainer
    : public TVaskReferenceListContainer<TSpirometryRecordReadOnlyObjectList>
{
public:
    TSpirometryRecordContainer* getByIndex(int i) const { return Editable().getByIndex(i); }
};
