/*
 * Turns a record's timeline into the list of analysed days. Interpret checks the span, builds one
 * calendar day per date, sends the list through a chain of steps and keeps the outcome as its
 * result. Each step reads the list the step before it put out, and either changes it or passes it
 * through as the settings say. The settings are shared state: a step that fails has its setting
 * switched off and its message collected. Since lists refer to one another's days, the order in
 * which they are freed matters.
 */
#include "analysis/Interpreter.h"

#include "analysis/InterpretationError.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/NumberConversions.h"
#include "foundation/core/UpdateBracket.h"
#include "record/DMYDates.h"
#include "record/SpirometryFactory.h"

#include <cmath>
#include <functional>
#include <limits>
#include <utility>

namespace {

// The day an item falls on; a date part beyond 32 bits raises ERangeError.
int32_t DateOf(TDateTime value)
{
    // The range is tested on the floating-point value, before any conversion to an integer. The
    // negated form also refuses a NaN, for which both comparisons are false.
    const double date = std::trunc(value);
    if (!(date >= std::numeric_limits<int32_t>::min() && date <= std::numeric_limits<int32_t>::max()))
        throw ERangeError();
    return DayNumber(value);
}

// Refuses a timeline whose first and last dates lie too far apart.
void CheckSpan(const TSpirometryListReadOnly& timeline)
{
    // An empty timeline has no first or last item to compare.
    if (timeline.Count() == 0)
        return;
    const int32_t first = DateOf(timeline.getSpirometryReadOnly(0).DateTime());
    const int32_t last = DateOf(timeline.getSpirometryReadOnly(timeline.Count() - 1).DateTime());
    // The subtraction is done in 64 bits because two valid 32-bit dates can differ by more than 32
    // bits hold.
    const int64_t apart = int64_t(last) - first;
    if (apart <= MaxRecordSpanDays)
        return;
    // The message counts both end dates: the 1st and the 10th of a month are 9 apart but span 10
    // days. A difference equal to the limit is still accepted.
    throw EInterpretationError(QStringLiteral("The record spans from ") + DateToDMYString(first)
        + QStringLiteral(" to ") + DateToDMYString(last) + QStringLiteral(" (") + IntToStr(apart + 1)
        + QStringLiteral(" days); check the dates of its first and last items."));
}

std::unique_ptr<TPseudoDayContainer> CalendarDay(int32_t date)
{
    auto day = std::make_unique<TPseudoDayContainer>();
    day->Editable().SetStartDT(date);
    // The day ends one millisecond before the next midnight, at 23:59:59.999, so that neighbouring
    // days do not share an instant.
    day->Editable().SetEndDT(date + 1.0 - 1.0 / MSecsPerDay);
    return day;
}

QString MessageOf(const std::exception& e)
{
    // The program's own exceptions carry their message as a QString; other standard exceptions
    // give only bytes, which are read in the local encoding.
    if (const auto* own = dynamic_cast<const Exception*>(&e))
        return own->Message();
    return QString::fromLocal8Bit(e.what());
}

} // namespace

TInterpreter::TInterpreter()
    : FInterpretation(std::make_unique<TInterpretationContainer>())
    , ILinear(std::make_unique<TLineariseInterpretation>())
    , IDay(std::make_unique<TDayInterpretation>())
    , ITFT(std::make_unique<T252Interpretation>())
    , ICurbLongRest(std::make_unique<TCurbLongRestInterpretation>())
    , ICurbLongWork(std::make_unique<TCurbLongWorkInterpretation>())
    , ICurbLongDayShifts(std::make_unique<TCurbLongDayShiftsInterpretation>())
    , ICurbLongAfternoonShifts(std::make_unique<TCurbLongAfternoonShiftsInterpretation>())
    , ICurbLongNightShifts(std::make_unique<TCurbLongNightShiftsInterpretation>())
    , ILeftCurbLongRest(std::make_unique<TLeftCurbLongRestInterpretation>())
    , ILeftCurbLongWork(std::make_unique<TLeftCurbLongWorkInterpretation>())
    , ICurbWorkDays(std::make_unique<TCurbWorkDaysInterpretation>())
    , ICurbRestDays(std::make_unique<TCurbRestDaysInterpretation>())
    , ICurbReadings(std::make_unique<TCurbReadingsInterpretation>())
    , ICurbReadingsRandomly(std::make_unique<TCurbReadingsRandomlyInterpretation>())
    , ILeftTrimLongOffInterpretation(std::make_unique<TLeftTrimLongOffInterpretation>())
    , IWakeBed(std::make_unique<TWakeBedInterpretation>())
    , IExcludeDaysWithFewReadings(std::make_unique<TExcludeDaysWithFewReadingsInterpretation>())
    , IMustHaveMeasures(std::make_unique<TMustHaveMeasuresInterpretation>())
    , IRandomErrorAbsoluteInterpretation(std::make_unique<TRandomErrorAbsoluteInterpretation>())
    , FInitialPseudoDayList(std::make_unique<TPseudoDayListContainer>())
{ }

