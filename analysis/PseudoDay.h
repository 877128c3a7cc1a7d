#pragma once

#include "analysis/PseudoDayTypes.h"
#include "analysis/Waking.h"
#include "foundation/core/VaskListFamily.h"
#include "foundation/core/VaskReadOnlyObjectList.h"
#include "record/SpirometryItemReferences.h"
#include "record/SpirometryList.h"
#include "record/TarvoComment.h"

#include <memory>

// One analysed day (pseudo-day): a span of time holding its own copies of the
// timeline items that fall in it, the wake-ups found in it, references to
// every event marker of the record in it (excluded work exposures included)
// and to the comments that overlap it, its shift and the marks the
// interpretation steps leave.
//
// Copies of a day have their own items but share their wakings (a change
// made through one copy shows in all of them).

class TPseudoDayBase : public TVaskBaseListObject
{
public:
    TPseudoDayBase() = default;
    TPseudoDayBase(const TPseudoDayBase& other);
    // New copies of the items, the same references, shared wakings.
    TPseudoDayBase& operator=(const TPseudoDayBase& other);

    // The item list and the two reference lists are made when the day first
    // gets something to hold, so that a day without data (a calendar day
    // with no item) costs little more than its own fields; until then they
    // read as empty lists shared by every day.
    const TSpirometryListReadOnly& Items() const;
    const TSpirometryItemReadOnlyObjectListReadOnly& AllExposures() const;
    const TTarvoCommentReadOnlyObjectListReadOnly& Comments() const;
    TSpirometryList& EditableItems();
    TSpirometryItemReadOnlyObjectList& EditableAllExposures();
    TTarvoCommentReadOnlyObjectList& EditableComments();
    // Edits of the items count as edits of owner, the day's editable accessor,
    // from now on, also for an item list made later.
    void LinkItems(TVaskAccessListObject* owner);

    TWakingList FWakings;
    TarvoShiftType FShift = osBlank;
    TarvoShiftType FOriginalShift = osBlank;
    bool FExcluded = false;
    int FDaySequence = 0;
    int F252PeriodLength = 0;
    int F252DaysUsed = 0;
    TDateTime FStartDT = 0;
    TDateTime FEndDT = 0;

private:
    std::unique_ptr<TSpirometryListContainer> FList;
    std::unique_ptr<TSpirometryItemReadOnlyObjectListContainer> FAllExcludedExposuresList;
    std::unique_ptr<TTarvoCommentReadOnlyObjectListContainer> FComments;
    // Not copied: it belongs to the container of this very day.
    TVaskAccessListObject* FItemsOwner = nullptr;
};

class TPseudoDayReadOnly : public TVaskItemReadOnly<TPseudoDayBase>
{
public:
    const TSpirometryListReadOnly& Records() const { return Fields().Items(); }
    const TSpirometryItemReadOnlyObjectListReadOnly& AllExposures() const { return Fields().AllExposures(); }
    const TWakingList& Wakings() const { return Fields().FWakings; }
    TarvoShiftType Shift() const { return Fields().FShift; }
    TarvoShiftType OriginalShift() const { return Fields().FOriginalShift; }
    TDateTime StartDT() const { return Fields().FStartDT; }
    TDateTime EndDT() const { return Fields().FEndDT; }
    bool Excluded() const { return Fields().FExcluded; }
    const TTarvoCommentReadOnlyObjectListReadOnly& Comments() const { return Fields().Comments(); }
    int DaySequence() const { return Fields().FDaySequence; }
    int TFTPeriodLength() const { return Fields().F252PeriodLength; }
    int TFTDaysUsed() const { return Fields().F252DaysUsed; }

    // tsYes for a working shift, tsNo for rest, tsNotSure without data.
    T3S IsShiftWorking() const;
    // "No Data", "Rest", "Day", "Afternoon", "Night", "Work".
    QString ShiftDescription() const;
    // "Patient recorded no data", "Patient rested", ...
    QString ShiftDescriptionLong() const;
    // The hint text of the day (see DescribeDayHint).
    QString Describe(TPseudoDayTypes dayTypes, KDFReadingType readingType) const;

    bool AnyMissingWRs() const;
    bool AnyCreatedWRs() const;
    bool isWakingReadingIndex(int index) const;
};

class TPseudoDay : public TVaskItem<TPseudoDayReadOnly>
{
public:
    // Changes of the items count as edits of the day.
    TSpirometryList& Records() { return EditableFields().EditableItems(); }
    TSpirometryItemReadOnlyObjectList& AllExposures() { return EditableFields().EditableAllExposures(); }
    TTarvoCommentReadOnlyObjectList& Comments() { return EditableFields().EditableComments(); }
    TWakingList& Wakings() { return EditableFields().FWakings; }

