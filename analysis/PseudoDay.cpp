/*
 * Derives the facts of each analysed day from the timeline items it holds: its shift, wake-ups
 * with their first reading, date span and overlapping comments, and turns them into hint texts.
 * The list methods loop over the days and let each day scan its own items. Wakings store positions
 * in the day's item list, so they hold only while those items keep their order. Date spans must be
 * set before comments are matched, and the flat lists follow the days only when they are
 * synchronised again.
 */
#include "analysis/PseudoDay.h"

#include "analysis/DayHint.h"
#include "analysis/ShiftFromTimes.h"
#include "foundation/core/DateRoutines.h"
#include "foundation/core/DateTimeFormatting.h"
#include "foundation/core/ListIndexError.h"
#include "foundation/core/NumberFormatting.h"
#include "record/ReadingTypes.h"
#include "record/TimelineTexts.h"

#include <cmath>

namespace {

// The list hands out untyped items, so the cast is right only for lists whose elements are
// spirometry containers.
TSpirometryContainer* ItemContainer(const TVaskListReadOnly& list, int i)
{
    return static_cast<TSpirometryContainer*>(list.getItem(i));
}

bool ValidIndex(const TVaskListReadOnly& list, int i)
{
    return i >= 0 && i < list.Count();
}

} // namespace

// ---------------------------------------------------------------- day data

namespace {

// The lists an empty day reads as.
const TSpirometryListContainer& NoItems()
{
    // Made on first use and shared by every day without items, so it may only be read, never
    // edited.
    static const TSpirometryListContainer none;
    return none;
}

const TSpirometryItemReadOnlyObjectListContainer& NoItemReferences()
{
    static const TSpirometryItemReadOnlyObjectListContainer none;
    return none;
}

const TTarvoCommentReadOnlyObjectListContainer& NoComments()
{
    static const TTarvoCommentReadOnlyObjectListContainer none;
    return none;
}

} // namespace

// The list pointers are unique and cannot be copied member by member, so assignment does the work
// on a fresh day. FItemsOwner stays null until the new container links itself.
TPseudoDayBase::TPseudoDayBase(const TPseudoDayBase& other)
    : TVaskBaseListObject(other)
{
    *this = other;
}

TPseudoDayBase& TPseudoDayBase::operator=(const TPseudoDayBase& other)
{
    if (&other == this)
        return *this;
    // Copying is needed when either side has a list: if only this day has one, the other reads as
    // empty and the old items are cleared. If neither has one, none is allocated. The same test
    // guards the two reference lists below.
    if (FList || other.FList)
        EditableItems().Copy(other.Items());
    if (FAllExcludedExposuresList || other.FAllExcludedExposuresList)
        EditableAllExposures().Copy(other.AllExposures());
    FWakings.Copy(other.FWakings);
    FShift = other.FShift;
    FOriginalShift = other.FOriginalShift;
    FExcluded = other.FExcluded;
    if (FComments || other.FComments)
        EditableComments().Copy(other.Comments());
    FStartDT = other.FStartDT;
    FEndDT = other.FEndDT;
    FDaySequence = other.FDaySequence;
    F252PeriodLength = other.F252PeriodLength;
    F252DaysUsed = other.F252DaysUsed;
    return *this;
}

const TSpirometryListReadOnly& TPseudoDayBase::Items() const
{
    return (FList ? *FList : NoItems()).Locked();
}

const TSpirometryItemReadOnlyObjectListReadOnly& TPseudoDayBase::AllExposures() const
{
    return (FAllExcludedExposuresList ? *FAllExcludedExposuresList : NoItemReferences()).Locked();
}

const TTarvoCommentReadOnlyObjectListReadOnly& TPseudoDayBase::Comments() const
{
    return (FComments ? *FComments : NoComments()).Locked();
}

TSpirometryList& TPseudoDayBase::EditableItems()
{
    if (!FList) {
        FList = std::make_unique<TSpirometryListContainer>();
        FList->Editable().SetFreeObjects(true);
        // Applies an owner that LinkItems stored before there was a list, so edits of a list made
        // late still count as edits of the day.
        if (FItemsOwner)
            FList->Editable().SetParentAccessListObject(FItemsOwner);
    }
    return FList->Editable();
}

TSpirometryItemReadOnlyObjectList& TPseudoDayBase::EditableAllExposures()
{
    if (!FAllExcludedExposuresList)
        FAllExcludedExposuresList = std::make_unique<TSpirometryItemReadOnlyObjectListContainer>();
    return FAllExcludedExposuresList->Editable();
}

