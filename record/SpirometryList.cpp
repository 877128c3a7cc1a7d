/*
 * Keeps a timeline's items in order while they are added, read from XML, replaced or copied. New
 * items pass through TakeIn, which settles whether the caller or the list owns the container. A
 * change then leads to ResortAndNotify, which sorts, lets AdjustEventMarkers shift markers next to
 * their readings, sorts again if something moved, and tells the clients once. The marker step
 * works on positions, so it needs a sorted list that stays still while dates change.
 */
#include "record/SpirometryList.h"

#include "foundation/core/CheckedInt.h"
#include "foundation/core/DateRoutines.h"
#include "foundation/core/TellUser.h"
#include "foundation/core/UpdateBracket.h"
#include "record/KDFExceptions.h"
#include "record/SpirometryFactory.h"
#include "record/SpirometryOrder.h"

#include <algorithm>

namespace {
// Dates before 1 January 1900 (day 2) are refused by the timeline.
bool Before1900(TDateTime dt)
{
    // Midnight at the start of day 2 is the first moment accepted; one millisecond earlier is
    // refused. Comparing milliseconds keeps the limit exact.
    return DateTimeToMSecs(dt) < 2 * MSecsPerDay;
}

// The same day and the same clock hour, rounded to the nearest hour with halves to even.
bool SameHour(TDateTime a, TDateTime b)
{
    // With halves going to even, 07:30 and 08:30 both belong to hour 8, while 06:30 belongs to
    // hour 6.
    return DayNumber(a) == DayNumber(b) && HourOfDay(a) == HourOfDay(b);
}

int MinuteOf(TDateTime dt)
{
    // Seconds are cut off, not rounded, so 07:30:59 still gives 30.
    return static_cast<int>(TimeOfDayMSecs(dt) % MSecsPerHour / MSecsPerMinute);
}

TDateTime Shifted(TDateTime dt, int64_t msecs)
{
    // The shift is added to whole milliseconds, so no fraction of a day is added in floating
    // point.
    return MSecsToDateTime(DateTimeToMSecs(dt) + msecs);
}

const TSpirometryItemReadOnly& ItemOf(const TVaskContainerListObject& c)
{
    return static_cast<const TSpirometryItemReadOnly&>(*c.ReadOnly());
}

} // namespace

// ---- bases and read-only view

bool TSpirometryListBaseReadOnly::EqualTo(
    const TVaskAccessListObject& a, const TVaskAccessListObject& b) const
{
    return static_cast<const TSpirometryItemReadOnly&>(a).EqualTo(
        static_cast<const TSpirometryItemReadOnly&>(b));
}

std::unique_ptr<TVaskContainerListObject> TSpirometryListBase::CreateCopy(
    const TVaskAccessListObject& a) const
{
    // The pointer form of the cast gives null for another class, which is turned into the
    // framework's own cast exception here.
    const auto* item = dynamic_cast<const TSpirometryItemReadOnly*>(&a);
    if (!item)
        throw EInvalidCast(QStringLiteral("Invalid class typecast"));
    return FactoryCreateCopy(*item);
}

void TSpirometryListReadOnly::AddNodes(TXmlNode node, const ITimelineItemRecord& record) const
{
    TXmlNode timeline = node.NodeNew(u"timeline");
    for (int i = 0; i < Count(); ++i)
        getSpirometryReadOnly(i).AddNodes(timeline, record);
}

void TSpirometryListReadOnly::CheckClasses() const
{
    CheckClasses<TSpirometryListBaseReadOnly, TSpirometryItemReadOnly>();
}

// ---- electronic-meter view

TSpirometryContainer& TSpirometryListElectronicMeter::getSpirometry(int i) const
{
    return static_cast<TSpirometryContainer&>(*getItem(i));
}

TSpirometryReading& TSpirometryListElectronicMeter::getReading(int i) const
{
    return getSpirometry(i).AsReading().Editable();
}

TSpirometryInterpretedReading& TSpirometryListElectronicMeter::getInterpretedReading(int i) const
{
    return getSpirometry(i).AsInterpretedReading().Editable();
}

TSpirometryStartWork& TSpirometryListElectronicMeter::getStartWork(int i) const
{
    return getSpirometry(i).AsStartWork().Editable();
}

bool TSpirometryListElectronicMeter::AddContainer(std::unique_ptr<TSpirometryContainer>& c, bool check1900)
{
    // The check runs before the list sees the container, so when it raises, c still owns the item
    // and the timeline is unchanged.
    if (check1900 && Before1900(c->DateTime()))
        throw Exception(QStringLiteral("Dates before 1900 are not allowed."));
    return TakeIn(c, [this](TVaskContainerListObject* item) { return AddObject(item); });
}

TSpirometryContainer& TSpirometryListElectronicMeter::AddEvent(TDateTime dt, TarvoEventType itemType)
{
    std::unique_ptr<TSpirometryContainer> c = FactoryCreate(itemType, dt);
    // The reference is taken first because c is null once the list has accepted the container.
    TSpirometryContainer& result = *c;
    AddContainer(c, false);
    return result;
}

