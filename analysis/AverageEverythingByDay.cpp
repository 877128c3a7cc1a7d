/*
 * Collects readings, custom measures, work exposures and sleeps per analysed day and folds the
 * daily PEF figures into statistics of the whole record. Prepare creates the days, the Update
 * methods feed them by index, FinaliseDay closes one day and Finalise closes the record
 * statistics. Each day remembers by index at most one open exposure and one open sleep, -1 meaning
 * none. Days must be finalised in ascending order, each before the next day's events are fed,
 * because FinaliseDay opens the carried spans in the next day, where a later end of work or waking
 * has to find them.
 */
#include "analysis/AverageEverythingByDay.h"

#include "foundation/core/DateTime.h"
#include "foundation/core/TextFileWriters.h"
#include "record/SpirometryEvents.h"

TDateTime TWorkExposureLengthListReadOnly::TotalTimeWorked() const
{
    // An exposure without an end adds 0. Work from 08:00 to 12:00 and from 13:00 to 17:00 gives
    // 8/24, about 0.333.
    TDateTime total = 0;
    for (int i = 0; i < Count(); ++i)
        total += getByIndex(i).TimeWorked();
    return total;
}

TDateTime TSleepingLengthListReadOnly::TotalTimeSlept() const
{
    TDateTime total = 0;
    for (int i = 0; i < Count(); ++i)
        total += getByIndex(i).TimeSlept();
    return total;
}

TAverageEverythingByDay::TAverageEverythingByDay(int customs)
{
    // All accumulators exist from the start, since UpdateCustom addresses them by index and never
    // adds one.
    for (int c = 0; c < customs; ++c)
        FCustoms.Editable()->Add(new TExtendedMaxMinMeanTotalSDContainer());
}

void TAverageEverythingByDay::UpdateWorkExposure(const TSpirometryItemReadOnly& item, int32_t itemIndex)
{
    TWorkExposureLengthList& list = *FWorkExposures.Editable();
    if (item.ItemType() == oeStartWork) {
        auto* exposure = new TWorkExposureLength();
        exposure->FExposureIndex = static_cast<const TSpirometryStartWorkReadOnly&>(item).ExposureIndex();
        exposure->FStartDT = item.DateTime();
        exposure->FStartIndex = itemIndex;
        list.Add(exposure);
        // Only the newest exposure can be closed. If another was still open, it keeps end
        // date-time 0 and so counts no time.
        WorkExposuresIndex = list.Count() - 1;
    } else if (item.ItemType() == oeEndWork && WorkExposuresIndex >= 0) {
        TWorkExposureLength& open = list.getByIndex(WorkExposuresIndex);
        open.FEndDT = item.DateTime();
        open.FEndIndex = itemIndex;
        WorkExposuresIndex = -1;
    }
}

void TAverageEverythingByDay::StartCarriedExposure(int32_t exposureIndex, TDateTime startDT)
{
    auto* exposure = new TWorkExposureLength();
    exposure->FExposureIndex = exposureIndex;
    exposure->FStartDT = startDT;
    // Ends where it starts until it is closed, so it has no length if read before then. The start
    // index stays -1 because no item of this day opened it.
    exposure->FEndDT = startDT;
    FWorkExposures.Editable()->Add(exposure);
    WorkExposuresIndex = FWorkExposures.Count() - 1;
}

// The end index stays -1, as no item ended the exposure. The returned exposure index lets the
// caller open the continuation in the next day.
int32_t TAverageEverythingByDay::EndOpenExposure(TDateTime endDT)
{
    if (WorkExposuresIndex < 0)
        return -1;
    TWorkExposureLength& open = FWorkExposures.Editable()->getByIndex(WorkExposuresIndex);
    open.FEndDT = endDT;
    WorkExposuresIndex = -1;
    return open.FExposureIndex;
}

