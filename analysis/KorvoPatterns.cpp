/*
 * Turns the list of events into pseudo days and explanations by matching short letter patterns.
 * InterpretPatterns writes the events as one string, and ForEachPattern calls a rule with the
 * event index of each match. A rule works out a start, an end and a range of items from event
 * times, waking readings and the boundary from WorkBoundary, then adds a day, records why the
 * period is left out, or does both with a note. One place can match several rules, so rules for
 * neighbouring periods must agree on where one day stops and the next begins. Days are added in
 * rule order, so sorting has to wait until the last rule has run.
 */
#include "analysis/KorvoInterpretation.h"

#include "analysis/ShiftFromTimes.h"
#include "foundation/core/DateRoutines.h"
#include "foundation/core/DateTimeFormatting.h"
#include "foundation/core/UpdateBracket.h"
#include "record/SpirometryFactory.h"
#include "record/SpirometryInterpretedReading.h"

// The rules of the wake-to-wake day interpreter. The events are written as
// letters ("R" for the record's start, then W wake up, S start work, E end
// work, B go to bed, D discontinuity) and each rule handles every place its
// pattern occurs. The rule number is the day sequence of the days a rule
// builds and the Sequence of the explanations it records.

namespace {

constexpr int64_t Hours(int hours, int minutes = 0)
{
    return MSecsOfTime(hours, minutes);
}

constexpr int64_t OneMSec = 1;
constexpr int64_t OneSecond = 1000;
constexpr int64_t OneDay = MSecsPerDay;

// These three limits form the bands for rules 1 and 6. A gap under 6h30 is dropped silently, one
// from 6h30 up to 7h30 is dropped with an explanation, one up to 8h30 is kept with a note that it
// is marginal, and a longer one is kept without that note. ShortLimit is also the length at or
// below which a period is called unusually short.
constexpr int64_t ShortLimit = Hours(6, 30);
constexpr int64_t MinRestBeforeWork = Hours(7, 30);
constexpr int64_t KeptLimit = Hours(8, 30);
// The same three bands for the rest between two work days (rule 5), with higher limits: 4h30, 9h30
// and 10h30. BetweenShort also serves rule 8 as the upper end of a marginal time to bed.
constexpr int64_t BetweenShort = Hours(4, 30);
constexpr int64_t BetweenLimit = Hours(9, 30);
constexpr int64_t BetweenKept = Hours(10, 30);
// Rule 8 measures from the start of the rest day to going to bed. Under 2h30 it is dropped
// silently, from 2h30 to just under 3h30 it is dropped with an explanation, and from 3h30 it
// counts.
constexpr int64_t BedShort = Hours(2, 30);
constexpr int64_t MinTimeToBed = Hours(3, 30);
constexpr int64_t LongLimit = Hours(29, 30);
// The lengths suggested to the user lie half an hour either side of BetweenLimit, so for rule 5 a
// rest of 10 hours passes the 9h30 test and one of 9 hours fails it.
constexpr int64_t MoveToRemoved = Hours(10);
constexpr int64_t MoveToIncluded = Hours(9);
constexpr int64_t Margin = Hours(0, 30);

TDateTime AsDateTime(int64_t msecs)
{
    return MSecsToDateTime(msecs);
}

int64_t MSecsOf(TDateTime dt)
{
    return DateTimeToMSecs(dt);
}

QString DateTimeText(int64_t msecs)
{
    return FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), AsDateTime(msecs));
}

// The cast comes before the division so that the part of a day is kept: 12 hours gives 0.5, where
// whole number division would give 0.
QString DurationText(int64_t msecs)
{
    return DurationToText(
        static_cast<TDateTime>(msecs) / MSecsPerDay, true, true, true, true, true, false, false);
}

// Spells out a work day with n pairs of start and end work. For n = 2 and the rest "BWS" the
// result is "WSESEBWS".
QString WorkPattern(int n, const QString& rest)
{
    return QStringLiteral("W") + QStringLiteral("SE").repeated(n) + rest;
}

} // namespace

// ---------------------------------------------------------------- the search