TInterpreter::~TInterpreter()
{
    // The result and the steps' reference outputs point into the steps' own
    // lists and the calendar list; free the result first, then the steps in
    // the reverse order of the chain.
    FPseudoDaysOut.reset();
    ITFT.reset();
    IDay.reset();
    ICurbReadingsRandomly.reset();
    ICurbReadings.reset();
    ICurbRestDays.reset();
    ICurbWorkDays.reset();
    ILeftCurbLongWork.reset();
    ILeftCurbLongRest.reset();
    ICurbLongNightShifts.reset();
    ICurbLongAfternoonShifts.reset();
    ICurbLongDayShifts.reset();
    ICurbLongWork.reset();
    ICurbLongRest.reset();
    ILeftTrimLongOffInterpretation.reset();
    IExcludeDaysWithFewReadings.reset();
    IWakeBed.reset();
    IMustHaveMeasures.reset();
    ILinear.reset();
    // FInitialPseudoDayList is not reset here, so it is freed with the members after this body,
    // when no step is left to refer to it.
    IRandomErrorAbsoluteInterpretation.reset();
}

// Null until an Interpret has run to its end. The next completed Interpret replaces the list, so a
// pointer taken earlier must not be used after it.
const TPseudoDayListReadOnly* TInterpreter::PseudoDays() const
{
    return FPseudoDaysOut ? &FPseudoDaysOut->Locked() : nullptr;
}

// The answer depends on the meter and, for omMiniWrightNonLinear, also on the reading type in the
// current settings: both scales are offered for PEF, otherwise only the non-linear one. An empty
// set means that the meter leaves the scale open.
slaLineartypes TInterpreter::LinearTypesAvailable(const TSpirometryRecordReadOnly& p) const
{
    switch (p.Demographic().MeterType()) {
    case omMiniWrightNonLinear:
        if (InterpretationReadOnly().ReadingType() == ortPEF)
            return {laNonLinear, laLinear};
        return {laNonLinear};
    case omOtherNonLinear:
        return {laNonLinear};
    case omUnknown:
    case omVarious:
        return {};
    default:
        return {laLinear};
    }
}

void TInterpreter::setInterpretation(const TInterpretationReadOnly& i, const TSpirometryRecordReadOnly& p)
{
    TInterpretation& settings = Interpretation();
    settings.Copy(i);
    // Without a valid order of events these settings are turned off in the interpreter's copy; the
    // caller's settings stay as they were.
    if (!p.Timeline().ValidEventOrder()) {
        settings.SetDay(false);
        settings.SetExcludeRanges(false);
        settings.SetExcludeReadings(false);
        settings.SetTFT(false);
        settings.SetCurbLongRest(false);
        settings.SetWakeBed(false);
    }
    // This has to follow Copy, because the available types depend on the reading type just copied.
    const slaLineartypes available = LinearTypesAvailable(p);
    if (settings.Linear() == tsYes && !available.Contains(laLinear))
        settings.SetLinear(tsNo);
    if (settings.Linear() == tsNo && !available.Contains(laNonLinear))
        settings.SetLinear(tsYes);
    // This has to come last. With nothing available, tsYes becomes tsNo in the first test and
    // tsYes again in the second, and only this line settles it as tsNotSure.
    if (available.IsEmpty())
        settings.SetLinear(tsNotSure);
}