    void SetShift(TarvoShiftType v) { SetField(&TPseudoDayBase::FShift, v); }
    void SetOriginalShift(TarvoShiftType v) { SetField(&TPseudoDayBase::FOriginalShift, v); }
    void SetStartDT(TDateTime v) { SetField(&TPseudoDayBase::FStartDT, v); }
    void SetEndDT(TDateTime v) { SetField(&TPseudoDayBase::FEndDT, v); }
    void SetExcluded(bool v) { SetField(&TPseudoDayBase::FExcluded, v); }
    void SetDaySequence(int v) { SetField(&TPseudoDayBase::FDaySequence, v); }
    void SetTFTPeriodLength(int v) { SetField(&TPseudoDayBase::F252PeriodLength, v); }
    void SetTFTDaysUsed(int v) { SetField(&TPseudoDayBase::F252DaysUsed, v); }

    void LinkChildLists() override;

    // Every waking's value becomes that of the interpreted reading at its
    // WRIndex (0 when there is none); one edit.
    void UpdateWakingReadingFromIndex();

    // The shift from the day's own items.
    void SetShiftFromRecords();
    // The shift from every event marker of the day, excluded exposures included.
    void SetOriginalShiftFromAllExposures();
    // Adds a waking for every wake-up of the items, with the first reading
    // after it as its waking reading when that comes less than 1 h 30 min
    // later (strictly); one edit.
    void FindWakings();
    // Start and end are the dates of the first and the last item (0 when empty).
    void SetStartEndFromRecords();
};

class TPseudoDayContainer : public TVaskItemContainer<TPseudoDay>
{
public:
    using TVaskItemContainer::TVaskItemContainer;

    const TPseudoDayReadOnly& Locked() const { return ReadOnlyItem(); }
    TPseudoDay& Editable() const { return EditableItem(); }
};

// The shift of a list of items: osBlank without event markers, otherwise
// from the first start of work, the last end of work and the last
// discontinuity (ShiftFromTimes).
TarvoShiftType ShiftFromItems(const TVaskListReadOnly& items);

// ---------------------------------------------------------------- lists

// The data shared by the views of one list of analysed days.
class TPseudoDayListBaseReadOnly : public TVaskFamilyListBaseReadOnly<TPseudoDayContainer>
{
public:
    // Items, all-exposure references, shifts, exclusion, day sequence, span
    // and "252" data equal (wakings and comments are not compared).
    bool Equal(const TPseudoDayReadOnly& a, const TPseudoDayReadOnly& b) const override;

    TPseudoDayTypes FDayTypes;
    KDFReadingType FReadingType = ortPEF;
    float FLowerReadingLimit = 0;
    float FUpperReadingLimit = 0;
    float FPredicted = 0;
    bool FCurrentDayConformity = false;
    // The date-time of the last recorded marker when the wake-to-wake day
    // cutting added closing markers after it; 0 when it added none.
    TDateTime FClosingMarkersAfter = 0;
    std::unique_ptr<TSpirometryItemReadOnlyObjectListContainer> FLinearList =
        std::make_unique<TSpirometryItemReadOnlyObjectListContainer>();
    std::unique_ptr<TSpirometryItemReadOnlyObjectListContainer> FAllExposuresLinearList =
        std::make_unique<TSpirometryItemReadOnlyObjectListContainer>();
};

class TPseudoDayListBase : public TVaskFamilyListBase<TPseudoDayContainer>
{ };

// The read-only view of an owning list of days and of a list of day references.
class TPseudoDayListReadOnly
    : public TVaskReferenceReading<TVaskSupportsReadOnlyObjectListReadOnly, TPseudoDayListBaseReadOnly>
{
public:
    using ListBaseType = TPseudoDayListBase;

    // Outside the list raises EListError.
    const TPseudoDayReadOnly& getPseudoDayReadOnly(int i) const { return ReadOnlyItem(i); }

    float Predicted() const { return Data().FPredicted; }
    TPseudoDayTypes DayTypes() const { return Data().FDayTypes; }
    KDFReadingType ReadingType() const { return Data().FReadingType; }
    bool CurrentDayConformity() const { return Data().FCurrentDayConformity; }
    float LowerReadingLimit() const { return Data().FLowerReadingLimit; }
    float UpperReadingLimit() const { return Data().FUpperReadingLimit; }
    // The last recorded marker's date-time when the days hold markers that the
    // wake-to-wake day cutting made up after it to close the last day (a
    // wake-up and a go to bed, which record no sleep or work of the patient's);
    // 0 when they hold none.
    TDateTime ClosingMarkersAfter() const { return Data().FClosingMarkersAfter; }
    // Every item of every day, in order (after SyncLinearList).
    const TSpirometryItemReadOnlyObjectListReadOnly& Linearlist() const
    {
        return Data().FLinearList->Locked();
    }
    const TSpirometryItemReadOnlyObjectListReadOnly& AllExposuresLinearlist() const
    {
        return Data().FAllExposuresLinearList->Locked();
    }

    // The first day's start and the last day's end, and their dates; an
    // empty list raises EListError.
    TDateTime StartDateTime() const;
    TDateTime EndDateTime() const;
    TDateTime StartDate() const;
    TDateTime EndDate() const;

    // Rebuilds the flat lists from the days' items and all-exposure references.
    void SyncLinearList() const;

    QString DescribeDay(const TPseudoDayReadOnly& day) const;
    // The hint of one reading; empty unless both indexes are valid, in which
    // case MustShow is set for a waking reading or a reading with a comment.
    QString DescribeReading(int dayIndex, int readingIndex, bool includeDateTime, bool& mustShow) const;

    // Moves (startDay, startIndex) to the next item whose type is in
    // eventTypes, in the same day after startIndex or in a later day; both
    // become -1 when there is none. False then.
    bool NextEvent(TarvoEventTypes eventTypes, int& startDay, int& startIndex) const;

    TarvoShiftTypes getShiftTypes() const;
    TarvoShiftTypes getWorkingShiftTypes() const;
    int getNumWorkingShiftTypes() const;

protected:
    const TPseudoDayListBaseReadOnly& Data() const
    {
        return static_cast<const TPseudoDayListBaseReadOnly&>(*FReadOnlyBase);
    }
};