void TKorvoInterpretation::InterpretPatterns()
{
    // The leading R lets a pattern be tied to the start of the record. It also moves each event
    // one place to the right in the string, which ForEachPattern takes back.
    QString letters = QStringLiteral("R");
    for (int e = 0; e < FEventData.Count(); ++e) {
        switch (Event(e).EventType) {
        case oeWakeUp:
            letters += u'W';
            break;
        case oeStartWork:
            letters += u'S';
            break;
        case oeEndWork:
            letters += u'E';
            break;
        case oeGoToBed:
            letters += u'B';
            break;
        // An event of any other type counts as a discontinuity, so it breaks the patterns that
        // have no D in them.
        default:
            letters += u'D';
            break;
        }
    }

    // The flag tells whether the pattern is only the tail of a work day. If so, WorkPattern puts W
    // and n pairs of S and E in front, so "BWS" runs as "WSEBWS", "WSESEBWS" and so on. Two
    // entries share "BWS" because that place yields both a work day (rule 4) and possibly a rest
    // (rule 5).
    const TPatternRule rules[] = {
        {QStringLiteral("WBWS"), &TKorvoInterpretation::RestBeforeWork, false},
        {QStringLiteral("WBWBW"), &TKorvoInterpretation::SecondRestDay, false},
        {QStringLiteral("RWBW"), &TKorvoInterpretation::FirstRestDayAfterStart, false},
        {QStringLiteral("DBWBW"), &TKorvoInterpretation::FirstRestDayAfterDiscontinuity, false},
        {QStringLiteral("BWS"), &TKorvoInterpretation::WorkDayBeforeWork, true},
        {QStringLiteral("BWS"), &TKorvoInterpretation::RestBetweenWork, true},
        {QStringLiteral("RWS"), &TKorvoInterpretation::RestBeforeFirstWorkAfterStart, false},
        {QStringLiteral("DBWS"), &TKorvoInterpretation::RestBeforeFirstWorkAfterDiscontinuity, false},
        {QStringLiteral("BWB"), &TKorvoInterpretation::WorkDayBeforeRest, true},
        {QStringLiteral("BWD"), &TKorvoInterpretation::WorkDayBeforeRest, true},
        {QStringLiteral("BWBW"), &TKorvoInterpretation::RestDayAfterWork, true},
        {QStringLiteral("BWBWS"), &TKorvoInterpretation::ExplainRemovedRestDay, true},
        {QStringLiteral("WDBW"), &TKorvoInterpretation::DiscontinuityDay, false},
    };
    for (const TPatternRule& rule : rules) {
        if (!rule.Repeated) {
            ForEachPattern(letters, rule.Pattern, 0, rule.Handler);
            continue;
        }
        // A work day with n pairs has 2n events between waking and bed, so a maximum of 5 tries n
        // = 1 and 2. A match fixes the whole chain from W to B, so one work day cannot match under
        // two values of n.
        for (int n = 1; 2 * n <= FMaxEventsBetweenWB; ++n)
            ForEachPattern(letters, WorkPattern(n, rule.Pattern), n, rule.Handler);
    }

    // Sorting must come last: AddDay takes the last entry of the list to be the day just added,
    // and the rules do not run in order of time.
    FPseudoDaysOut->Sort();
    FExplanation.SetSorted(true);
}

void TKorvoInterpretation::ForEachPattern(const QString& letters, const QString& pattern, int n,
    void (TKorvoInterpretation::*handler)(int eventIndex, int n))
{
    // The search resumes one letter after the last hit, not after its end, so overlapping places
    // are found: "WBWBWBW" holds "WBWBW" at 0 and at 2. Taking 1 off the position gives the event
    // index of the first letter, which is -1 for a pattern that begins with R; such rules must add
    // at least 1 before they use it.
    for (qsizetype at = letters.indexOf(pattern); at >= 0; at = letters.indexOf(pattern, at + 1))
        (this->*handler)(static_cast<int>(at) - 1, n);
}

// ---------------------------------------------------------------- building blocks

TKorvoInterpretation::TPlace TKorvoInterpretation::StartAfterWake(int i) const
{
    const TEventData& wake = Event(i);
    int64_t start = MSecsOf(wake.DT);
    int first = wake.RecordsIndex + 1;
    if (wake.WakingReadingExists && wake.WakingReadingIndex >= 0) {
        start = std::max(start, ItemMSecs(wake.WakingReadingIndex));
        first = std::max(first, wake.WakingReadingIndex + 1);
    }
    return {start + OneSecond, first};
}

// Gives the moment when the exposure of a work day is taken to end: the first whole number of days
// after the first start of work that lies beyond the last end of work. Work from 09:00 to 17:00
// gives 09:00 the next day, and 30 hours of work gives 48 hours. Exactly 24 hours also gives 48,
// and a negative span counts as one day.
int64_t TKorvoInterpretation::WorkBoundary(int startWork, int lastEndWork) const
{
    const int64_t start = MSecsOf(Event(startWork).DT);
    const int64_t worked = MSecsOf(Event(lastEndWork).DT) - start;
    const int64_t days = worked < 0 ? 1 : worked / OneDay + 1;
    return start + days * OneDay;
}