// Fills the calendar list with one day for each date from the first item to the last, dates
// without items included. The days get copies of the record's items, filtered by the settings, so
// later steps do not work on the record's own items. The timeline has to be in time order, because
// dates only move forward here.
void TInterpreter::BuildCalendarDays(const TSpirometryRecordReadOnly& p)
{
    const TInterpretationReadOnly& settings = InterpretationReadOnly();
    TPseudoDayList& calendar = FInitialPseudoDayList->Editable();
    TUpdateBracket bracket(calendar);
    calendar.Clear();
    const KDFReadingType readingType = settings.ReadingType();
    calendar.SetReadingType(readingType);
    calendar.SetPredicted(p.Demographic().getPredicteds(readingType));
    calendar.SetLowerReadingLimit(p.Demographic().getLowerLimits(readingType));
    calendar.SetUpperReadingLimit(p.Demographic().getUpperLimits(readingType));

    const TSpirometryListReadOnly& timeline = p.Timeline();
    if (timeline.Count() == 0) {
        // With no items there are no days to build, and the list conforms if the timeline also
        // counts none.
        calendar.SetCurrentDayConformity(timeline.DayCount() == 0);
        return;
    }

    std::vector<std::unique_ptr<TPseudoDayContainer>> days;
    int32_t currentDate = DateOf(timeline.getSpirometryReadOnly(0).DateTime());
    days.push_back(CalendarDay(currentDate));
    // One cursor serves the whole run, so comments are asked about in timeline order.
    int commentCursor = 0;
    // Kept outside the loop over days because a shift can end on a later date: the end at 06:00 of
    // a left-out shift that began at 22:00 the evening before still has to be dropped.
    bool skipNextEndWork = false;
    // The outer loop has no step of its own. Each pass handles one date, and the inner loop moves
    // i past that date's items, at least one each time.
    for (int i = 0; i < timeline.Count();) {
        const int32_t date = DateOf(timeline.getSpirometryReadOnly(i).DateTime());
        // Fills gaps: after an item on the 3rd, an item on the 6th adds empty days for the 4th and
        // 5th and then the 6th itself.
        while (currentDate < date)
            days.push_back(CalendarDay(++currentDate));
        TPseudoDay& day = days.back()->Editable();
        // The day's items are sorted and their markers adjusted once, when
        // the day is complete, rather than after every item.
        TUpdateBracket<TVaskList> filling(day.Records());
        for (; i < timeline.Count() && DateOf(timeline.getSpirometryReadOnly(i).DateTime()) == date; ++i) {
            const TSpirometryItemReadOnly& item = timeline.getSpirometryReadOnly(i);
            const auto excludedByComment = [&] {
                return settings.ExcludeRanges() && p.Comments().Excluded(commentCursor, item.DateTime());
            };

            switch (item.ItemType()) {
            case oeWakeUp:
            case oeGoToBed:
            case oeDiscontinuity:
            case oeMedication:
                day.Records().Add(FactoryCreateCopy(item));
                break;
            case oeReading: {
                const TSpirometryReadingReadOnly& reading = item.AsReading();
                // A reading inside an excluded range, or one marked as not OK while readings are
                // being excluded, is left out, and the day is marked so that the user can be told.
                if (excludedByComment() || (settings.ExcludeReadings() && reading.Status() == rcsNotOK)) {
                    day.SetExcluded(true);
                    break;
                }
                // The reading is replaced by an interpreted one holding the value for the chosen
                // reading type. It keeps a pointer to its source, through which the check status
                // is later found, so the record has to outlive the result.
                auto interpreted = FactoryCreate(oeInterpretedReading, item.DateTime());
                TSpirometryInterpretedReading& value = interpreted->AsInterpretedReading().Editable();
                value.SetReading(reading.getValue(readingType));
                value.SetSolarReading(&reading);
                day.Records().Add(std::move(interpreted));
                break;
            }
            case oeCustom:
                if (excludedByComment())
                    day.SetExcluded(true);
                else
                    day.Records().Add(FactoryCreateCopy(item));
                break;
            case oeStartWork:
                // When the exposure is not among the chosen ones, the start of work is dropped and
                // the flag makes the matching end go too; otherwise the day would hold an end
                // without a start.
                if (settings.WorkExposures().Included(item.AsStartWork().ExposureIndex()))
                    day.Records().Add(FactoryCreateCopy(item));
                else
                    skipNextEndWork = true;
                break;
            case oeEndWork:
                // The flag is used up by the first end of work, so later shifts are judged afresh.
                if (skipNextEndWork)
                    skipNextEndWork = false;
                else
                    day.Records().Add(FactoryCreateCopy(item));
                break;
            default:
                break;
            }
            // Standing after the switch, this also lists markers that were kept out of the day's
            // records above. The entries are the timeline's own containers, not copies.
            if (item.IsEventMarker())
                day.AllExposures().Add(static_cast<TSpirometryContainer*>(timeline.getItem(i)));
        }
    }

    for (auto& day : days)
        calendar.Add(std::move(day));
    // The derived data is worked out only now, when the list holds all the days with their items.
    calendar.setShiftData();
    calendar.setOriginalShiftData();
    calendar.setWakingReadingData();
    // Conformity means that there are as many calendar days as the record itself counts.
    calendar.SetCurrentDayConformity(calendar.Count() == timeline.DayCount());
}

