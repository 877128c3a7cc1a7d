#pragma once

#include "foundation/core/VaskList.h"
#include "record/SpirometryCustom.h"
#include "record/SpirometryEvents.h"
#include "record/SpirometryInterpretedReading.h"
#include "record/SpirometryItem.h"
#include "record/SpirometryReading.h"

#include <functional>

// The queries of a timeline, for every list that holds timeline items in
// time order: the timeline's views and the reference lists of the analysis.
// Positions run from 0; date-times are compared in whole milliseconds.

// Called for each item a walk selects.
using TSpirometryItemCallBack = std::function<void(const TSpirometryItemReadOnly& item)>;

// The markers the analysis walks from one to the next (discontinuities are not among them).
inline constexpr TarvoEventTypes DayMarkerEventTypes{
    oeWakeUp, oeStartWork, oeEndWork, oeGoToBed, oeMedication};

namespace SpirometryQueries {
const TSpirometryItemReadOnly& Item(const TVaskListReadOnly& list, int i);
int DayCount(const TVaskListReadOnly& list);
int ReadingsOnlyCount(const TVaskListReadOnly& list);
int EventsOnlyCount(const TVaskListReadOnly& list);
TDateTime StartDateTime(const TVaskListReadOnly& list);
TDateTime EndDateTime(const TVaskListReadOnly& list);
int NextEvent(const TVaskListReadOnly& list, TarvoEventTypes eventTypes, int startAt);
int PreviousEvent(const TVaskListReadOnly& list, TarvoEventTypes eventTypes, int startAt);
int NextEventAfterDT(const TVaskListReadOnly& list, TDateTime dt, TarvoEventTypes eventTypes, int startAt);
int PreviousEventBeforeDT(
    const TVaskListReadOnly& list, TDateTime dt, TarvoEventTypes eventTypes, int startAt);
TDateTime InValidEventDT(const TVaskListReadOnly& list, TDateTime curDT, bool& validOrder);
void ProcessValuesInTimeRange(const TVaskListReadOnly& list, TDateTime startDT, TDateTime endDT,
    const TSpirometryItemCallBack& callBack);
int IndexBeforeDateTime(const TVaskListReadOnly& list, TDateTime dt);
int IndexAfterDateTime(const TVaskListReadOnly& list, TDateTime dt);
int IndexAtDateTime(const TVaskListReadOnly& list, TDateTime dt);
bool anyBlowData(const TVaskListReadOnly& list);
KDFReadingTypes ReadingTypesAvailable(const TVaskListReadOnly& list);
} // namespace SpirometryQueries