// Finds the last item strictly earlier than the time, looking no further than the item of event e.
// The binary search needs FItemMSecs in ascending order. The result is -1 if no item is earlier,
// and the item of e itself if that too lies before the time, which rule 4 relies on.
int TKorvoInterpretation::LastItemBefore(int64_t msecs, int e) const
{
    const auto begin = FItemMSecs.begin();
    const auto end = begin + Event(e).RecordsIndex + 1;
    return static_cast<int>(std::lower_bound(begin, end, msecs) - begin) - 1;
}

// Counts over first to last, both included, by subtracting two running totals. Entry k of
// FInterpretedBefore must hold the count before item k, so the table needs one entry more than
// there are items. An empty range or a negative first gives 0.
int TKorvoInterpretation::InterpretedReadingsBetween(int first, int last) const
{
    if (first < 0 || last < first)
        return 0;
    return FInterpretedBefore.at(static_cast<size_t>(last) + 1)
        - FInterpretedBefore.at(static_cast<size_t>(first));
}

TPseudoDay& TKorvoInterpretation::AddDay(int64_t start, int64_t end, TarvoShiftType shift, int sequence)
{
    auto container = std::make_unique<TPseudoDayContainer>();
    TPseudoDay& day = container->Editable();
    day.SetStartDT(AsDateTime(start));
    day.SetEndDT(AsDateTime(end));
    day.SetShift(shift);
    day.SetDaySequence(sequence);
    FPseudoDaysOut->Add(std::move(container));
    // The container has been moved from by now, so the reference is fetched from the list that
    // holds the day. This relies on Add placing the new day at the end.
    return FPseudoDaysOut->getPseudoDay(FPseudoDaysOut->Count() - 1);
}

void TKorvoInterpretation::CopyItems(TPseudoDay& day, int first, int last)
{
    const TSpirometryListReadOnly& records = FRecordList->Locked();
    TSpirometryList& items = day.Records();
    TUpdateBracket<TVaskList> bracket(items);
    // The range is clamped to the list, so a first of -1 starts at item 0 and a last before first
    // copies nothing. Event markers are left behind; only readings and custom items are copied.
    for (int i = std::max(first, 0); i <= last && i < records.Count(); ++i) {
        const TSpirometryItemReadOnly& item = records.getSpirometryReadOnly(i);
        if (item.IsReading() || item.ItemType() == oeCustom)
            items.Add(FactoryCreateCopy(item));
    }
}

// Describes the waking that ends a day. Both indices are counted from first, the start of the
// day's range in the full record, so callers must pass the same first that they give to CopyItems.
std::shared_ptr<TWaking> TKorvoInterpretation::ClosingWaking(int closing, int first, bool atWork) const
{
    const TEventData& wake = Event(closing);
    auto waking = std::make_shared<TWaking>();
    waking->SetWRExists(wake.WakingReadingExists);
    waking->SetWIndex(wake.RecordsIndex - first);
    waking->SetWRIndex(wake.WakingReadingIndex - first);
    waking->SetWakingReading(wake.WakingReading);
    waking->SetCreatedWR(BooleanToT3S(wake.WakingReadingCreated));
    waking->SetWRAtWork(BooleanToT3S(atWork));
    return waking;
}

// Callers must have checked that the closing wake has a waking reading, because its index limits
// the count below.
void TKorvoInterpretation::AddRestDay(
    int first, int last, int64_t start, int64_t end, int closing, int sequence)
{
    const TEventData& wake = Event(closing);
    TPseudoDay& day = AddDay(start, end, osRest, sequence);
    // The day is already in the list here, so it stays there with its times and shift but without
    // items or waking. That happens when the waking reading was created and the range holds at
    // most one interpreted reading.
    if (wake.WakingReadingCreated && InterpretedReadingsBetween(first, wake.WakingReadingIndex) <= 1)
        return;
    CopyItems(day, first, last);
    day.Wakings().Insert(0, ClosingWaking(closing, first, false));
}

// Adds a rest that has no waking of its own at its end. It gets an interpreted reading made from
// the RestWakingReading of event w, so the caller must first rule out the value -1. Without
// interpreted readings in the range, the day is left empty.
void TKorvoInterpretation::AddRestPeriod(int first, int last, int64_t start, int64_t end, int w, int sequence)
{
    TPseudoDay& day = AddDay(start, end, osRest, sequence);
    if (InterpretedReadingsBetween(first, last) == 0)
        return;
    CopyItems(day, first, last);
    const float value = Event(w).RestWakingReading;
    auto reading = std::make_unique<TSpirometryInterpretedReadingContainer>();
    // The made reading is timed one second after the first item of the period.
    reading->Editable().SetDateTime(AsDateTime(ItemMSecs(first) + OneSecond));
    reading->Editable().SetReading(value);
    day.Records().Add(std::move(reading));
    auto waking = std::make_shared<TWaking>();
    waking->SetWRExists(true);
    waking->SetCreatedWR(tsYes);
    // No wake marker belongs to this reading, hence the index -1.
    waking->SetWIndex(-1);
    waking->SetWRIndex(0);
    waking->SetWakingReading(value);
    day.Wakings().Insert(0, waking);
}