void TAverageEverythingByDay::UpdateSleep(
    int32_t itemIndex, const TSpirometryItemReadOnly& item, bool firstDay)
{
    TSleepingLengthList& list = *FSleeps.Editable();
    if (item.ItemType() == oeGoToBed) {
        auto* sleep = new TSleepingLength();
        sleep->FStartDT = item.DateTime();
        sleep->FStartIndex = itemIndex;
        list.Add(sleep);
        SleepsIndex = list.Count() - 1;
    } else if (item.ItemType() == oeWakeUp) {
        if (SleepsIndex >= 0) {
            TSleepingLength& open = list.getByIndex(SleepsIndex);
            open.FEndDT = item.DateTime();
            open.FEndIndex = itemIndex;
            // Marks the sleep as closed, so a second waking does not move its end.
            SleepsIndex = -1;
        } else if (firstDay) {
            auto* sleep = new TSleepingLength();
            // DayNumber drops the time of day: a first waking at 07:30 gives a sleep of 7.5/24 =
            // 0.3125 days. The sleep is complete at once, so SleepsIndex stays -1.
            sleep->FStartDT = DayNumber(item.DateTime());
            sleep->FEndDT = item.DateTime();
            sleep->FEndIndex = itemIndex;
            list.Add(sleep);
        }
    }
}

void TAverageEverythingByDay::StartCarriedSleep(TDateTime startDT)
{
    auto* sleep = new TSleepingLength();
    sleep->FStartDT = startDT;
    sleep->FEndDT = startDT;
    FSleeps.Editable()->Add(sleep);
    SleepsIndex = FSleeps.Count() - 1;
}

bool TAverageEverythingByDay::EndOpenSleep(TDateTime endDT)
{
    if (SleepsIndex < 0)
        return false;
    FSleeps.Editable()->getByIndex(SleepsIndex).FEndDT = endDT;
    SleepsIndex = -1;
    return true;
}

namespace {

// Drops the spans that start after the limit and ends the others at the
// limit at the latest; no span ends before it starts.
template <class TSpanList> void LimitSpanList(TSpanList& spans, std::optional<TDateTime> limit)
{
    // Runs backwards because deleting an item moves the later ones down, which would make a
    // forward loop skip one.
    for (int i = spans.Count() - 1; i >= 0; --i) {
        auto& span = spans.getByIndex(i);
        // A span that starts exactly at the limit stays.
        if (limit && span.FStartDT > *limit) {
            spans.Delete(i);
            continue;
        }
        if (limit && span.FEndDT > *limit) {
            span.FEndDT = *limit;
            // The end no longer matches the item that closed the span.
            span.FEndIndex = -1;
        }
        // End 0 marks a span that never ended and is left alone. Otherwise a start at 22:00 with
        // an end at 21:00 becomes 22:00 to 22:00, so no length is negative.
        if (span.FEndDT != 0 && span.FEndDT < span.FStartDT)
            span.FEndDT = span.FStartDT;
    }
}

} // namespace

// Call this with no span open: deletions do not adjust WorkExposuresIndex or SleepsIndex, which
// could then point at the wrong item.
void TAverageEverythingByDay::LimitSpans(std::optional<TDateTime> lastRecordedMarker)
{
    LimitSpanList(*FWorkExposures.Editable(), lastRecordedMarker);
    LimitSpanList(*FSleeps.Editable(), lastRecordedMarker);
}

// --- The day list ------------------------------------------------------------------

int32_t TAverageEverythingByDayListReadOnly::DateToIndex(TDateTime date) const
{
    // Compares whole days, so 23:00 two dates after the start gives 2. A date before the start
    // gives a negative index; the range is not checked here.
    return DayNumber(date) - DayNumber(Data().FStartDate);
}

void TAverageEverythingByDayListReadOnly::ToFile(TextFile& F, const TDayDVFunction& DV) const
{
    for (int i = 0; i < Count(); ++i) {
        const TAverageEverythingByDay& day = getByIndex(i);
        // The date follows from the position, so day i is taken to lie i calendar days after the
        // start date.
        const TDateTime date = DayNumber(Data().FStartDate) + i;
        WriteDateBackslashed(F, date);
        WriteText(F, QStringLiteral(","));
        WriteDayName(F, date);
        WriteText(F, QStringLiteral(","));
        WriteInteger(F, day.PEF().Count());
        // DV is asked only about days with readings; the line of any other day stops after the
        // count 0.
        if (day.PEF().Count() > 0) {
            WriteText(F, QStringLiteral(","));
            day.PEF().ToFile(F);
            const TDVTypes dv = DV(i);
            WriteText(F, QStringLiteral(","));
            WriteFloat(F, dv.P);
            WriteText(F, QStringLiteral(","));
            WriteFloat(F, dv.WR);
        }
        WriteNewLine(F);
    }
    WriteNewLine(F);
}

