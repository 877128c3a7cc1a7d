/*
 * Builds one event record for each wake-up, start and end of work, go-to-bed and discontinuity on
 * a private timeline, decides which waking readings can be used, and gives the event markers to
 * the finished days. The steps of Interpret pass their results on through FRecordList and
 * FEventData, so their order is fixed. Waking readings are first found, then removed or created,
 * and each of these changes moves positions in the timeline. The times, counts and positions that
 * later steps rely on are therefore taken after the last change.
 */
#include "analysis/KorvoInterpretation.h"

#include "foundation/core/Exceptions.h"
#include "foundation/core/UpdateBracket.h"
#include "record/SpirometryFactory.h"
#include "record/SpirometryInterpretedReading.h"

#include <algorithm>

namespace {

constexpr int64_t ClosingWakeUpAfter = 8 * int64_t{MSecsPerHour};
constexpr int64_t ClosingGoToBedAfter = 16 * int64_t{MSecsPerHour};
constexpr int64_t WakingReadingWindow = MSecsOfTime(1, 30);
constexpr int64_t CreatedReadingOffset = 1000;

// MakeEventRecords creates an event record for exactly these types and IndexEvents walks the
// timeline with the same test. A type added here changes both together, which keeps the records
// and the timeline items paired one to one.
bool IsDayEvent(TarvoEventType t)
{
    return t == oeWakeUp || t == oeStartWork || t == oeEndWork || t == oeGoToBed || t == oeDiscontinuity;
}

// The cast is unchecked, so the list must hold nothing but TSpirometryContainer objects.
TSpirometryContainer* ContainerAt(const TVaskListReadOnly& list, int i)
{
    return static_cast<TSpirometryContainer*>(list.getItem(i));
}

// The last position whose time is not later than msecs; -1 when none.
int LastNotLater(const std::vector<int64_t>& times, int64_t msecs)
{
    // The times must be in ascending order. With times 10, 20, 20, 30 and msecs 20, upper_bound
    // points at position 3 and the result is 2, the last of the equal times. With msecs 5 it
    // points at position 0 and the result is -1.
    return static_cast<int>(std::upper_bound(times.begin(), times.end(), msecs) - times.begin()) - 1;
}

std::vector<int64_t> TimesOf(const TSpirometryListReadOnly& list)
{
    std::vector<int64_t> times(static_cast<size_t>(list.Count()));
    for (int i = 0; i < list.Count(); ++i)
        times[static_cast<size_t>(i)] = DateTimeToMSecs(list.getSpirometryReadOnly(i).DateTime());
    return times;
}

} // namespace

TKorvoInterpretation::TKorvoInterpretation()
    : FRecordList(std::make_unique<TSpirometryListContainer>())
    , FAllExposuresRecordList(std::make_unique<TSpirometryItemReadOnlyObjectListContainer>())
{ }

TKorvoInterpretation::~TKorvoInterpretation() = default;

void TKorvoInterpretation::Interpret(const TPseudoDayListReadOnly& daysIn, TPseudoDayList& daysOut)
{
    // The steps reach the caller's list through this pointer, so daysOut must outlive the call.
    FPseudoDaysOut = &daysOut;
    CopyRecords(daysIn);
    AddClosingEvents();
    MakeEventRecords();
    RemoveUnusableWakingReadings();
    CreateWakingReadings();
    MeasureRecords();
    IndexEvents();
    SetRestWakingReadings();
    InterpretPatterns();
    DistributeEventMarkers();
}

void TKorvoInterpretation::CopyRecords(const TPseudoDayListReadOnly& daysIn)
{
    // The linear list is synchronised before the copies below read from it.
    daysIn.SyncLinearList();
    FRecordList->Editable().Copy(daysIn.Linearlist());
    FAllExposuresRecordList->Editable().Copy(daysIn.AllExposuresLinearlist());
    FPseudoDaysOut->Clear();
    FPseudoDaysOut->CopyNonListData(daysIn);
    TPseudoDayTypes types = daysIn.DayTypes();
    types.Include(pdtDay);
    FPseudoDaysOut->SetDayTypes(types);
}

