#pragma once

#include "analysis/DVTypes.h"
#include "analysis/PseudoDay.h"
#include "foundation/core/ExtendedMaxMinMeanTotalSD.h"
#include "foundation/core/ExtendedMaxMinMeanTotalSDLists.h"
#include "foundation/core/IntegerMaxMinModeTotal.h"
#include "foundation/core/TextFile.h"
#include "foundation/core/VaskSimpleList.h"
#include "record/SpirometryItem.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

// Per analysed day: the PEF and custom-measure statistics, the work
// exposures (start to end of work) and the sleeps (going to bed to waking),
// with exposures and sleeps that run over a day's end carried into the next
// day. Over the days with readings: the statistics of the daily maximum,
// mean and minimum PEF and of the number of readings per day.

// One work exposure. The indexes are positions in the analysed day's items,
// -1 when carried in from the day before or not ended.
class TWorkExposureLength : public TVaskSimpleContainerListObjectReadOnly
{
public:
    int32_t ExposureIndex() const { return FExposureIndex; }
    TDateTime StartDT() const { return FStartDT; }
    TDateTime EndDT() const { return FEndDT; }
    int32_t StartIndex() const { return FStartIndex; }
    int32_t EndIndex() const { return FEndIndex; }
    // In days; 0 for an exposure that never ended (end date-time 0).
    TDateTime TimeWorked() const { return FEndDT == 0 ? 0 : FEndDT - FStartDT; }

    int32_t FExposureIndex = 0;
    TDateTime FStartDT = 0;
    TDateTime FEndDT = 0;
    int32_t FStartIndex = -1;
    int32_t FEndIndex = -1;
};

class TSleepingLength : public TVaskSimpleContainerListObjectReadOnly
{
public:
    TDateTime StartDT() const { return FStartDT; }
    TDateTime EndDT() const { return FEndDT; }
    int32_t StartIndex() const { return FStartIndex; }
    int32_t EndIndex() const { return FEndIndex; }
    // In days; 0 for a sleep that never ended (end date-time 0).
    TDateTime TimeSlept() const { return FEndDT == 0 ? 0 : FEndDT - FStartDT; }

    TDateTime FStartDT = 0;
    TDateTime FEndDT = 0;
    int32_t FStartIndex = -1;
    int32_t FEndIndex = -1;
};

// Typed simple lists of owned items; an index outside raises the list's
// index error.
template <class T> class TLengthListReadOnlyOf : public TVaskSimpleListReadOnly
{
public:
    using TVaskSimpleListReadOnly::TVaskSimpleListReadOnly;
    const T& getByIndex(int i) const { return static_cast<const T&>(*getObject(i)); }
};

template <class T> class TLengthListOf : public TVaskSimpleList
{
public:
    using TVaskSimpleList::TVaskSimpleList;
    T& getByIndex(int i) const { return static_cast<T&>(*getObject(i)); }
    void Add(T* item) { AddObject(item); }
    void Insert(int i, T* item) { InsertObject(i, item); }
};

class TWorkExposureLengthListReadOnly : public TLengthListReadOnlyOf<TWorkExposureLength>
{
public:
    using TLengthListReadOnlyOf::TLengthListReadOnlyOf;
    // Sum of TimeWorked, in days.
    TDateTime TotalTimeWorked() const;
};

class TWorkExposureLengthList : public TLengthListOf<TWorkExposureLength>
{
public:
    using TLengthListOf::TLengthListOf;
};

class TWorkExposureLengthListContainer
    : public TVaskSimpleListContainerOf<TWorkExposureLengthListReadOnly, TWorkExposureLengthList>
{ };

class TSleepingLengthListReadOnly : public TLengthListReadOnlyOf<TSleepingLength>
{
public:
    using TLengthListReadOnlyOf::TLengthListReadOnlyOf;
    // Sum of TimeSlept, in days.
    TDateTime TotalTimeSlept() const;
};

class TSleepingLengthList : public TLengthListOf<TSleepingLength>
{
public:
    using TLengthListOf::TLengthListOf;
};

class TSleepingLengthListContainer
    : public TVaskSimpleListContainerOf<TSleepingLengthListReadOnly, TSleepingLengthList>
{ };

class TAverageEverythingByDay : public TVaskSimpleContainerListObjectReadOnly
{
public:
    explicit TAverageEverythingByDay(int customs);

    const TExtendedMaxMinMeanTotalSDReadOnly& PEF() const { return *FPef.Locked(); }
    const TWorkExposureLengthListReadOnly& WorkExposures() const { return *FWorkExposures.Locked(); }
    const TSleepingLengthListReadOnly& Sleeps() const { return *FSleeps.Locked(); }
    const TExtendedMaxMinMeanTotalSDListReadOnly& Customs() const { return *FCustoms.Locked(); }

    TExtendedMaxMinMeanTotalSD& EditablePEF() { return *FPef.Editable(); }
    TExtendedMaxMinMeanTotalSDList& EditableCustoms() { return *FCustoms.Editable(); }