TSpirometryStartWorkContainer& TSpirometryListElectronicMeter::AddStartWorkEvent(
    TDateTime dt, int32_t exposureIndex)
{
    auto made = std::make_unique<TSpirometryStartWorkContainer>(dt, exposureIndex);
    TSpirometryStartWorkContainer& result = *made;
    // AddContainer takes a reference to a pointer of the base type, which a pointer to the derived
    // container cannot bind to, so ownership moves into a base pointer first.
    std::unique_ptr<TSpirometryContainer> c = std::move(made);
    AddContainer(c, false);
    return result;
}

TSpirometryCustomContainer& TSpirometryListElectronicMeter::AddCustom(
    TDateTime dt, int32_t customIndex, float value)
{
    auto made = std::make_unique<TSpirometryCustomContainer>(dt, customIndex, value);
    TSpirometryCustomContainer& result = *made;
    std::unique_ptr<TSpirometryContainer> c = std::move(made);
    AddContainer(c, false);
    return result;
}

void TSpirometryListElectronicMeter::ReadTimelineXML(
    TXmlNode node, const ITimelineItemRecord& record, IProcessUserMessage* messages)
{
    int i = 0;
    // The position counts each child element, dropped ones included, so a reported number matches
    // the place in the document and not the place in the timeline. No bracket is opened here:
    // unless the caller holds one, each accepted item triggers its own sort, marker adjustment and
    // notification.
    for (TXmlNode child = node.FirstElement(); child; child = child.NextElement(), ++i) {
        // An element that is no item kind is not a damaged item but a
        // document this program does not understand: it ends the reading.
        std::unique_ptr<TSpirometryContainer> item = FactoryCreateFromXMLName(child.NameView());
        // Creation stays outside this block so that an unknown element name leaves the loop
        // instead of being reported as one bad item. Items added before it remain in the timeline.
        try {
            item->Editable().ReadFromXML(child, record, messages);
            // Tested ahead of AddContainer so that an early date gets its own message; otherwise
            // its exception would be reported below as an unknown error. The refused item is freed
            // at the end of this pass.
            if (Before1900(item->DateTime()))
                TellUser(messages, QStringLiteral("Invalid date (before 1900) in record %1").arg(i));
            else
                AddContainer(item, true);
        } catch (const Exception& e) {
            TellUser(
                messages, QStringLiteral("Unknown error when reading record %1: %2").arg(i).arg(e.Message()));
        }
    }
}

void TSpirometryListElectronicMeter::CheckClasses() const
{
    CheckClasses<TSpirometryListBaseReadOnly, TSpirometryListBase, TSpirometryContainer>();
}

void TSpirometryListElectronicMeter::ResortAndNotify(TListNotificationType lnt)
{
    {
        // The notifier is frozen rather than bracketed: AdjustEventMarkers
        // opens an update bracket of its own, and with the freeze in place
        // that bracket's EndUpdates is never the outermost one, so it neither
        // comes back here nor tells the clients anything. The freeze also
        // keeps the sorts silent, so the clients hear of the change once,
        // below, after the adjustment and the final sort.
        TFreezeBracket freeze(ListNotifier());
        // Needed before the adjustment, which looks for the neighbouring reading by position and
        // so must start from time order.
        DoSort();
        if (AdjustEventMarkers())
            DoSort();
    }
    // The framework's step (sort if sorted, then notify) would find the
    // timeline in order already.
    ListNotifier().NotifyClients(lnt);
}

void TSpirometryListElectronicMeter::DoSort()
{
    const auto compare = [](const TVaskContainerListObject& a, const TVaskContainerListObject& b) {
        return CompareKDFRecords(ItemOf(a), ItemOf(b));
    };
    const TVaskStorage& storage = getBaseList();
    // The comparison is strict, so items that compare equal count as being in order and do not
    // cause a sort.
    const bool inOrder = std::is_sorted(storage.begin(), storage.end(),
        [&compare](const TVaskContainerListObject* a, const TVaskContainerListObject* b) {
            return compare(*a, *b) < 0;
        });
    if (!inOrder)
        SortWithCompare(compare);
}