void TKorvoInterpretation::AddClosingEvents()
{
    TSpirometryList& records = FRecordList->Editable();
    const int last = records.PreviousEvent(DayMarkerEventTypes, -1);
    // Without a day marker there is no time to count from, so the timeline gets no closing events.
    if (last < 0)
        return;
    const TDateTime lastMarker = records.getSpirometryReadOnly(last).DateTime();
    // Both closing times count from the last real marker, taken before anything is added. If that
    // marker is at 23:00, the closing wake-up falls at 07:00 and the closing go-to-bed at 15:00
    // the next day.
    const int64_t at = DateTimeToMSecs(lastMarker);
    FPseudoDaysOut->SetClosingMarkersAfter(lastMarker);
    TUpdateBracket<TVaskList> bracket(records);
    records.Add(FactoryCreate(oeWakeUp, MSecsToDateTime(at + ClosingWakeUpAfter)));
    records.Add(FactoryCreate(oeGoToBed, MSecsToDateTime(at + ClosingGoToBedAfter)));
}

// Walks the timeline once, with wake pointing at the latest wake-up record, and fills that record
// from the items that follow it. Items before the first wake-up still get event records but change
// no wake-up.
void TKorvoInterpretation::MakeEventRecords()
{
    const TSpirometryListReadOnly& records = FRecordList->Locked();
    TEventData* wake = nullptr;
    bool discontinuity = false;
    for (int i = 0; i < records.Count(); ++i) {
        const TSpirometryItemReadOnly& item = records.getSpirometryReadOnly(i);
        const TarvoEventType type = item.ItemType();
        if (IsDayEvent(type)) {
            auto event = std::make_unique<TEventData>();
            event->EventType = type;
            event->DT = item.DateTime();
            if (type == oeWakeUp) {
                // A value of -1 stands for no reading; the later steps replace it where they find
                // one.
                event->WakingReading = -1.0f;
                event->RestWakingReading = -1.0f;
                // What the previous wake-up turned out to be for is what this one comes from. The
                // first wake-up has no predecessor and gets tsNotSure, as does one whose
                // predecessor was never settled.
                event->WakingFromWork = wake ? wake->WakingForWork : tsNotSure;
                wake = event.get();
                discontinuity = false;
            }
            FEventData.Add(event.release());
        }
        if (!wake)
            continue;
        switch (type) {
        case oeStartWork:
            wake->WakingForWork = tsYes;
            break;
        case oeDiscontinuity:
            discontinuity = true;
            break;
        case oeGoToBed:
            // Going to bed without having started work makes it a rest day. After a discontinuity
            // a start of work may be absent from the timeline, so the kind stays tsNotSure and
            // passes on to the next wake-up.
            if (wake->WakingForWork == tsNotSure && !discontinuity)
                wake->WakingForWork = tsNo;
            break;
        case oeInterpretedReading:
            // The window includes its end: after waking at 07:00 a reading at 08:30 still counts,
            // one a millisecond later does not. Once a reading is taken, later ones in the window
            // are ignored.
            if (!wake->WakingReadingExists
                && DurationMSecs(item.DateTime() - wake->DT) <= WakingReadingWindow) {
                wake->WakingReadingExists = true;
                wake->WakingReading = item.AsInterpretedReading().Reading();
                wake->WakingReadingIndex = i;
                // True when a start of work came between the wake-up and this reading, because
                // WakingForWork is set to tsYes at that point of the walk.
                wake->WakingReadingAtWork = wake->WakingForWork == tsYes;
            }
            break;
        default:
            break;
        }
    }
}

void TKorvoInterpretation::RemoveUnusableWakingReadings()
{
    TSpirometryList& records = FRecordList->Editable();
    TUpdateBracket<TVaskList> bracket(records);
    // Goes backwards because each deletion shifts the items behind it; the stored positions of
    // earlier waking readings stay correct. Those of later ones become stale until IndexEvents
    // sets them again.
    for (int e = FEventData.Count() - 1; e >= 0; --e) {
        TEventData& wake = *FEventData.getByIndex(e);
        if (wake.EventType != oeWakeUp || !wake.WakingReadingExists)
            continue;
        // After a work day a reading taken at work is kept; after a rest day it is not.
        if (wake.WakingFromWork == tsNotSure || (wake.WakingFromWork == tsNo && wake.WakingReadingAtWork)) {
            records.Delete(wake.WakingReadingIndex);
            wake.WakingReadingExists = false;
            wake.WakingReading = -1.0f;
            wake.WakingReadingIndex = -1;
        }
    }
}