// The shift comes from the first start and the last end of work, so breaks between several pairs
// do not affect it.
void TKorvoInterpretation::AddWorkDay(
    int first, int last, int64_t start, int64_t end, int s1, int lastE, int closing, int sequence)
{
    const TEventData& wake = Event(closing);
    TPseudoDay& day = AddDay(start, end, GetShiftFromWorkTimes(Event(s1).DT, Event(lastE).DT), sequence);
    // As with a rest day, the day remains in the list but stays empty if the waking reading was
    // created and only one interpreted reading falls in the range.
    if (wake.WakingReadingCreated && InterpretedReadingsBetween(first, last) == 1)
        return;
    CopyItems(day, first, last);
    day.Wakings().Insert(0, ClosingWaking(closing, first, wake.WakingReadingAtWork));
}

// ---------------------------------------------------------------- explanations

void TKorvoInterpretation::Explain(int64_t start, int64_t end, const QString& text, int expType, int sequence)
{
    FExplanation.Add(new TExplanationObject(AsDateTime(start), AsDateTime(end), text, expType, sequence));
}

// The start of work is passed only if it directly follows the waking, since the reading to be
// added must then also come before it.
void TKorvoInterpretation::ExplainNoWakingReading(
    int64_t start, int64_t end, int wake, std::optional<int> startWork, int sequence)
{
    QString text =
        QStringLiteral("This period has not been included because there is no waking reading and it "
                       "was not possible to Create one. To include this period please add a reading "
                       "within 90 minutes of ")
        + DateTimeText(MSecsOf(Event(wake).DT)) + u'.';
    if (startWork)
        text += QStringLiteral(" This reading must be before starting work at ")
            + DateTimeText(MSecsOf(Event(*startWork).DT)) + u'.';
    Explain(start, end, text, etLeftOut, sequence);
}

void TKorvoInterpretation::ExplainTooShort(int64_t start, int64_t end, int64_t limit, int sequence)
{
    Explain(start, end,
        QStringLiteral("This period has NOT been included in the interpretation because it is marginally too "
                       "short (")
            + DurationText(end - start) + QStringLiteral("). To be included it must be ")
            + DurationText(limit) + QStringLiteral(" long or more."),
        etLeftOut, sequence);
}

void TKorvoInterpretation::ExplainLongEnough(int64_t start, int64_t end, int64_t limit, int sequence)
{
    Explain(start, end,
        QStringLiteral(
            "This period has been included in the interpretation but is only marginally long enough (")
            + DurationText(end - start) + QStringLiteral("). To be excluded it must be less than ")
            + DurationText(limit) + QStringLiteral(" long."),
        etKeptIn, sequence);
}

void TKorvoInterpretation::ExplainBedTooSoon(
    int64_t start, int64_t end, int64_t duration, int64_t limit, int sequence)
{
    Explain(start, end,
        QStringLiteral(
            "This period has NOT been included in the interpretation because the time from the start "
            "of the period to going to bed is marginally too short (")
            + DurationText(duration) + QStringLiteral("). To be included it must be ") + DurationText(limit)
            + QStringLiteral(" long or more."),
        etLeftOut, sequence);
}

void TKorvoInterpretation::ExplainBedLateEnough(
    int64_t start, int64_t end, int64_t duration, int64_t limit, int sequence)
{
    Explain(start, end,
        QStringLiteral(
            "This period has been included in the interpretation but the time from the start of the "
            "period to going to bed is only marginally long enough (")
            + DurationText(duration) + QStringLiteral("). To be excluded it must be less than ")
            + DurationText(limit) + QStringLiteral(" long."),
        etKeptIn, sequence);
}

// Both limits are inclusive: 6h30 or less is short, 29h30 or more is long, and anything between
// records nothing. The period itself is not changed or dropped.
void TKorvoInterpretation::ExplainUnusualLength(int64_t start, int64_t end, int sequence)
{
    const int64_t length = end - start;
    if (length <= ShortLimit)
        Explain(start, end,
            QStringLiteral("This period is only ") + DurationText(length)
                + QStringLiteral(" which is unusually short."),
            etUnusuallyShort, sequence);
    else if (length >= LongLimit)
        Explain(start, end,
            QStringLiteral("This period is encompasses ") + DurationText(length)
                + QStringLiteral(" which is unusually long."),
            etUnusuallyLong, sequence);
}