void TAverageEverythingByDayList::Prepare(int days, int customs)
{
    Clear();
    TAverageEverythingByDayListBase& d = Data();
    // The record statistics live in the list's base object, beside the days, and need a reset of
    // their own.
    d.FMaxs.Editable()->Initialise();
    d.FMeans.Editable()->Initialise();
    d.FMins.Editable()->Initialise();
    d.FReadings.Editable()->Initialise();
    d.FModeReadings.Editable()->Initialise();
    for (int i = 0; i < days; ++i)
        Add(new TAverageEverythingByDay(customs));
}

void TAverageEverythingByDayList::UpdateReading(int DayIndex, float value) const
{
    getByIndex(DayIndex).EditablePEF().Update(value);
}

void TAverageEverythingByDayList::UpdateCustom(int DayIndex, int CustomIndex, float value) const
{
    getByIndex(DayIndex).EditableCustoms().getByIndex(CustomIndex)->Update(value);
}

void TAverageEverythingByDayList::UpdateEvent(
    int DayIndex, int32_t itemIndex, const TSpirometryItemReadOnly& item) const
{
    TAverageEverythingByDay& day = getByIndex(DayIndex);
    day.UpdateWorkExposure(item, itemIndex);
    day.UpdateSleep(itemIndex, item, DayIndex == 0);
}

void TAverageEverythingByDayList::FinaliseDay(const TPseudoDayListReadOnly& analysedDays, int DayIndex) const
{
    if (DayIndex == 0)
        SetStartDate(DayNumber(analysedDays.getPseudoDayReadOnly(0).StartDT()));
    std::optional<TDateTime> nextStart;
    // Stays empty for the last day, whose open spans then end without being carried on.
    if (DayIndex + 1 < Count())
        nextStart = analysedDays.getPseudoDayReadOnly(DayIndex + 1).StartDT();
    std::optional<TDateTime> lastRecordedMarker;
    // 0 stands for no marker. Passed on as a limit it would drop every span that starts after
    // date-time 0.
    if (analysedDays.ClosingMarkersAfter() != 0)
        lastRecordedMarker = analysedDays.ClosingMarkersAfter();
    FinaliseDay(DayIndex, analysedDays.getPseudoDayReadOnly(DayIndex).EndDT(), nextStart, lastRecordedMarker);
}

void TAverageEverythingByDayList::FinaliseDay(int DayIndex, TDateTime dayEnd,
    std::optional<TDateTime> nextDayStart, std::optional<TDateTime> lastRecordedMarker) const
{
    TAverageEverythingByDay& day = getByIndex(DayIndex);
    TExtendedMaxMinMeanTotalSD& pef = day.EditablePEF();
    pef.Finalise();
    // Days without readings stay out of the record statistics: counts of 6, 0 and 4 give a mean of
    // 5 readings, not 3.33.
    if (pef.Count() > 0) {
        TAverageEverythingByDayListBase& d = Data();
        d.FMaxs.Editable()->Update(pef.Max());
        d.FMeans.Editable()->Update(pef.Mean());
        d.FMins.Editable()->Update(pef.Min());
        d.FReadings.Editable()->Update(pef.Count());
        d.FModeReadings.Editable()->Update(pef.Count());
    }
    // Work from 22:00 to 06:00 across a day boundary at midnight becomes 2 hours here and 6 hours
    // in the next day, both under the same exposure index.
    const int32_t carriedExposure = day.EndOpenExposure(dayEnd);
    if (carriedExposure >= 0 && nextDayStart)
        getByIndex(DayIndex + 1).StartCarriedExposure(carriedExposure, *nextDayStart);
    // EndOpenSleep must stand first in the condition: it closes the sleep as a side effect, which
    // the last day needs too although nothing is carried on.
    if (day.EndOpenSleep(dayEnd) && nextDayStart)
        getByIndex(DayIndex + 1).StartCarriedSleep(*nextDayStart);
    // Comes after both closings, so that spans ended at the day's end are limited as well and no
    // open index is left when items are deleted.
    day.LimitSpans(lastRecordedMarker);
    const TExtendedMaxMinMeanTotalSDList& customs = day.EditableCustoms();
    for (int c = 0; c < customs.Count(); ++c)
        customs.getByIndex(c)->Finalise();
}

// Belongs after the last FinaliseDay, which is what feeds these five statistics.
void TAverageEverythingByDayList::Finalise() const
{
    TAverageEverythingByDayListBase& d = Data();
    d.FMaxs.Editable()->Finalise();
    d.FMeans.Editable()->Finalise();
    d.FMins.Editable()->Finalise();
    d.FReadings.Editable()->Finalise();
    d.FModeReadings.Editable()->Finalise();
}
