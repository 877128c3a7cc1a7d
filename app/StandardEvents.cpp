/*
 * Adds wake, work and bed events to the days of a record, as the steps of a batch run. The dialog
 * fills SetEventsInfo, InitialiseSetEvents then moves times that pass midnight, and SetEvents
 * reads those settings for each record, so the steps must run in that order. SetEvents analyses
 * the record into days first, then edits the timeline day by day according to what each day held
 * before the edits.
 */
#include "app/StandardEvents.h"

#include "analysis/CalculateTarvo2bScore.h"
#include "analysis/PseudoDay.h"
#include "foundation/core/DateTime.h"
#include "foundation/core/Finally.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/CachedForm.h"
#include "foundation/ui/ModalResult.h"
#include "record/SpirometryItem.h"
#include "record/SpirometryRecord.h"
#include "record/WorkExposure.h"
#include "session/SessionDialogs.h"
#include "windows/entry/SetEventOptions.h"

#include <cmath>
#include <memory>
#include <optional>

// The settings do not depend on the record, so one record and many share the same dialog.
bool TStandardEvents::VCLStartSetEventsOne(TSpirometryRecordContainer&)
{
    return VCLStartSetEventsMany();
}

bool TStandardEvents::VCLStartSetEventsMany()
{
    TFormLease<TfSetEventOptions> form;
    form->setFormFromOptions(SetEventsInfo);
    // Any other way of closing the dialog leaves SetEventsInfo as it was.
    if (form->ShowModal() != mrOk)
        return false;
    form->setOptionsFromForm(SetEventsInfo);
    return true;
}

void TStandardEvents::InitialiseSetEvents()
{
    // Times are fractions of a day, so adding 1 moves one to the next day: work from 22:00 (0.917)
    // to 06:00 (0.25) ends at 1.25. A second call changes nothing, as 1.25 is no longer below
    // 0.917.
    if (SetEventsInfo.EndWork < SetEventsInfo.StartWork)
        SetEventsInfo.EndWork += 1;
    if (SetEventsInfo.Bed < SetEventsInfo.Wake)
        SetEventsInfo.Bed += 1;
}

namespace {

// The position of the exposure of that description (ignoring case), added
// when the record lacks it; 0 for none.
int32_t WorkExposureIndex(TSpirometryRecord& record, const QString& description)
{
    if (description.isEmpty())
        return 0;
    TWorkExposureList& exposures = record.Demographic().Interpretation().WorkExposures();
    for (int i = 0; i < exposures.Count(); ++i)
        if (exposures.Locked().getWorkExposureReadOnly(i).Description().compare(
                description, Qt::CaseInsensitive)
            == 0)
            return i;
    // Counted before the add, this is the index the new exposure is given. A position beyond the
    // palette starts again at its first colour.
    const int position = exposures.Count();
    exposures.Add(
        description, true, DefaultWorkExposureColours[position % DefaultWorkExposureColours.size()]);
    return position;
}

// A time of day in whole milliseconds.
TDateTime MinutesLater(TDateTime value, int minutes)
{
    // Whole numbers keep the fraction of a day from gathering rounding errors: 07:00 and -2 give
    // 25,200,000 - 120,000 = 25,080,000, which is 06:58.
    return MSecsToDateTime(DateTimeToMSecs(value) + int64_t(minutes) * 60 * 1000);
}

// The first event of each kind among the day's items.
struct TDayEvents
{
    // These point into the list given to the constructor and own nothing; null means the day has
    // no event of that kind.
    const TSpirometryItemReadOnly* Wake = nullptr;
    const TSpirometryItemReadOnly* StartWork = nullptr;
    const TSpirometryItemReadOnly* EndWork = nullptr;
    const TSpirometryItemReadOnly* Bed = nullptr;

    explicit TDayEvents(const TSpirometryListReadOnly& items)
    {
        for (int i = 0; i < items.Count(); ++i) {
            const TSpirometryItemReadOnly& item = items.getSpirometryReadOnly(i);
            // Picks the member to fill by the item's kind, null for other kinds. A member already
            // filled is kept, so a later event of the same kind is passed over.
            const TSpirometryItemReadOnly** first = item.ItemType() == oeWakeUp ? &Wake
                : item.ItemType() == oeStartWork                                ? &StartWork
                : item.ItemType() == oeEndWork                                  ? &EndWork
                : item.ItemType() == oeGoToBed                                  ? &Bed
                                                                                : nullptr;
            if (first && !*first)
                *first = &item;
        }
    }
    bool Any() const { return Wake || StartWork || EndWork || Bed; }
};

} // namespace