TTarvoCommentReadOnlyObjectList& TPseudoDayBase::EditableComments()
{
    if (!FComments)
        FComments = std::make_unique<TTarvoCommentReadOnlyObjectListContainer>();
    return FComments->Editable();
}

void TPseudoDayBase::LinkItems(TVaskAccessListObject* owner)
{
    FItemsOwner = owner;
    if (FList)
        FList->Editable().SetParentAccessListObject(owner);
}

// ---------------------------------------------------------------- read-only day

T3S TPseudoDayReadOnly::IsShiftWorking() const
{
    return ::IsShiftWorking(Shift());
}

QString TPseudoDayReadOnly::ShiftDescription() const
{
    return ShiftTypeToString(Shift());
}

QString TPseudoDayReadOnly::ShiftDescriptionLong() const
{
    return ShiftTypeToSentence(Shift());
}

QString TPseudoDayReadOnly::Describe(TPseudoDayTypes dayTypes, KDFReadingType readingType) const
{
    const TSpirometryListReadOnly& items = Records();
    TDayHintFacts facts;
    facts.DayTypes = dayTypes;
    facts.ReadingType = readingType;
    facts.StartDT = StartDT();
    facts.EndDT = EndDT();
    facts.Shift = Shift();
    facts.Excluded = Excluded();
    for (int i = 0; i < Wakings().Count(); ++i) {
        const TWaking& w = Wakings().getByIndex(i);
        TDayHintWaking hint;
        // The item at the stored position takes precedence over the stored time, which serves only
        // when the position is outside the list. With neither, the hint's time stays unset. The
        // reading's time below follows the same order.
        if (ValidIndex(items, w.WIndex()))
            hint.WakeUp = items.getSpirometryReadOnly(w.WIndex()).DateTime();
        else if (w.WDT() != 0)
            hint.WakeUp = w.WDT();
        hint.WRExists = w.WRExists();
        hint.CreatedWR = w.CreatedWR();
        hint.WakingReading = w.WakingReading();
        if (ValidIndex(items, w.WRIndex()))
            hint.ReadingTime = items.getSpirometryReadOnly(w.WRIndex()).DateTime();
        else if (w.WRDT() != 0)
            hint.ReadingTime = w.WRDT();
        hint.WRAtWork = w.WRAtWork();
        facts.Wakings.push_back(hint);
    }
    facts.DaySequence = DaySequence();
    facts.TFTPeriodLength = TFTPeriodLength();
    facts.TFTDaysUsed = TFTDaysUsed();
    if (Comments().Count() > 0)
        facts.Comments = Comments().Text();
    return DescribeDayHint(facts);
}

// A day without wakings has nothing missing and gives false.
bool TPseudoDayReadOnly::AnyMissingWRs() const
{
    for (int i = 0; i < Wakings().Count(); ++i)
        if (!Wakings().getByIndex(i).WRExists())
            return true;
    return false;
}

bool TPseudoDayReadOnly::AnyCreatedWRs() const
{
    for (int i = 0; i < Wakings().Count(); ++i)
        if (Wakings().getByIndex(i).CreatedWR() == tsYes)
            return true;
    return false;
}

// Pass a real item position: -1 would match a waking whose WRIndex is -1, that is, one without a
// reading.
bool TPseudoDayReadOnly::isWakingReadingIndex(int index) const
{
    for (int i = 0; i < Wakings().Count(); ++i)
        if (Wakings().getByIndex(i).WRIndex() == index)
            return true;
    return false;
}

// ---------------------------------------------------------------- editable day

void TPseudoDay::LinkChildLists()
{
    EditableFields().LinkItems(this);
}

void TPseudoDay::UpdateWakingReadingFromIndex()
{
    TVaskEditGuard edit(*this);
    // The qualified call picks the read-only accessor. Plain Records() here is the editable one,
    // which would create an item list on a day that has none.
    const TSpirometryListReadOnly& items = TPseudoDayReadOnly::Records();
    for (int i = 0; i < Wakings().Count(); ++i) {
        TWaking& w = Wakings().getByIndex(i);
        // Only -1 means no reading. Any other index must point at an interpreted reading in the
        // current items, so this has to run while the positions still match them.
        w.SetWakingReading(
            w.WRIndex() == -1 ? 0.0f : items.getInterpretedReadingReadOnly(w.WRIndex()).Reading());
    }
    edit.Commit();
}

void TPseudoDay::SetShiftFromRecords()
{
    SetShift(ShiftFromItems(TPseudoDayReadOnly::Records()));
}