// For a rest that was dropped. The suggested time is 10 hours after the start of the rest, so a
// rest starting at 08:00 leads to the advice to move the start of work to 18:00.
void TKorvoInterpretation::ExplainRemoved(int64_t start, int64_t end, int sequence)
{
    Explain(start + OneSecond, end,
        QStringLiteral(
            "This time span includes a short rest period which the interpretation has removed. If this "
            "had been included an extra complex would have resulted. To force the intepreter to Create "
            "a rest period move the start work marker and associated readings at ")
            + DateTimeText(end) + QStringLiteral(" to ") + DateTimeText(start + MoveToRemoved),
        etComplexExcluded, sequence);
}

// The counterpart for a rest that was kept: the suggested time is 9 hours after its start.
void TKorvoInterpretation::ExplainIncluded(int64_t start, int64_t end, int sequence)
{
    Explain(start + OneSecond, end,
        QStringLiteral(
            "This time span includes a short rest period which the interpretation has included. If "
            "this had been excluded it would result in one less complex. To force the intepreter to "
            "exclude this rest period move the start work marker and associated readings at ")
            + DateTimeText(end) + QStringLiteral(" to ") + DateTimeText(start + MoveToIncluded),
        etComplexCreated, sequence);
}

// The flag only changes the capital letter of one word in the text; rule 6 sets it and rule 5 does
// not.
void TKorvoInterpretation::ExplainNoRestWakingReading(
    int64_t start, int64_t end, bool capitalMake, int sequence)
{
    Explain(start, end,
        QStringLiteral("This period has been excluded because no rest waking reading could be Created. ")
            + (capitalMake ? QStringLiteral("Make") : QStringLiteral("make"))
            + QStringLiteral(
                " sure there is at least one rest waking reading for the patient. This should be a "
                "reading on the day after a rest day within 90 minutes of waking and before starting "
                "work."),
        etLeftOut, sequence);
}

// ---------------------------------------------------------------- the rules

// Rule 1: W B W S, the rest between waking and the first start of work.
void TKorvoInterpretation::RestBeforeWork(int i, int)
{
    const int w = i + 2;
    const int s = i + 3;
    const TEventData& wake = Event(w);
    const int64_t start = MSecsOf(wake.DT);
    const int64_t work = MSecsOf(Event(s).DT);
    const int64_t end = work - OneMSec;
    const int first = wake.RecordsIndex;
    const int last = Event(s).RecordsIndex - 1;
    const int64_t gap = work - start;
    // The gap is taken to the start of work itself, while the period ends one millisecond earlier
    // so that it does not touch the work day. From 00:00 to 07:00 the gap is 7 hours, which is
    // explained and left out; at 5 hours nothing is recorded.
    if (gap >= ShortLimit && gap <= MinRestBeforeWork)
        ExplainTooShort(start, end, MinRestBeforeWork, 1);
    if (gap <= MinRestBeforeWork)
        return;
    if (!wake.WakingReadingExists) {
        ExplainNoWakingReading(start, end, w, std::nullopt, 1);
        return;
    }
    if (gap <= KeptLimit)
        ExplainLongEnough(start, end, MinRestBeforeWork, 1);
    ExplainUnusualLength(start, end, 1);
    TPseudoDay& day = AddDay(start, end, osRest, 1);
    // A created waking reading with just one reading before work leaves the day without items or
    // waking.
    if (wake.WakingReadingCreated && Event(s).ReadingsSinceLastEvent == 1)
        return;
    CopyItems(day, first, last);
    auto waking = std::make_shared<TWaking>();
    waking->SetWRExists(wake.WakingReadingExists);
    // The range starts at the wake marker, so its index is 0 and the reading's index is its
    // distance from the marker.
    waking->SetWIndex(0);
    waking->SetWRIndex(wake.WakingReadingIndex - wake.RecordsIndex);
    waking->SetWakingReading(wake.WakingReading);
    waking->SetCreatedWR(BooleanToT3S(wake.WakingReadingCreated));
    waking->SetWRAtWork(tsNo);
    day.Wakings().Insert(0, waking);
}

// Rule 2: W B W B W, a rest day after a rest day.
void TKorvoInterpretation::SecondRestDay(int i, int)
{
    // The day runs from the second waking to the third; the first W and B only show that a rest
    // day came before. In "RWBWBW" rule 3 builds the day from event 0 to 2 and this rule the one
    // from 2 to 4.
    RestDayBetweenWakings(i + 2, i + 4, 2);
}