// The list data every list of days carries, written through the list's base.
template <class TList> class TPseudoDayListDataWriting : public TList
{
public:
    void SetPredicted(float v) { Data().FPredicted = v; }
    void SetDayTypes(TPseudoDayTypes v) { Data().FDayTypes = v; }
    void SetReadingType(KDFReadingType v) { Data().FReadingType = v; }
    void SetCurrentDayConformity(bool v) { Data().FCurrentDayConformity = v; }
    void SetLowerReadingLimit(float v) { Data().FLowerReadingLimit = v; }
    void SetUpperReadingLimit(float v) { Data().FUpperReadingLimit = v; }
    void SetClosingMarkersAfter(TDateTime v) { Data().FClosingMarkersAfter = v; }

    // Reading type, limits, day types, predicted value, conformity and the
    // closing markers' bound of other; the flat lists are not copied.
    void CopyNonListData(const TPseudoDayListReadOnly& other)
    {
        SetReadingType(other.ReadingType());
        SetLowerReadingLimit(other.LowerReadingLimit());
        SetUpperReadingLimit(other.UpperReadingLimit());
        SetDayTypes(other.DayTypes());
        SetPredicted(other.Predicted());
        SetCurrentDayConformity(other.CurrentDayConformity());
        SetClosingMarkersAfter(other.ClosingMarkersAfter());
    }

protected:
    TPseudoDayListBaseReadOnly& Data()
    {
        return static_cast<TPseudoDayListBaseReadOnly&>(*this->FReadOnlyBase);
    }
};

// The editable owning list of days.
class TPseudoDayList : public TPseudoDayListDataWriting<TVaskFamilyList<TPseudoDayListReadOnly>>
{
public:
    TPseudoDay& getPseudoDay(int i) const { return EditableItem(i); }
    // Copies of other's days, then its list data.
    void Copy(const TPseudoDayListReadOnly& other);
    TSpirometryItemReadOnlyObjectList& Linearlist() { return Data().FLinearList->Editable(); }

    // The derivations, on every day in order.
    void setShiftData();
    void setOriginalShiftData();
    void setWakingReadingData();
    void setStartEndTimes();
    // Every day refers to the comments whose period overlaps its span (ends
    // included), and is marked excluded when one of them excludes readings.
    void markComments(const TTarvoCommentListReadOnly& comments);

protected:
    // By StartDT, earliest first.
    void DoSort() override;
};

class TPseudoDayListContainer : public TVaskFamilyListContainer<TPseudoDayList>
{ };

// A list of references to days owned elsewhere, with list data of its own.
class TPseudoDayReadOnlyObjectListReadOnly : public TPseudoDayListReadOnly
{ };

class TPseudoDayReadOnlyObjectList
    : public TPseudoDayListDataWriting<TVaskReferenceList<TPseudoDayReadOnlyObjectListReadOnly>>
{
public:
    TPseudoDayContainer* getByIndex(int i) const { return Container(i); }
    void setByIndex(int i, TPseudoDayContainer* v) { Set(i, v); }
    // References to other's days, then its list data.
    void Copy(const TPseudoDayListReadOnly& other);

protected:
    // By StartDT, earliest first.
    void DoSort() override;
};

class TPseudoDayReadOnlyObjectListContainer : public TVaskReferenceListContainer<TPseudoDayReadOnlyObjectList>
{
public:
    TPseudoDayContainer* getByIndex(int i) const { return Editable().getByIndex(i); }
};