void TPseudoDay::SetOriginalShiftFromAllExposures()
{
    SetOriginalShift(ShiftFromItems(TPseudoDayReadOnly::AllExposures()));
}

// Appends to the wakings already held without clearing them, so it expects a day whose wakings
// have not been found yet.
void TPseudoDay::FindWakings()
{
    // The limit is 5,400,000 ms. For a wake-up at 06:00 a reading at 07:29 counts, while one at
    // exactly 07:30 does not.
    constexpr int64_t WakingWindow = MSecsOfTime(1, 30);
    TVaskEditGuard edit(*this);
    const TSpirometryListReadOnly& items = TPseudoDayReadOnly::Records();
    // The search starts after the given position, so -1 includes item 0 and passing w moves on to
    // the next wake-up. A negative result ends the loop.
    for (int w = items.NextEvent({oeWakeUp}, -1); w >= 0; w = items.NextEvent({oeWakeUp}, w)) {
        const TDateTime wakeDT = items.getSpirometryReadOnly(w).DateTime();
        auto waking = std::make_shared<TWaking>();
        waking->SetWIndex(w);
        waking->SetWDT(wakeDT);
        // Other events, a further wake-up included, are skipped on the way to the reading.
        // Wake-ups at 05:00 and 06:00 followed by a reading at 06:20 therefore both take that
        // reading, 80 and 20 minutes later.
        int r = w + 1;
        while (r < items.Count() && !items.getSpirometryReadOnly(r).IsReading())
            ++r;
        // The bound is tested first because r equals Count when no reading follows, and then there
        // is no item to take a time from.
        const bool found = r < items.Count()
            && DurationMSecs(items.getSpirometryReadOnly(r).DateTime() - wakeDT) < WakingWindow;
        waking->SetWRExists(found);
        if (found) {
            const TSpirometryItemReadOnly& reading = items.getSpirometryReadOnly(r);
            waking->SetWRIndex(r);
            waking->SetWRDT(reading.DateTime());
            waking->SetCreatedWR(tsNo);
            // Only an interpreted reading supplies a value here; with another kind of reading the
            // waking keeps its initial value.
            if (reading.ItemType() == oeInterpretedReading)
                waking->SetWakingReading(reading.AsInterpretedReading().Reading());
            // The last work marker between wake-up and reading decides: start then reading gives
            // tsYes, start, end, then reading gives tsNo. Work begun before the wake-up is not
            // considered.
            bool atWork = false;
            for (int i = w + 1; i < r; ++i) {
                const TarvoEventType t = items.getSpirometryReadOnly(i).ItemType();
                if (t == oeStartWork)
                    atWork = true;
                else if (t == oeEndWork)
                    atWork = false;
            }
            waking->SetWRAtWork(atWork ? tsYes : tsNo);
        }
        Wakings().Add(std::move(waking));
    }
    edit.Commit();
}

void TPseudoDay::SetStartEndFromRecords()
{
    const TSpirometryListReadOnly& items = TPseudoDayReadOnly::Records();
    TVaskEditGuard edit(*this);
    if (items.Count() == 0) {
        SetStartDT(0);
        SetEndDT(0);
    } else {
        // Takes the first and last items by position, so the items must be in time order. Items
        // from 22:00 on day 100 to 07:00 on day 101 give a span of 100 to 101.
        SetStartDT(DayNumber(items.getSpirometryReadOnly(0).DateTime()));
        SetEndDT(DayNumber(items.getSpirometryReadOnly(items.Count() - 1).DateTime()));
    }
    edit.Commit();
}

TarvoShiftType ShiftFromItems(const TVaskListReadOnly& items)
{
    // Optionals keep a missing marker distinct from a date-time of 0.
    std::optional<TDateTime> start;
    std::optional<TDateTime> end;
    std::optional<TDateTime> discontinuity;
    bool anyMarker = false;
    for (int i = 0; i < items.Count(); ++i) {
        // This accessor reads both kinds of list passed in, a day's own items and its references
        // to all exposures.
        const TSpirometryItemReadOnly& item = SpirometryQueries::Item(items, i);
        if (!item.IsEventMarker())
            continue;
        anyMarker = true;
        switch (item.ItemType()) {
        case oeStartWork:
            // Keeps the first start while later ends overwrite earlier ones, so a split shift of
            // 08:00 to 12:00 and 13:00 to 17:00 is judged as 08:00 to 17:00.
            if (!start)
                start = item.DateTime();
            break;
        case oeEndWork:
            end = item.DateTime();
            break;
        case oeDiscontinuity:
            discontinuity = item.DateTime();
            break;
        default:
            break;
        }
    }
    // Markers of other types still count as data: such a day goes to ShiftFromTimes with three
    // empty times instead of being osBlank.
    return anyMarker ? ShiftFromTimes(start, end, discontinuity) : osBlank;
}