// Rule 3: the first rest day of the record, or after a discontinuity.
void TKorvoInterpretation::FirstRestDayAfterStart(int i, int)
{
    RestDayBetweenWakings(i + 1, i + 3, 3);
}

void TKorvoInterpretation::FirstRestDayAfterDiscontinuity(int i, int)
{
    RestDayBetweenWakings(i + 2, i + 4, 3);
}

// Builds the day from just after the opening waking up to the closing waking reading. As the next
// such day starts one second after that reading, consecutive rest days do not share it. Without a
// closing reading there is no end to use, so only an explanation is recorded.
void TKorvoInterpretation::RestDayBetweenWakings(int opening, int closing, int sequence)
{
    const TEventData& wake = Event(closing);
    if (!wake.WakingReadingExists) {
        std::optional<int> startWork;
        if (closing + 1 < FEventData.Count() && Event(closing + 1).EventType == oeStartWork)
            startWork = closing + 1;
        ExplainNoWakingReading(MSecsOf(Event(opening).DT), MSecsOf(wake.DT), closing, startWork, sequence);
        return;
    }
    const TPlace start = StartAfterWake(opening);
    const int64_t end = ItemMSecs(wake.WakingReadingIndex);
    AddRestDay(start.Index, wake.WakingReadingIndex, start.MSecs, end, closing, sequence);
    ExplainUnusualLength(start.MSecs, end, sequence);
}

// Rule 4: W (S E)n B W S, a work day followed by another work day.
void TKorvoInterpretation::WorkDayBeforeWork(int i, int n)
{
    const int s1 = i + 1;
    const int lastE = i + 2 * n;
    const int w2 = lastE + 2;
    const int s = w2 + 1;
    const TEventData& opening = Event(i);
    const TEventData& closing = Event(w2);

    int first = Event(s1).RecordsIndex;
    int64_t start = MSecsOf(Event(s1).DT);
    // If the opening waking reading was taken after work began, it closed the day before, so this
    // day starts one second after it.
    if (first < opening.WakingReadingIndex + 1) {
        first = opening.WakingReadingIndex + 1;
        start = ItemMSecs(opening.WakingReadingIndex) + OneSecond;
    }

    const int64_t boundary = WorkBoundary(s1, lastE);
    const int x = LastItemBefore(boundary, s);
    int last = x;
    int64_t end = boundary - OneSecond;
    // The search stops at the next start of work, so reaching that item means work resumed before
    // the boundary. The day is then cut one second before it: with work at 09:00 and again at
    // 08:00 the next day, the boundary is 09:00 but the day ends at 07:59:59.
    if (x == Event(s).RecordsIndex) {
        last = Event(s).RecordsIndex - 1;
        end = MSecsOf(Event(s).DT) - OneSecond;
    }
    // This comes after the cut because the closing waking reading has to belong to this day, even
    // if it lies beyond the boundary or the next start of work.
    if (last < closing.WakingReadingIndex) {
        last = closing.WakingReadingIndex;
        end = ItemMSecs(last);
    }
    // A start work marker at the end of the range opens the next work day and is not part of this
    // one.
    if (last >= 0 && ItemType(last) == oeStartWork)
        --last;

    if (!closing.WakingReadingExists) {
        ExplainNoWakingReading(start, end, w2, std::nullopt, 4);
        return;
    }
    AddWorkDay(first, last, start, end, s1, lastE, w2, 4);
    ExplainUnusualLength(start, end, 4);
}

// Rule 5: W (S E)n B W S, the rest between two work days.
void TKorvoInterpretation::RestBetweenWork(int i, int n)
{
    const int s1 = i + 1;
    const int lastE = i + 2 * n;
    const int w2 = lastE + 2;
    const int s = w2 + 1;
    const int64_t boundary = WorkBoundary(s1, lastE);
    // The rest begins where the exposure of the previous work day ends. With work from 08:00 and
    // again at 20:00 the next day, it runs from 08:00 to 20:00; those 12 hours exceed both 9h30
    // and 10h30, so it is kept and not called marginal.
    TPlace start{boundary, LastItemBefore(boundary, s) + 1};
    // If work resumes before the boundary, the start is set to that moment. The gap is then zero
    // and RestPeriodBeforeWork drops the rest without an explanation.
    if (MSecsOf(Event(s).DT) < boundary)
        start = {MSecsOf(Event(s).DT), Event(s).RecordsIndex};
    const TPlace afterWake = StartAfterWake(w2);
    // The rest may not begin before the waking and its reading are over, as rule 4 has given that
    // reading to the work day.
    if (start.Index < afterWake.Index)
        start = afterWake;
    RestPeriodBeforeWork(start, w2, s, 5, BetweenShort, BetweenLimit, BetweenKept, false);
}

