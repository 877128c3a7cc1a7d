#pragma once

#include "foundation/core/UserMessageProcessor.h"
#include "foundation/core/VaskReadOnlyObjectList.h"
#include "foundation/core/VaskTypes.h"
#include "record/SpirometryListQueries.h"
#include "record/TimelineItemRecord.h"
#include "record/XmlDocument.h"

#include <cstdint>
#include <memory>
#include <vector>

// The timeline of a record: one owning list of item containers, always in
// the order of CompareKDFRecords, with the wake-up and go-to-bed markers
// adjusted to the readings around them.
//
//   TSpirometryListBaseReadOnly     duplicates are items EqualTo each other
//   TSpirometryListBase             copies through FactoryCreateCopy
//   TSpirometryListReadOnly         the read-only view with every query
//   TSpirometryListElectronicMeter  editable: the plain adders meters and readers use
//   TSpirometryList                 editable: checked adders, copy, and the stretch edits
//   TSpirometryListContainer        owns the storage and the views
//
// Every change outside an update bracket re-sorts the timeline, adjusts its
// markers and then notifies the clients; code that makes many changes opens
// one bracket (BeginUpdates/EndUpdates, or TUpdateBracket) so that all of this
// happens once, when the outermost bracket closes.

class TSpirometryReadingContainer;
class TSpirometryStartWorkContainer;
class TSpirometryCustomContainer;

class TSpirometryListBaseReadOnly : public TVaskListBaseReadOnly
{
public:
    // The items' own EqualTo.
    bool EqualTo(const TVaskAccessListObject& a, const TVaskAccessListObject& b) const override;
};

class TSpirometryListBase : public TVaskListBase
{
public:
    // A new container of a's kind holding a copy of it; an object that is not
    // a timeline item raises EInvalidCast.
    std::unique_ptr<TVaskContainerListObject> CreateCopy(const TVaskAccessListObject& a) const override;
};

// The read-only view of a timeline, and the base of the read-only view of a
// list of item references (see SpirometryItemReferences.h), so that code
// reading items takes either.
class TSpirometryListReadOnly : public TSpirometryQueries<TVaskSupportsReadOnlyObjectListReadOnly>
{
public:
    // Appends the "timeline" element to node, with one child
    // element per item in order (the items' own elements).
    void AddNodes(TXmlNode node, const ITimelineItemRecord& record) const;

    using TVaskSupportsReadOnlyObjectListReadOnly::CheckClasses;
    void CheckClasses() const override;
};

// The editable timeline as meters and readers fill it.
class TSpirometryListElectronicMeter : public TSpirometryQueries<TVaskList>
{
public:
    const TSpirometryListReadOnly& Locked() const
    {
        return static_cast<const TSpirometryListReadOnly&>(*FReadOnlyList);
    }

    // The container at i; the typed forms raise EInvalidCast for another kind.
    TSpirometryContainer& getSpirometry(int i) const;
    TSpirometryReading& getReading(int i) const;
    TSpirometryInterpretedReading& getInterpretedReading(int i) const;
    TSpirometryStartWork& getStartWork(int i) const;

    // A new item of the kind at dt (stored without the 1900 check), added;
    // returns the new container, which the timeline owns.
    TSpirometryContainer& AddEvent(TDateTime dt, TarvoEventType itemType);
    TSpirometryStartWorkContainer& AddStartWorkEvent(TDateTime dt, int32_t exposureIndex);
    TSpirometryCustomContainer& AddCustom(TDateTime dt, int32_t customIndex, float value);

    // Reads the items of a "timeline" element, in document order, the
    // position i of each child element counting from 0. An item that fails
    // to read, or is dated before 1900, is dropped and reported to messages
    // ("Unknown error when reading record <i>: <message>", "Invalid date
    // (before 1900) in record <i>") with an empty caption and help address,
    // and the next one is read. An element that is no item kind ends the
    // whole reading with EKDFException "Unknown Event Type <name> in FactoryCreate.".
    void ReadTimelineXML(TXmlNode node, const ITimelineItemRecord& record, IProcessUserMessage* messages);

    using TVaskList::CheckClasses;
    void CheckClasses() const override;

protected:
    // Takes c in; when check1900, a date before 1 January 1900 raises the
    // plain Exception "Dates before 1900 are not allowed.". True when the
    // list took c (c is then null); otherwise, also when this raises, c still
    // holds the container.
    bool AddContainer(std::unique_ptr<TSpirometryContainer>& c, bool check1900);
    // Hands c to put (AddObject, InsertObject or SetObject) and releases it
    // once the list holds it, also when put raises after storing it.
    template <class Put> bool TakeIn(std::unique_ptr<TSpirometryContainer>& c, Put put);

    // Sort, adjust the markers with the notifier frozen, then sort again and notify.
    void ResortAndNotify(TListNotificationType lnt) override;
    // Sorts by CompareKDFRecords; a timeline already in order is left as it
    // is, so that adding items in time order costs one pass per item.
    void DoSort() override;

    // Moves wake-up and go-to-bed markers to the reading in the same clock
    // hour (HourOfDay, same day) on their wrong side: a wake-up marker after
    // the last reading before it goes to one minute before that reading, a
    // go-to-bed marker before the first reading after it to one minute after
    // it; a reading at minute 30 is first moved two minutes into the waking
    // period, since its rounded hour would otherwise change. True when
    // something moved.
    bool AdjustEventMarkers();
};