// ---------------------------------------------------------------- lists

bool TPseudoDayListBaseReadOnly::Equal(const TPseudoDayReadOnly& a, const TPseudoDayReadOnly& b) const
{
    return a.Records().Equal(b.Records()) && a.AllExposures().Equal(b.AllExposures())
        && a.Shift() == b.Shift() && a.OriginalShift() == b.OriginalShift() && a.Excluded() == b.Excluded()
        && a.DaySequence() == b.DaySequence() && a.StartDT() == b.StartDT() && a.EndDT() == b.EndDT()
        && a.TFTPeriodLength() == b.TFTPeriodLength() && a.TFTDaysUsed() == b.TFTDaysUsed();
}

TDateTime TPseudoDayListReadOnly::StartDateTime() const
{
    return getPseudoDayReadOnly(0).StartDT();
}

TDateTime TPseudoDayListReadOnly::EndDateTime() const
{
    // This is the end of the day in last position, not the latest end of all days, so it relies on
    // the list being in date order.
    return getPseudoDayReadOnly(Count() - 1).EndDT();
}

TDateTime TPseudoDayListReadOnly::StartDate() const
{
    // The whole part of a date-time is its date: 45000.75 gives 45000.
    return std::trunc(StartDateTime());
}

TDateTime TPseudoDayListReadOnly::EndDate() const
{
    return std::trunc(EndDateTime());
}

// Const although it refills the flat lists, since these are reached through pointers in the shared
// list data. Call it again after days or their items change; the lists hold references to the
// days' item containers and do not follow by themselves.
void TPseudoDayListReadOnly::SyncLinearList() const
{
    TSpirometryItemReadOnlyObjectList& linear = Data().FLinearList->Editable();
    TSpirometryItemReadOnlyObjectList& exposures = Data().FAllExposuresLinearList->Editable();
    linear.Clear();
    exposures.Clear();
    for (int d = 0; d < Count(); ++d) {
        const TPseudoDayReadOnly& day = getPseudoDayReadOnly(d);
        for (int i = 0; i < day.Records().Count(); ++i)
            linear.Add(ItemContainer(day.Records(), i));
        for (int i = 0; i < day.AllExposures().Count(); ++i)
            exposures.Add(ItemContainer(day.AllExposures(), i));
    }
}

QString TPseudoDayListReadOnly::DescribeDay(const TPseudoDayReadOnly& day) const
{
    return day.Describe(DayTypes(), ReadingType());
}

QString TPseudoDayListReadOnly::DescribeReading(
    int dayIndex, int readingIndex, bool includeDateTime, bool& mustShow) const
{
    // On these early returns mustShow is untouched, and below it is only ever set to true, so the
    // caller has to initialise it.
    if (dayIndex < 0 || dayIndex >= Count())
        return {};
    const TPseudoDayReadOnly& day = getPseudoDayReadOnly(dayIndex);
    const TSpirometryListReadOnly& items = day.Records();
    if (!ValidIndex(items, readingIndex))
        return {};
    // The position must be that of an interpreted reading, not just of any item in the day.
    const TSpirometryInterpretedReadingReadOnly& reading = items.getInterpretedReadingReadOnly(readingIndex);
    QString text = Format(ReadingTypeFormat(ReadingType()), {reading.Reading()});
    // Null when no recorded reading lies behind this one; the text then says it was created, and
    // there is no comment to show.
    const TSpirometryReadingReadOnly* solar = reading.SolarReading();
    if (includeDateTime)
        text += solar
            ? QStringLiteral(", ") + FormatDateTime(QStringLiteral("dd mmmm h:nn am/pm"), solar->DateTime())
            : QStringLiteral(", this reading has been Created");
    if (day.isWakingReadingIndex(readingIndex)) {
        mustShow = true;
        text += QStringLiteral(", this is a waking reading");
    }
    // The nearest day marker before the reading decides. After a start of work it is at work;
    // after a start and then an end it is not.
    const int marker = items.PreviousEvent(DayMarkerEventTypes, readingIndex);
    if (marker >= 0 && items.getSpirometryReadOnly(marker).ItemType() == oeStartWork)
        text += QStringLiteral(", at work");
    if (solar && !solar->Comment().isEmpty()) {
        mustShow = true;
        text += QStringLiteral(". ") + solar->Comment();
    }
    return text;
}