// Adds the timeline queries to a list class of the framework.
template <class TList> class TSpirometryQueries : public TList
{
public:
    // The item at i; the typed forms raise EInvalidCast for an item of another kind.
    const TSpirometryItemReadOnly& getSpirometryReadOnly(int i) const
    {
        return SpirometryQueries::Item(*this, i);
    }
    const TSpirometryReadingReadOnly& getReadingReadOnly(int i) const
    {
        return getSpirometryReadOnly(i).AsReading();
    }
    const TSpirometryEventReadOnly& getEventReadOnly(int i) const
    {
        return getSpirometryReadOnly(i).AsEvent();
    }
    const TSpirometryInterpretedReadingReadOnly& getInterpretedReadingReadOnly(int i) const
    {
        return getSpirometryReadOnly(i).AsInterpretedReading();
    }
    const TSpirometryStartWorkReadOnly& getStartWorkReadOnly(int i) const
    {
        return getSpirometryReadOnly(i).AsStartWork();
    }

    // Same count and each item EqualTo its counterpart.
    bool Equal(const TVaskListReadOnly& other) const { return this->ItemsEqual(other); }
    int IndexOf(const TSpirometryItemReadOnly& a, int firstIndex = 0) const
    {
        return this->IndexOfObject(a, firstIndex);
    }

    // 0 when empty, else the last item's day minus the first item's day plus 1.
    int DayCount() const { return SpirometryQueries::DayCount(*this); }
    // Readings and interpreted readings; event markers.
    int ReadingsOnlyCount() const { return SpirometryQueries::ReadingsOnlyCount(*this); }
    int EventsOnlyCount() const { return SpirometryQueries::EventsOnlyCount(*this); }
    // The first and the last item's date-time, 0 when empty; their days.
    TDateTime StartDateTime() const { return SpirometryQueries::StartDateTime(*this); }
    TDateTime EndDateTime() const { return SpirometryQueries::EndDateTime(*this); }
    TDateTime StartDate() const { return DayNumber(StartDateTime()); }
    TDateTime EndDate() const { return DayNumber(EndDateTime()); }

    // The lowest position above startAt whose item type is in eventTypes; -1 when none.
    int NextEvent(TarvoEventTypes eventTypes, int startAt) const
    {
        return SpirometryQueries::NextEvent(*this, eventTypes, startAt);
    }
    int NextEvent(int startAt) const { return NextEvent(DayMarkerEventTypes, startAt); }
    // The highest position below startAt (-1: from the end) whose item type
    // is in eventTypes; -1 when none.
    int PreviousEvent(TarvoEventTypes eventTypes, int startAt) const
    {
        return SpirometryQueries::PreviousEvent(*this, eventTypes, startAt);
    }
    int PreviousEvent(int startAt) const { return PreviousEvent(DayMarkerEventTypes, startAt); }
    // The next item of the set strictly after dt, searching on from startAt; -1 when none.
    int NextEventAfterDT(TDateTime dt, TarvoEventTypes eventTypes, int startAt) const
    {
        return SpirometryQueries::NextEventAfterDT(*this, dt, eventTypes, startAt);
    }
    // The previous item of the set strictly before dt, searching back from startAt; -1 when none.
    int PreviousEventBeforeDT(TDateTime dt, TarvoEventTypes eventTypes, int startAt) const
    {
        return SpirometryQueries::PreviousEventBeforeDT(*this, dt, eventTypes, startAt);
    }

    // Whether the markers wake up, start work, end work, go to bed and
    // discontinuity follow the allowed order (medication does not take part):
    // first a wake up; after wake up: start work, go to bed or discontinuity;
    // after start work: end work; after end work: start work or go to bed;
    // after go to bed: wake up; after discontinuity: go to bed; and the last
    // one is a go to bed. A timeline without such markers is not in order.
    bool ValidEventOrder() const
    {
        bool valid = false;
        InValidEventDT(0, valid);
        return valid;
    }
    // The date-time of the first marker later than curDT that breaks the
    // order, or of a last marker later than curDT that is not a go to bed;
    // 0 when there is none.
    TDateTime InValidEventDT(TDateTime curDT) const
    {
        bool valid = false;
        return InValidEventDT(curDT, valid);
    }
    TDateTime InValidEventDT(TDateTime curDT, bool& validOrder) const
    {
        return SpirometryQueries::InValidEventDT(*this, curDT, validOrder);
    }

    // Calls callBack for each interpreted reading, in order, whose time of day
    // c satisfies s < c <= endDT, or c < e when endDT lies beyond day 1 (a
    // range through midnight); s and e are the times of day of startDT and endDT.
    void ProcessValuesInTimeRange(
        TDateTime startDT, TDateTime endDT, const TSpirometryItemCallBack& callBack) const
    {
        SpirometryQueries::ProcessValuesInTimeRange(*this, startDT, endDT, callBack);
    }

    // The last position at or before dt; -1 when the first item is later or the list is empty.
    int IndexBeforeDateTime(TDateTime dt) const { return SpirometryQueries::IndexBeforeDateTime(*this, dt); }
    // The first position of the final run of items at or after dt; -1 when
    // the last item is earlier or the list is empty.
    int IndexAfterDateTime(TDateTime dt) const { return SpirometryQueries::IndexAfterDateTime(*this, dt); }
    // The first position whose date-time lies less than a second from dt; -1 when none.
    int IndexAtDateTime(TDateTime dt) const { return SpirometryQueries::IndexAtDateTime(*this, dt); }

    // Whether some reading holds at least one blow.
    bool anyBlowData() const { return SpirometryQueries::anyBlowData(*this); }
    // The reading types with a non-zero value in at least one reading.
    KDFReadingTypes ReadingTypesAvailable() const { return SpirometryQueries::ReadingTypesAvailable(*this); }
};