bool TSpirometryListElectronicMeter::AdjustEventMarkers()
{
    // Changing dates inside the bracket does not re-sort the list, so w, r and g keep pointing at
    // the same items throughout both passes.
    TUpdateBracket<TVaskList> bracket(*this);
    bool moved = false;
    // Works from the end of the timeline towards its start, pairing a wake-up marker with the
    // nearest reading before it. No earlier reading means no earlier marker can have one either,
    // so the pass ends.
    for (int w = PreviousEvent({oeWakeUp}, -1); w >= 0;) {
        const int r = PreviousEvent({oeReading}, w);
        if (r < 0)
            break;
        TSpirometryContainer& wake = getSpirometry(w);
        TSpirometryContainer& reading = getSpirometry(r);
        // A reading at 07:45 and a wake-up at 08:10 both fall in hour 8, so the wake-up moves to
        // 07:44, which is still hour 8.
        if (SameHour(wake.DateTime(), reading.DateTime())) {
            // A reading at 07:30 counts as hour 8, but a marker at 07:29 would count as hour 7.
            // Moving the reading to 07:32 first puts the marker at 07:31, which keeps both in hour
            // 8.
            if (MinuteOf(reading.DateTime()) == 30)
                reading.SetDateTime(Shifted(reading.DateTime(), 2 * MSecsPerMinute));
            wake.SetDateTime(Shifted(reading.DateTime(), -MSecsPerMinute));
            moved = true;
        }
        // The search goes on from the reading, not the marker, so further wake-up markers between
        // the two are passed over and a reading draws at most one of them.
        w = PreviousEvent({oeWakeUp}, r);
    }
    // The mirror pass runs forwards, on readings whose dates the first pass may have changed.
    for (int g = NextEvent({oeGoToBed}, -1); g >= 0;) {
        const int r = NextEvent({oeReading}, g);
        if (r < 0)
            break;
        TSpirometryContainer& bed = getSpirometry(g);
        TSpirometryContainer& reading = getSpirometry(r);
        if (SameHour(bed.DateTime(), reading.DateTime())) {
            // The shift goes the other way here: a reading at 08:30 counts as hour 8, but a marker
            // at 08:31 would count as hour 9. The reading becomes 08:28 and the marker 08:29, both
            // hour 8.
            if (MinuteOf(reading.DateTime()) == 30)
                reading.SetDateTime(Shifted(reading.DateTime(), -2 * MSecsPerMinute));
            bed.SetDateTime(Shifted(reading.DateTime(), MSecsPerMinute));
            moved = true;
        }
        g = NextEvent({oeGoToBed}, r);
    }
    return moved;
}

// ---- editable view

bool TSpirometryList::Add(std::unique_ptr<TSpirometryContainer>&& o)
{
    // Passing o on by reference, without moving from it, is what leaves the container with the
    // caller if the date is refused.
    return AddContainer(o, true);
}

TSpirometryReadingContainer& TSpirometryList::AddReading(TDateTime dt, const std::vector<float>& values,
    const std::vector<T3S>& meterQuality, const std::vector<KDFReadingType>& readingTypes, uint8_t numBlows)
{
    // Testing the last index covers all the smaller ones: three values with two types test index 2
    // against size 2 and raise. The empty case is skipped because size() - 1 would wrap to a huge
    // number.
    if (!values.empty())
        ::CheckIndex(values.size() - 1, readingTypes.size());
    if (!meterQuality.empty())
        ::CheckIndex(meterQuality.size() - 1, readingTypes.size());
    auto made = std::make_unique<TSpirometryReadingContainer>();
    // The container refuses a date before 1900 here, while the reading is still owned locally, so
    // the timeline is not touched.
    made->SetDateTime(dt);
    TSpirometryReading& reading = made->Editable();
    reading.SetNBlows(numBlows);
    for (size_t k = 0; k < values.size(); ++k)
        reading.setValue(readingTypes[k], values[k]);
    for (size_t k = 0; k < meterQuality.size(); ++k)
        reading.setMeterQuality(readingTypes[k], meterQuality[k]);
    TSpirometryReadingContainer& result = *made;
    std::unique_ptr<TSpirometryContainer> c = std::move(made);
    AddContainer(c, true);
    return result;
}

bool TSpirometryList::Insert(int index, std::unique_ptr<TSpirometryContainer>&& o)
{
    // If the list refuses the item, o keeps it, as with Add.
    return TakeIn(o, [this, index](TVaskContainerListObject* item) { return InsertObject(index, item); });
}

bool TSpirometryList::setSpirometry(int i, std::unique_ptr<TSpirometryContainer>&& v)
{
    return TakeIn(v, [this, i](TVaskContainerListObject* item) { return SetObject(i, item); });
}

void TSpirometryList::Copy(const TVaskListReadOnly& list)
{
    TUpdateBracket<TVaskList> bracket(*this);
    CopyItems(list);
    // The flags are set after the copy, so that they hold whatever CopyItems did to them, and
    // inside the bracket, so that clients see only the finished list.
    SetAllowDuplicates(true);
    SetDuplicateExceptions(true);
    SetSorted(true);
}

// ---- container

TSpirometryListContainer::TSpirometryListContainer()
{
    SetParts(std::make_unique<TSpirometryListBaseReadOnly>(), std::make_unique<TSpirometryListBase>(),
        std::make_unique<TSpirometryListReadOnly>(), std::make_unique<TSpirometryList>());
    // Must follow SetParts, since Editable() refers to the part installed there.
    Editable().SetSorted(true);
}

void TSpirometryListContainer::CheckClasses() const
{
    CheckClasses<TSpirometryListBaseReadOnly, TSpirometryListBase, TSpirometryListReadOnly, TSpirometryList,
        TSpirometryContainer>();
}