// Feeding the results back in visits every match in turn. Stop at false: both positions are then
// -1, and another call would begin again at the first day.
bool TPseudoDayListReadOnly::NextEvent(TarvoEventTypes eventTypes, int& startDay, int& startIndex) const
{
    int from = startIndex;
    for (int d = std::max(startDay, 0); d < Count(); ++d) {
        const int found = getPseudoDayReadOnly(d).Records().NextEvent(eventTypes, from);
        if (found >= 0) {
            startDay = d;
            startIndex = found;
            return true;
        }
        // The caller's position applies only to the day where the search begins; later days are
        // searched from their first item.
        from = -1;
    }
    startDay = -1;
    startIndex = -1;
    return false;
}

TarvoShiftTypes TPseudoDayListReadOnly::getShiftTypes() const
{
    TarvoShiftTypes shifts;
    for (int d = 0; d < Count(); ++d)
        shifts.Include(getPseudoDayReadOnly(d).Shift());
    return shifts;
}

TarvoShiftTypes TPseudoDayListReadOnly::getWorkingShiftTypes() const
{
    TarvoShiftTypes shifts;
    // Days at rest and days without data are left out. As the result is a set, the days Day, Day,
    // Night, Rest give two types.
    for (int d = 0; d < Count(); ++d)
        if (getPseudoDayReadOnly(d).IsShiftWorking() == tsYes)
            shifts.Include(getPseudoDayReadOnly(d).Shift());
    return shifts;
}

int TPseudoDayListReadOnly::getNumWorkingShiftTypes() const
{
    return getWorkingShiftTypes().Count();
}

void TPseudoDayList::Copy(const TPseudoDayListReadOnly& other)
{
    // The flat lists are not part of either step, so the copy needs its own SyncLinearList before
    // they are read.
    CopyItems(other);
    CopyNonListData(other);
}

void TPseudoDayList::setShiftData()
{
    for (int d = 0; d < Count(); ++d)
        getPseudoDay(d).SetShiftFromRecords();
}

void TPseudoDayList::setOriginalShiftData()
{
    for (int d = 0; d < Count(); ++d)
        getPseudoDay(d).SetOriginalShiftFromAllExposures();
}

void TPseudoDayList::setWakingReadingData()
{
    for (int d = 0; d < Count(); ++d)
        getPseudoDay(d).FindWakings();
}

void TPseudoDayList::setStartEndTimes()
{
    for (int d = 0; d < Count(); ++d)
        getPseudoDay(d).SetStartEndFromRecords();
}

void TPseudoDayList::markComments(const TTarvoCommentListReadOnly& comments)
{
    for (int d = 0; d < Count(); ++d) {
        TPseudoDay& day = getPseudoDay(d);
        // The read-only accessor is asked first so that a day without comments does not get a list
        // just to have it cleared. Clearing keeps a repeated call from adding the same comments
        // twice.
        if (day.TPseudoDayReadOnly::Comments().Count() > 0)
            day.Comments().Clear();
        for (int c = 0; c < comments.Count(); ++c) {
            const TTarvoCommentReadOnly& comment = comments.getCommentReadOnly(c);
            // Uses the day's span, so setStartEndTimes or another setter of the span must have run
            // before.
            if (!DateRangesOverlap(comment.StartDate(), comment.EndDate(), day.StartDT(), day.EndDT()))
                continue;
            day.Comments().Add(comments.Container(c));
            // Exclusion is set here but not cleared, so a mark left by an earlier step stays.
            if (comment.ExcludeReadings())
                day.SetExcluded(true);
        }
    }
}

namespace {

int CompareStart(const TPseudoDayReadOnly& a, const TPseudoDayReadOnly& b)
{
    // Compares instead of subtracting, because a difference of half a day, 0.5, would become 0 as
    // an int and make the days look equal.
    return a.StartDT() < b.StartDT() ? -1 : (a.StartDT() > b.StartDT() ? 1 : 0);
}

} // namespace

void TPseudoDayList::DoSort()
{
    SortBy(&CompareStart);
}

void TPseudoDayReadOnlyObjectList::Copy(const TPseudoDayListReadOnly& other)
{
    CopyObjects(other);
    CopyNonListData(other);
}

void TPseudoDayReadOnlyObjectList::DoSort()
{
    // Reorders only the references; the list that owns the days keeps its order.
    SortBy(&CompareStart);
}