void TKorvoInterpretation::CreateWakingReadings()
{
    FWakingReadingProblem = false;
    FNoWorkWakingReadings = false;
    FNoRestWakingReadings = false;
    FGenuineAfterWork.clear();
    FGenuineAfterRest.clear();
    // The genuine readings are collected before any is created, so a created value never becomes
    // the source of another. Both vectors hold event indexes in ascending order, as the search in
    // NearestWakingReading requires.
    for (int e = 0; e < FEventData.Count(); ++e) {
        const TEventData& wake = Event(e);
        if (wake.EventType != oeWakeUp || !wake.WakingReadingExists)
            continue;
        if (wake.WakingFromWork == tsYes)
            FGenuineAfterWork.push_back(e);
        else if (wake.WakingFromWork == tsNo)
            FGenuineAfterRest.push_back(e);
    }

    std::vector<std::unique_ptr<TSpirometryContainer>> created;
    for (int e = 0; e < FEventData.Count(); ++e) {
        TEventData& wake = *FEventData.getByIndex(e);
        if (wake.EventType != oeWakeUp || wake.WakingReadingExists)
            continue;
        if (const std::optional<float> value = NearestWakingReading(e, wake.WakingFromWork)) {
            wake.WakingReadingCreated = true;
            wake.WakingReadingExists = true;
            wake.WakingReading = *value;
            auto reading = std::make_unique<TSpirometryInterpretedReadingContainer>();
            // The offset puts the reading behind its wake-up in time and well inside the waking
            // window, where IndexEvents looks for it.
            reading->Editable().SetDateTime(MSecsToDateTime(DateTimeToMSecs(wake.DT) + CreatedReadingOffset));
            reading->Editable().SetReading(*value);
            created.push_back(std::move(reading));
        } else if (wake.WakingFromWork != tsNotSure) {
            FWakingReadingProblem = true;
            if (wake.WakingFromWork == tsYes)
                FNoWorkWakingReadings = true;
            else
                FNoRestWakingReadings = true;
        }
    }
    TSpirometryList& records = FRecordList->Editable();
    TUpdateBracket<TVaskList> bracket(records);
    for (std::unique_ptr<TSpirometryContainer>& reading : created)
        records.Add(std::move(reading));
}

// Looks up the nearest candidate on each side of event i and compares their distances in time, not
// in events. Callers pass a wake-up that is not itself a candidate of this kind, so the earlier
// one lies truly before it.
std::optional<float> TKorvoInterpretation::NearestWakingReading(int i, T3S kind) const
{
    if (kind == tsNotSure)
        return std::nullopt;
    const std::vector<int>& candidates = kind == tsYes ? FGenuineAfterWork : FGenuineAfterRest;
    const auto after = std::upper_bound(candidates.begin(), candidates.end(), i);
    const int later = after == candidates.end() ? -1 : *after;
    const int earlier = after == candidates.begin() ? -1 : *(after - 1);
    if (later < 0 && earlier < 0)
        return std::nullopt;
    int chosen = later;
    if (later < 0) {
        chosen = earlier;
    } else if (earlier >= 0) {
        const int64_t at = DateTimeToMSecs(Event(i).DT);
        // With the later candidate 3 days away and the earlier one 2, the earlier is chosen; at 2
        // days each the comparison fails and the later one stays.
        if (DateTimeToMSecs(Event(later).DT) - at > at - DateTimeToMSecs(Event(earlier).DT))
            chosen = earlier;
    }
    return Event(chosen).WakingReading;
}

void TKorvoInterpretation::MeasureRecords()
{
    const TSpirometryListReadOnly& records = FRecordList->Locked();
    FItemMSecs = TimesOf(records);
    // Has one element more than the timeline, so the count from first to last is element last + 1
    // minus element first. For a reading, an event and a reading it holds 0, 1, 1, 2.
    FInterpretedBefore.assign(static_cast<size_t>(records.Count()) + 1, 0);
    for (int i = 0; i < records.Count(); ++i)
        FInterpretedBefore[static_cast<size_t>(i) + 1] = FInterpretedBefore[static_cast<size_t>(i)]
            + (records.getSpirometryReadOnly(i).ItemType() == oeInterpretedReading ? 1 : 0);
}