// Rule 6: the rest before the first work of the record, or after a discontinuity.
void TKorvoInterpretation::RestBeforeFirstWorkAfterStart(int i, int)
{
    RestBeforeFirstWork(i + 1);
}

void TKorvoInterpretation::RestBeforeFirstWorkAfterDiscontinuity(int i, int)
{
    RestBeforeFirstWork(i + 2);
}

void TKorvoInterpretation::RestBeforeFirstWork(int j)
{
    RestPeriodBeforeWork(StartAfterWake(j), j, j + 1, 6, ShortLimit, MinRestBeforeWork, KeptLimit, true);
}

// Shared by rules 5 and 6, which differ in start and limits. The order of the tests matters: a
// rest that is too short is dropped before the missing rest reading is looked at, so the user is
// asked for a reading only if adding it would bring the rest in.
void TKorvoInterpretation::RestPeriodBeforeWork(TPlace start, int w, int s, int sequence, int64_t shortLimit,
    int64_t minimum, int64_t keptLimit, bool capitalMake)
{
    const int64_t work = MSecsOf(Event(s).DT);
    const int64_t end = work - OneMSec;
    const int last = Event(s).RecordsIndex - 1;
    const int64_t gap = work - start.MSecs;
    // The value -1 marks that no rest waking reading is available.
    const bool restWakingReading = Event(w).RestWakingReading != -1.0f;
    if (gap >= shortLimit && gap <= minimum && restWakingReading) {
        ExplainTooShort(start.MSecs, end, minimum, sequence);
        ExplainRemoved(start.MSecs, end, sequence);
    }
    if (gap <= minimum)
        return;
    if (!restWakingReading) {
        ExplainNoRestWakingReading(start.MSecs, end, capitalMake, sequence);
        return;
    }
    if (gap <= keptLimit)
        ExplainLongEnough(start.MSecs, end, minimum, sequence);
    ExplainUnusualLength(start.MSecs, end, sequence);
    ExplainIncluded(start.MSecs, end, sequence);
    AddRestPeriod(start.Index, last, start.MSecs, end, w, sequence);
}

// Rule 7: W (S E)n B W followed by B or D, a work day followed by rest.
void TKorvoInterpretation::WorkDayBeforeRest(int i, int n)
{
    const int s1 = i + 1;
    const int lastE = i + 2 * n;
    const int w2 = lastE + 2;
    const TEventData& opening = Event(i);
    const TEventData& closing = Event(w2);
    if (!closing.WakingReadingExists) {
        ExplainNoWakingReading(MSecsOf(Event(s1).DT), MSecsOf(closing.DT), w2, std::nullopt, 7);
        return;
    }
    // The day starts at the first start of work, or one second after the opening waking reading if
    // that was taken later.
    int first = Event(s1).RecordsIndex;
    int64_t start = MSecsOf(Event(s1).DT);
    if (opening.WakingReadingExists && first < opening.WakingReadingIndex + 1) {
        first = opening.WakingReadingIndex + 1;
        start = ItemMSecs(opening.WakingReadingIndex) + OneSecond;
    }
    const int64_t boundary = WorkBoundary(s1, lastE);
    int last = closing.WakingReadingIndex;
    int64_t end = ItemMSecs(last);
    // The day lasts at least until the boundary. With work from 09:00 and a waking reading at
    // 07:30 the next day, it is extended to 08:59:59; a reading at 09:20 ends it at 09:20. The
    // event after the waking limits the search, and it exists because the pattern includes a
    // further B or D.
    if (end < boundary) {
        last = LastItemBefore(boundary, w2 + 1);
        end = boundary - OneSecond;
    }
    if (last >= 0 && ItemType(last) == oeStartWork)
        --last;
    AddWorkDay(first, last, start, end, s1, lastE, w2, 7);
    ExplainUnusualLength(start, end, 7);
}

// Finds where the rest day begins so that it follows on from the work day of rule 7. With a
// boundary at 09:00, a waking reading at 09:20 gives a start one millisecond after it, and one at
// 07:30 gives 09:00.
TKorvoInterpretation::TPlace TKorvoInterpretation::RestDayAfterWorkStart(int i, int n) const
{
    const int lastE = i + 2 * n;
    const int w2 = lastE + 2;
    const int w3 = lastE + 4;
    const int64_t boundary = WorkBoundary(i + 1, lastE);
    const TEventData& wake = Event(w2);
    if (wake.WakingReadingExists && ItemMSecs(wake.WakingReadingIndex) >= boundary)
        return {ItemMSecs(wake.WakingReadingIndex) + OneMSec, wake.WakingReadingIndex + 1};
    return {boundary, LastItemBefore(boundary, w3) + 1};
}