bool TStandardEvents::SetEvents(TSpirometryRecordContainer& record, const TVclProcOfObject& Proc)
{
    const TSetEventsOptions& o = SetEventsInfo;
    TSpirometryRecord& editable = record.Editable();

    auto analysis = std::make_unique<TCalculateTarvo2bScore>();
    analysis->Interpreter().setInterpretation(
        record.Locked().Demographic().SolarInterpretation(), record.Locked());
    // Done before the update bracket opens, so the days come from the record as it stood before
    // this run.
    analysis->Calculate(record.Locked(), PopupUserMessages().get());

    Proc([&editable] { editable.BeginUpdates(); });
    // Made only after BeginUpdates has succeeded, so a failed begin is not followed by an end.
    const TFinally endUpdates([&] { Proc([&editable] { editable.EndUpdates(); }); });
    // Inside the bracket, so that the record's clients hear of the run once.
    const int32_t exposure = WorkExposureIndex(editable, o.WorkExposure);
    const TPseudoDayListReadOnly& days = analysis->PseudoDays();
    TSpirometryList& timeline = editable.Timeline();
    const int cycle = o.ConsecutiveWorkDays + o.ConsecutiveRestDays;
    for (int n = days.Count() - 1; n >= 0; --n) {
        const TPseudoDayReadOnly& day = days.ReadOnlyItem(n);
        const TDayEvents present(day.Records());
        // Wake time of day, read before any deletion.
        const std::optional<int32_t> wakeTime =
            present.Wake ? std::optional<int32_t>(TimeOfDayMSecs(present.Wake->DateTime())) : std::nullopt;
        // After the deletion the pointers in present are only compared with null and never
        // followed, which is why the wake time is copied above.
        TarvoEventTypes toDelete;
        if (o.DeleteWake)
            toDelete.Include(oeWakeUp);
        if (o.DeleteStartWork)
            toDelete.Include(oeStartWork);
        if (o.DeleteEndWork)
            toDelete.Include(oeEndWork);
        if (o.DeleteBed)
            toDelete.Include(oeGoToBed);
        if (!toDelete.IsEmpty())
            timeline.DeleteRecordsByTime(day.StartDT(), day.EndDT(), toDelete);

        // Midnight at the start of the day's first date. The times are added to it, so a bed time
        // of 1.02 falls on the following date.
        const TDateTime base = std::floor(day.StartDT());
        // By weekday, a DayOfWeek of 2 gives index (2 + 5) % 7 = 0 and 1 gives index 6. By cycle,
        // 5 work and 2 rest days make days 0 to 4 work, 5 and 6 rest, and 7 work again. An empty
        // cycle has no work days, and testing it first avoids a division by zero.
        const bool workDay = o.WorkDayMethod == wdmDaysOfWeek
            ? o.WorkDays[(DayOfWeek(base + EncodeTime(0, 0, 1, 0)) + 5) % 7]
            : cycle > 0 && n % cycle < o.ConsecutiveWorkDays;
        // set is the switch for the kind of event, same the day's existing event of that kind.
        // With aewWhenNoEvents, one event of any of the four kinds blocks them all.
        const auto allowed = [&](bool set, const TSpirometryItemReadOnly* same) {
            if (!set)
                return false;
            switch (o.AddIfPresent) {
            case aewAlways:
                return true;
            case aewWhenNoMatchingEvent:
                return same == nullptr;
            case aewWhenNoEvents:
                return !present.Any();
            }
            return false;
        };
        if (allowed(o.SetWake, present.Wake))
            timeline.AddEvent(base + MinutesLater(o.Wake, -2), oeWakeUp);
        if (allowed(o.SetBed, present.Bed))
            timeline.AddEvent(base + MinutesLater(o.Bed, 2), oeGoToBed);
        if (workDay && allowed(o.SetStartWork, present.StartWork)) {
            // A start at 08:00 is entered as 07:59. If the day's own wake event is at 08:30, later
            // than that, the start becomes 08:31, so work does not begin before waking.
            TDateTime start = MinutesLater(o.StartWork, -1);
            if (wakeTime && *wakeTime > DateTimeToMSecs(start))
                start = MinutesLater(MSecsToDateTime(*wakeTime), 1);
            timeline.AddStartWorkEvent(base + start, exposure);
        }
        if (workDay && allowed(o.SetEndWork, present.EndWork))
            timeline.AddEvent(base + MinutesLater(o.EndWork, 1), oeEndWork);
    }
    return true;
}

void TStandardEvents::VCLEndSetEvents()
{
    ShowMessageBox(QStringLiteral("Finished adding events"), MB_OK);
}