void TKorvoInterpretation::IndexEvents()
{
    const TSpirometryListReadOnly& records = FRecordList->Locked();
    FMaxEventsBetweenWB = 0;
    int event = 0;
    int readings = 0;
    // Starting at -1 leaves the go-to-bed itself out of the count. After a wake-up, start of work
    // gives 0, end of work 1 and go-to-bed 2: two events in between.
    int between = -1;
    TEventData* waiting = nullptr;
    for (int i = 0; i < records.Count(); ++i) {
        const TarvoEventType type = records.getSpirometryReadOnly(i).ItemType();
        if (IsDayEvent(type)) {
            // Takes the next event record for each day event. This holds because the steps since
            // MakeEventRecords added and deleted readings but no events.
            TEventData& record = *FEventData.getByIndex(event++);
            record.RecordsIndex = i;
            record.ReadingsSinceLastEvent = readings;
            readings = 0;
            ++between;
            if (type == oeWakeUp) {
                between = -1;
                if (record.WakingReadingExists)
                    waiting = &record;
            } else if (type == oeGoToBed) {
                FMaxEventsBetweenWB = std::max(FMaxEventsBetweenWB, between);
            }
        } else if (IsReadingType(type)) {
            ++readings;
            // Finds the position of the waking reading afresh, for genuine and created ones alike.
            if (waiting && ItemMSecs(i) - DateTimeToMSecs(waiting->DT) <= WakingReadingWindow) {
                waiting->WakingReadingIndex = i;
                waiting = nullptr;
            }
        }
    }
}

void TKorvoInterpretation::SetRestWakingReadings()
{
    for (int e = 0; e < FEventData.Count(); ++e) {
        TEventData& wake = *FEventData.getByIndex(e);
        // Gives wake-ups after work, or of unknown kind, the nearest genuine reading after a rest
        // day for comparison; -1 remains when there is none.
        if (wake.EventType == oeWakeUp && wake.WakingFromWork != tsNo)
            wake.RestWakingReading = NearestWakingReading(e, tsNo).value_or(-1.0f);
    }
}

// Both positions run on from day to day, so a marker goes to the first day that ends at or after
// it and to no other. A marker in a gap between two days thus joins the later one. The days must
// already be in the list, in order of their ends.
void TKorvoInterpretation::DistributeEventMarkers()
{
    TPseudoDayList& days = *FPseudoDaysOut;
    const TSpirometryListReadOnly& records = FRecordList->Locked();
    const TSpirometryItemReadOnlyObjectListReadOnly& exposures = FAllExposuresRecordList->Locked();
    const std::vector<int64_t> exposureTimes = TimesOf(exposures);
    int recordAt = 0;
    int exposureAt = 0;
    for (int d = 0; d < days.Count(); ++d) {
        TPseudoDay& day = days.getPseudoDay(d);
        const bool lastDay = d == days.Count() - 1;
        const int64_t end = DateTimeToMSecs(day.EndDT());
        // The last day takes everything left over, including markers after its end such as the
        // closing events.
        const int recordTo = lastDay ? records.Count() - 1 : LastNotLater(FItemMSecs, end);
        const int exposureTo = lastDay ? exposures.Count() - 1 : LastNotLater(exposureTimes, end);
        {
            TSpirometryList& items = day.Records();
            TUpdateBracket<TVaskList> bracket(items);
            for (; recordAt <= recordTo; ++recordAt)
                if (records.getSpirometryReadOnly(recordAt).IsEventMarker())
                    items.Add(FactoryCreateCopy(records.getSpirometryReadOnly(recordAt)));
        }
        TSpirometryItemReadOnlyObjectList& references = day.AllExposures();
        for (; exposureAt <= exposureTo; ++exposureAt)
            if (exposures.getSpirometryReadOnly(exposureAt).IsEventMarker())
                references.Add(ContainerAt(exposures, exposureAt));
        references.Sort();
    }
    days.setOriginalShiftData();
}

TarvoEventType TKorvoInterpretation::ItemType(int index) const
{
    return FRecordList->Locked().getSpirometryReadOnly(index).ItemType();
}