// Runs the steps in order and returns the last one whose output is a list of its own, or null when
// none made one. Messages of failed steps are gathered in FErrorMessage.
TPartialInterpretation* TInterpreter::RunChain(
    const TSpirometryRecordReadOnly& p, IProcessUserMessage* messages)
{
    TInterpretation& settings = Interpretation();
    const TInterpretationReadOnly& in = InterpretationReadOnly();
    const TPseudoDayListReadOnly* input = &FInitialPseudoDayList->Locked();
    TPartialInterpretation* owner = nullptr;
    QString errors;

    struct TChainStep
    {
        TPartialInterpretation& step;
        // Asked when the step's turn comes, not when the table is built.
        std::function<bool()> runs;
        std::function<void()> giveParameters;
        // Empty for the random error step alone, which keeps its setting after a failure and
        // reports it with a fixed introduction.
        std::function<void()> switchOff;
    };
    // The order of the entries is the order of running, so moving one changes which days the later
    // steps see. The destructor frees the steps in the reverse of this order and has to be kept in
    // line with it.
    const TChainStep chain[] = {
        {*IRandomErrorAbsoluteInterpretation, [&] { return in.RandomErrorAbsolute(); },
            [&] {
                IRandomErrorAbsoluteInterpretation->FUpperRange = in.RandomErrorAbsoluteUpperRange();
                IRandomErrorAbsoluteInterpretation->FLowerRange = in.RandomErrorAbsoluteLowerRange();
                IRandomErrorAbsoluteInterpretation->FStep = in.RandomErrorAbsoluteStep();
            },
            nullptr},
        {*ILinear, [&] { return in.Linear() == tsYes && p.Demographic().IsMeterLinear() == tsNo; },
            [&] { ILinear->MeterType = p.Demographic().MeterType(); },
            [&] { settings.SetLinear(p.Demographic().IsMeterLinear()); }},
        {*IMustHaveMeasures, [&] { return !in.MustHaveMeasures().IsEmpty(); },
            [&] { IMustHaveMeasures->MustHaveMeasures = in.MustHaveMeasures(); },
            [&] { settings.SetMustHaveMeasures({}); }},
        {*IWakeBed, [&] { return in.WakeBed(); }, [] {}, [&] { settings.SetWakeBed(false); }},
        {*IExcludeDaysWithFewReadings, [&] { return in.ExcludeDaysWithFewReadings(); },
            [&] { IExcludeDaysWithFewReadings->ExcludeAt = in.ExcludeDaysWithFewReadingsAt(); },
            [&] { settings.SetExcludeDaysWithFewReadings(false); }},
        {*ILeftTrimLongOffInterpretation, [&] { return in.LeftTrimLongOffs(); },
            [&] {
                ILeftTrimLongOffInterpretation->FTrimAt = in.LeftTrimLongOffsAt();
                ILeftTrimLongOffInterpretation->FLongOffLength = in.LongOffLength();
            },
            [&] { settings.SetLeftTrimLongOffs(false); }},
        {*ICurbLongRest, [&] { return in.CurbLongRest(); },
            [&] { ICurbLongRest->CurbLongRestAt = in.CurbLongRestAt(); },
            [&] { settings.SetCurbLongRest(false); }},
        {*ICurbLongWork, [&] { return in.CurbLongWork(); },
            [&] { ICurbLongWork->CurbLongWorkAt = in.CurbLongWorkAt(); },
            [&] { settings.SetCurbLongWork(false); }},
        {*ICurbLongDayShifts, [&] { return in.CurbLongDayShifts(); },
            [&] { ICurbLongDayShifts->CurbLongDayShiftsAt = in.CurbLongDayShiftsAt(); },
            [&] { settings.SetCurbLongDayShifts(false); }},
        {*ICurbLongAfternoonShifts, [&] { return in.CurbLongAfternoonShifts(); },
            [&] { ICurbLongAfternoonShifts->CurbLongAfternoonShiftsAt = in.CurbLongAfternoonShiftsAt(); },
            [&] { settings.SetCurbLongAfternoonShifts(false); }},
        {*ICurbLongNightShifts, [&] { return in.CurbLongNightShifts(); },
            [&] { ICurbLongNightShifts->CurbLongNightShiftsAt = in.CurbLongNightShiftsAt(); },
            [&] { settings.SetCurbLongNightShifts(false); }},
        {*ILeftCurbLongRest, [&] { return in.LeftCurbLongRest(); },
            [&] { ILeftCurbLongRest->LeftCurbLongRestAt = in.LeftCurbLongRestAt(); },
            [&] { settings.SetLeftCurbLongRest(false); }},
        {*ILeftCurbLongWork, [&] { return in.LeftCurbLongWork(); },
            [&] { ILeftCurbLongWork->LeftCurbLongWorkAt = in.LeftCurbLongWorkAt(); },
            [&] { settings.SetLeftCurbLongWork(false); }},
        {*ICurbWorkDays, [&] { return in.CurbWorkDays(); },
            [&] { ICurbWorkDays->CurbWorkDaysAt = in.CurbWorkDaysAt(); },
            [&] { settings.SetCurbWorkDays(false); }},
        {*ICurbRestDays, [&] { return in.CurbRestDays(); },
            [&] { ICurbRestDays->CurbRestDaysAt = in.CurbRestDaysAt(); },
            [&] { settings.SetCurbRestDays(false); }},
        {*ICurbReadings, [&] { return in.CurbReadings(); },
            [&] { ICurbReadings->CurbReadingsAt = in.CurbReadingsAt(); },
            [&] { settings.SetCurbReadings(false); }},
        {*ICurbReadingsRandomly, [&] { return in.CurbReadingsRandomly(); },
            [&] { ICurbReadingsRandomly->CurbReadingsAt = in.CurbReadingsRandomlyAt(); },
            [&] { settings.SetCurbReadingsRandomly(false); }},
        {*IDay, [&] { return in.Day(); }, [] {}, [&] { settings.SetDay(false); }},
        {*ITFT, [&] { return in.TFT(); }, [] {}, [&] { settings.SetTFT(false); }},
    };

    for (const TChainStep& link : chain) {
        // The input is set for a step that will not run as well, since it still has to pass the
        // list on.
        link.step.SetPseudoDaysIn(*input);
        link.giveParameters();
        try {
            if (link.runs()) {
                link.step.Manipulate(messages);
                // The Day step has passed its input through; nothing is reported.
                if (&link.step == IDay.get() && IDay->WakingReadingProblem())
                    settings.SetDay(false);
            } else {
                link.step.PassThrough();
            }
        } catch (const std::exception& e) {
            // An exception ends only the step that threw it: its message is added, its setting is
            // switched off where it has one to switch, and the chain goes on.
            if (link.switchOff) {
                errors += MessageOf(e) + QStringLiteral("\r\n");
                link.switchOff();
            } else {
                errors += QStringLiteral("Error while adding a random absolute error to the readings: ")
                    + MessageOf(e) + QStringLiteral("\r\n");
            }
        }
        // Reached whether the step ran, passed its input through or failed, so the links stay
        // joined.
        input = &link.step.PseudoDaysOut();
        // Later owners replace earlier ones. If ICurbRestDays makes its own list and the steps
        // after it pass it through, ICurbRestDays is returned.
        if (link.step.OwnsOutput())
            owner = &link.step;
    }
    FErrorMessage = errors;
    return owner;
}

void TInterpreter::Interpret(const TSpirometryRecordReadOnly& p, IProcessUserMessage* messages)
{
    // The span is checked before any day is built, because the calendar makes a day for every date
    // in between and one wrong date could ask for a huge number of them.
    CheckSpan(p.Timeline());
    BuildCalendarDays(p);
    FErrorMessage.clear();
    // A null owner means that no step made its own list. The calendar list then becomes the
    // result, and a new empty one takes its place so that the next run has a list to fill.
    TPartialInterpretation* owner = RunChain(p, messages);

    // The chain's output holds the days of the last step that made its own
    // (the steps after it passed them through, with the same list data):
    // the result takes that list over instead of copying it.
    std::unique_ptr<TPseudoDayListContainer> result = owner != nullptr
        ? owner->TakeOwnOutput()
        : std::exchange(FInitialPseudoDayList, std::make_unique<TPseudoDayListContainer>());
    // Comments are marked on the finished list, since the steps may have changed which days there
    // are.
    result->Editable().markComments(p.Comments());
    FPseudoDaysOut = std::move(result);
}