    // A start of work opens an exposure, an end of work closes the open one.
    void UpdateWorkExposure(const TSpirometryItemReadOnly& item, int32_t itemIndex);
    // An exposure carried in from the day before, open from startDT.
    void StartCarriedExposure(int32_t exposureIndex, TDateTime startDT);
    // Ends the open exposure at endDT: its exposure index, -1 when none was open.
    int32_t EndOpenExposure(TDateTime endDT);
    // Going to bed opens a sleep, a waking closes the open one; on the first
    // analysed day a waking with no open sleep counts a sleep from 00:00.
    void UpdateSleep(int32_t itemIndex, const TSpirometryItemReadOnly& item, bool firstDay);
    void StartCarriedSleep(TDateTime startDT);
    bool EndOpenSleep(TDateTime endDT);
    // Keeps the exposures and sleeps to what the patient recorded up to the
    // last recorded marker, when given: one that starts after it (made of the
    // markers that close the last wake-to-wake day) is dropped, one that ends
    // after it ends there instead, not at a made-up marker (its end index
    // then -1). In every case one that would end before it starts (closed
    // at a day's end that lies before it) ends where it starts.
    void LimitSpans(std::optional<TDateTime> lastRecordedMarker);

    int32_t WorkExposuresIndex = -1;
    int32_t SleepsIndex = -1;

private:
    TExtendedMaxMinMeanTotalSDContainer FPef;
    TWorkExposureLengthListContainer FWorkExposures;
    TSleepingLengthListContainer FSleeps;
    TExtendedMaxMinMeanTotalSDListContainer FCustoms;
};

class TAverageEverythingByDayListBase : public TVaskSimpleListBase
{
public:
    using TVaskSimpleListBase::TVaskSimpleListBase;

    TExtendedMaxMinMeanTotalSDContainer FMaxs;
    TExtendedMaxMinMeanTotalSDContainer FMeans;
    TExtendedMaxMinMeanTotalSDContainer FMins;
    TExtendedMaxMinMeanTotalSDContainer FReadings;
    TIntegerMaxMinModeTotalContainer FModeReadings;
    // The date of day index 0: that of the first analysed day.
    TDateTime FStartDate = 0;
};

// The diurnal variation of analysed day i.
using TDayDVFunction = std::function<TDVTypes(int)>;

class TAverageEverythingByDayListReadOnly : public TVaskSimpleListReadOnly
{
public:
    using TVaskSimpleListReadOnly::TVaskSimpleListReadOnly;

    const TAverageEverythingByDay& getByIndex(int i) const
    {
        return static_cast<const TAverageEverythingByDay&>(*getObject(i));
    }
    const TExtendedMaxMinMeanTotalSDReadOnly& Maxs() const { return *Data().FMaxs.Locked(); }
    const TExtendedMaxMinMeanTotalSDReadOnly& Means() const { return *Data().FMeans.Locked(); }
    const TExtendedMaxMinMeanTotalSDReadOnly& Mins() const { return *Data().FMins.Locked(); }
    const TExtendedMaxMinMeanTotalSDReadOnly& Readings() const { return *Data().FReadings.Locked(); }
    const TIntegerMaxMinModeTotalReadOnly& ModeReadings() const { return *Data().FModeReadings.Locked(); }
    TDateTime StartDate() const { return Data().FStartDate; }

    // Whole days from the first analysed day's date to the date's day.
    int32_t DateToIndex(TDateTime date) const;
    // One line per analysed day: date, short day name, number of readings
    // and, for a day with readings, minimum, mean and maximum PEF and the
    // diurnal variation as percent of predicted and of the whole-record
    // mean; then an empty line.
    void ToFile(TextFile& F, const TDayDVFunction& DV) const;

protected:
    TAverageEverythingByDayListBase& Data() const
    {
        return static_cast<TAverageEverythingByDayListBase&>(*FBase);
    }
};

class TAverageEverythingByDayList : public TVaskSimpleList
{
public:
    using TVaskSimpleList::TVaskSimpleList;

    TAverageEverythingByDay& getByIndex(int i) const
    {
        return static_cast<TAverageEverythingByDay&>(*getObject(i));
    }
    void Add(TAverageEverythingByDay* day) { AddObject(day); }
    void Insert(int i, TAverageEverythingByDay* day) { InsertObject(i, day); }

    // Empties the list and the record statistics and adds days fresh days
    // with customs custom accumulators each.
    void Prepare(int days, int customs);
    void UpdateReading(int DayIndex, float value) const;
    void UpdateCustom(int DayIndex, int CustomIndex, float value) const;
    void UpdateEvent(int DayIndex, int32_t itemIndex, const TSpirometryItemReadOnly& item) const;
    // Finishes day DayIndex of the analysed days: its statistics go to the
    // record statistics, and an exposure or sleep still open ends at the
    // day's end and carries on from the next day's start. When the days hold
    // closing markers of the day cutting, the day's exposures and sleeps are
    // limited to the last recorded marker (LimitToRecordedEnd). No exposure
    // or sleep ends before it starts. Day 0 also sets the start date.
    void FinaliseDay(const TPseudoDayListReadOnly& analysedDays, int DayIndex) const;
    // The same with the day's end, the next day's start and the last
    // recorded marker given.
    void FinaliseDay(int DayIndex, TDateTime dayEnd, std::optional<TDateTime> nextDayStart,
        std::optional<TDateTime> lastRecordedMarker = std::nullopt) const;
    void SetStartDate(TDateTime date) const { Data().FStartDate = date; }
    void Finalise() const;

private:
    TAverageEverythingByDayListBase& Data() const
    {
        return static_cast<TAverageEverythingByDayListBase&>(*FBase);
    }
};

class TAverageEverythingByDayListContainer
    : public TVaskSimpleListContainerOf<TAverageEverythingByDayListReadOnly, TAverageEverythingByDayList,
          TAverageEverythingByDayListBase>
{ };