template <class Put>
bool TSpirometryListElectronicMeter::TakeIn(std::unique_ptr<TSpirometryContainer>& c, Put put)
{
    TSpirometryContainer* item = c.get();
    bool taken = false;
    try {
        taken = put(item);
    } catch (...) {
        // Stored before the re-sort or a client failed: the list owns it now.
        if (PointerIndexOf(item) >= 0)
            c.release();
        throw;
    }
    if (taken)
        c.release();
    return taken;
}

// The editable timeline everyone else uses.
class TSpirometryList : public TSpirometryListElectronicMeter
{
public:
    // Takes o in when it is dated on or after 1 January 1900; an earlier date
    // raises the plain Exception "Dates before 1900 are not allowed." and the
    // caller keeps o. True when the timeline took o (o is then null).
    bool Add(std::unique_ptr<TSpirometryContainer>&& o);
    // A new reading at dt (before 1900 raises "Dates before 1900 are not
    // allowed") with numBlows, value k of values for readingTypes[k] and
    // quality k of meterQuality for readingTypes[k]. readingTypes must be at
    // least as long as values and as meterQuality (ERangeError otherwise,
    // before anything is made).
    TSpirometryReadingContainer& AddReading(TDateTime dt, const std::vector<float>& values,
        const std::vector<T3S>& meterQuality, const std::vector<KDFReadingType>& readingTypes,
        uint8_t numBlows);
    // At index (the timeline re-sorts afterwards, so the index only matters
    // inside an update bracket). True when taken in.
    bool Insert(int index, std::unique_ptr<TSpirometryContainer>&& o);
    // Replaces the container at i.
    bool setSpirometry(int i, std::unique_ptr<TSpirometryContainer>&& v);
    // Replaces the items by copies of list's items, in one bracket. The
    // timeline stays sorted and keeps allowing duplicates whatever list's
    // own flags are (a list of references is not sorted).
    void Copy(const TVaskListReadOnly& list);

    // --- Stretch edits ---------------------------------------------------
    // Each runs in one update bracket: the timeline is re-sorted, its markers
    // adjusted and its clients notified once, when the outermost bracket
    // closes. Every date goes through the container, so a date before 1900
    // raises "Dates before 1900 are not allowed" at that item; the items
    // handled before it keep their new dates and the bracket is still closed.
    // Durations are day counts (an hour is 1/24).

    // Every item at or after fromDT moves by days, then by months + 12 x
    // years calendar months (keeping the time of day and the day of the
    // month, or the month's last day when it is shorter). A month count
    // beyond 32 bits raises EIntOverflow before anything moves.
    void IncrementDateTime(TDateTime fromDT, TDateTime days, int32_t months, int32_t years);
    // Every item at or after fromDT moves by incDT.
    void IncrementDateTime(TDateTime fromDT, TDateTime incDT);
    // Open a gap of an hour, a day or a calendar year at the given moment.
    void InsertHour(TDateTime day);
    void InsertDay(TDateTime day);
    void InsertYear(TDateTime year);
    // Delete the markers and readings of the hour, day or calendar year
    // starting at the given moment and move every later item back by as
    // much; custom items of the stretch are kept and move back too.
    void DeleteHour(TDateTime day);
    void DeleteDay(TDateTime day);
    void DeleteYear(TDateTime year);
    // Moves the whole timeline by whole days so that its first item falls on
    // newDate's day; nothing on an empty timeline.
    void MoveStartDate(TDateTime newDate);
    // Deletes the event markers (when events) and the readings and
    // interpreted readings (when readings) with fromDT <= date-time < toDT;
    // custom items stay.
    void DeleteTimeRange(TDateTime fromDT, TDateTime toDT, bool events, bool readings);
    // Deletes the items whose type is in eventTypes with fromDT <= date-time < toDT.
    void DeleteTimeRange(TDateTime fromDT, TDateTime toDT, TarvoEventTypes eventTypes);
    // DeleteTimeRange up to fromDT + days shifted by months + 12 x years calendar months.
    void DeleteRecordsByTime(
        TDateTime fromDT, TDateTime days, int32_t months, int32_t years, bool events, bool readings);
    void DeleteRecordsByTime(TDateTime fromDT, TDateTime toDT, bool events, bool readings);
    void DeleteRecordsByTime(TDateTime fromDT, TDateTime toDT, TarvoEventTypes eventTypes);
    // Spreads items typed into the same hour: visiting the items in order,
    // an item within an hour of the last item of its own sort (markers, or
    // readings and custom items) moves to that item + 1 hour + 1 second, and
    // an item at or before the last item of any sort to that item + 1 minute.
    void DistributeRecords();
    // dt when no item lies exactly at dt; otherwise one minute after the end
    // of the run of items, starting at dt, each within a minute of the one before.
    TDateTime findNextFreeTime(TDateTime dt) const;
};

class TSpirometryListContainer : public TVaskListContainer
{
public:
    // An empty timeline: owning, sorted, duplicates allowed.
    TSpirometryListContainer();

    const TSpirometryListReadOnly& Locked() const
    {
        return static_cast<const TSpirometryListReadOnly&>(*FReadOnly);
    }
    // The editable timeline seen through the adders of meters and readers
    // (the same list as Editable, with the same clients).
    TSpirometryListElectronicMeter& ForMeters() const { return Editable(); }
    TSpirometryList& Editable() const { return static_cast<TSpirometryList&>(*FEditable); }

    using TVaskListContainer::CheckClasses;
    void CheckClasses() const override;
};