// Rule 8: W (S E)n B W B W, the first rest day after work.
void TKorvoInterpretation::RestDayAfterWork(int i, int n)
{
    const int b2 = i + 2 * n + 3;
    const int w3 = b2 + 1;
    const TEventData& closing = Event(w3);
    const TPlace start = RestDayAfterWorkStart(i, n);
    const int64_t bed = MSecsOf(Event(b2).DT) - start.MSecs;
    // The 0 is never used as an end: the explanation below asks for a waking reading, and the rule
    // returns before the later uses if there is none.
    const int64_t end = closing.WakingReadingExists ? ItemMSecs(closing.WakingReadingIndex) : 0;
    // Taking off a millisecond makes the upper limit exclusive, so exactly 3h30 to bed counts as
    // enough. With the rest starting at 09:00, bed at 12:00 is left out with an explanation, and
    // bed at 13:00 is kept but noted as marginal.
    if (bed >= BedShort && bed <= MinTimeToBed - OneMSec && closing.WakingReadingExists)
        ExplainBedTooSoon(start.MSecs, end, bed, MinTimeToBed, 8);
    if (bed <= MinTimeToBed - OneMSec)
        return;
    if (!closing.WakingReadingExists) {
        std::optional<int> startWork;
        if (w3 + 1 < FEventData.Count() && Event(w3 + 1).EventType == oeStartWork)
            startWork = w3 + 1;
        ExplainNoWakingReading(start.MSecs, MSecsOf(closing.DT), w3, startWork, 8);
        return;
    }
    if (bed <= BetweenShort - OneMSec)
        ExplainBedLateEnough(start.MSecs, end, bed, MinTimeToBed, 8);
    ExplainUnusualLength(start.MSecs, end, 8);
    AddRestDay(start.Index, closing.WakingReadingIndex, start.MSecs, end, w3, 8);
}

// Rule 0: W (S E)n B W B W S, a rest day too short to count, taken as still
// exposed from the work day before.
void TKorvoInterpretation::ExplainRemovedRestDay(int i, int n)
{
    const int b2 = i + 2 * n + 3;
    const int w3 = b2 + 1;
    const int s = w3 + 1;
    const TEventData& wake = Event(w3);
    if (!wake.WakingReadingExists)
        return;
    const int64_t work = MSecsOf(Event(s).DT);
    const int64_t gap = work - ItemMSecs(wake.RecordsIndex);
    const TPlace start = RestDayAfterWorkStart(i, n);
    const int64_t bedAt = MSecsOf(Event(b2).DT);
    const int64_t bed = bedAt - start.MSecs;
    // Continues only if both chances of a rest failed: the time to bed is too short for rule 8,
    // and the time from the wake marker to work is no more than the minimum of rule 1. This rule
    // adds no day; it only explains the gap.
    if (gap > MinRestBeforeWork || bed > MinTimeToBed - OneMSec)
        return;
    Explain(start.MSecs, work,
        QStringLiteral(
            "This time span originally included a rest day which has been removed as it is considered "
            "to be exposed from the previous day at work. This has resulted in one less complex than "
            "might be expected. To force the intepreter to Create a rest period either move bed marker "
            "at ")
            + DateTimeText(bedAt) + QStringLiteral(" to ") + DateTimeText(start.MSecs + MinTimeToBed + Margin)
            + QStringLiteral(" or move the wake marker and associated waking reading at ")
            + DateTimeText(MSecsOf(wake.DT)) + QStringLiteral(" to ")
            + DateTimeText(work - MinRestBeforeWork - Margin),
        etComplexExcluded, 0);
}

// Rule 9: W D B W, a blank day around a discontinuity.
void TKorvoInterpretation::DiscontinuityDay(int i, int)
{
    const int closing = i + 3;
    // The blank day spans the two wakings so that the time is accounted for, but no items are
    // copied and the waking is marked as having no reading.
    TPseudoDay& day = AddDay(MSecsOf(Event(i).DT), MSecsOf(Event(closing).DT), osBlank, 9);
    auto waking = std::make_shared<TWaking>();
    waking->SetWRExists(false);
    waking->SetWIndex(Event(closing).RecordsIndex - StartAfterWake(i).Index);
    waking->SetWRIndex(-1);
    waking->SetWakingReading(0);
    waking->SetCreatedWR(tsNo);
    waking->SetWRAtWork(tsNo);
    day.Wakings().Insert(0, waking);
}
