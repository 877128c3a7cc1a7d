/*
 * Rewrites a record so that each working period with readings becomes five days and each rest
 * period with readings two, whatever its length. TFTManipulate stores the source, destination and
 * analysis for the other methods and hands over the periods in order. AddPeriod gathers the days
 * with readings in FUsed, and their number selects a pattern of copied and averaged days. A period
 * without readings, or not known to be work or rest, yields a single empty day.
 */
#include "analysis/TFTManipulation.h"

#include "analysis/InterpretationError.h"
#include "foundation/core/RealNumbers.h"
#include "foundation/core/UpdateBracket.h"
#include "record/SpirometryFactory.h"
#include "record/SpirometryInterpretedReading.h"

#include <memory>

namespace {

// 00:00 on 1 January 1900.
constexpr TDateTime SyntheticReadingDate = 2.0;

// A waking's index may refer to no record, as the -1 stored by AddSynthetic does.
bool ItemAt(const TPseudoDayReadOnly& day, int index)
{
    return index >= 0 && index < day.Records().Count();
}

} // namespace

void TFTManipulation::TFTManipulate(
    const TPseudoDayListReadOnly& source, TPseudoDayList& dest, const I252Analysis& analysis)
{
    FSourcelist = &source;
    FDestlist = &dest;
    CData = &analysis;
    // The destination is emptied before any source day is read, so the two must be different
    // lists.
    FDestlist->Clear();
    FDestlist->CopyNonListData(source);
    TPseudoDayTypes types = source.DayTypes();
    types.Include(pdt252);
    FDestlist->SetDayTypes(types);
    // When this raises, the destination is already empty and marked pdt252; a caller that needs
    // days in it has to refill it.
    if (!analysis.DataValid())
        throw EInterpretationError(QStringLiteral("Must have valid data to perform 252 interpretation"));
    const TPeriodListReadOnly& periods = analysis.Periods();
    for (int p = 0; p < periods.Count(); ++p)
        AddPeriod(periods.getByIndex(p));
}

void TFTManipulation::AddPeriod(const TOnePeriod& period)
{
    // Holds source indexes, with unread days closed up: a period of days 10 to 14 without readings
    // on 12 gives 10, 11, 13, 14, and is treated as four days long.
    FUsed.clear();
    for (int32_t d = period.FirstDay(); d <= period.LastDay(); ++d) {
        if (CData->DayPef(d).Count() > 0)
            FUsed.push_back(d);
    }
    const int n = static_cast<int>(FUsed.size());
    const T3S working = period.Working();
    if (n == 0) {
        AddEmptyDay(working == tsYes ? osGenericWork : working == tsNo ? osRest : osBlank, 0, period);
        return;
    }
    // These days have readings, but none is used; only their number is kept, as the period length.
    if (working == tsNotSure) {
        AddEmptyDay(osBlank, n, period);
        return;
    }
    // Takes a position in FUsed and passes on the source index found there, which is what AddCopy
    // expects.
    auto copy = [this](int i) { AddCopy(FUsed[static_cast<size_t>(i)]); };
    if (working == tsYes) {
        switch (n) {
        case 1:
            for (int k = 0; k < 5; ++k)
                copy(0);
            break;
        case 2:
            copy(0);
            // The two real days stay at the ends, with three identical averages of both between
            // them.
            for (int k = 0; k < 3; ++k)
                AddSynthetic(0, 1);
            copy(1);
            break;
        case 3:
            copy(0);
            AddSynthetic(0, 1);
            copy(1);
            AddSynthetic(1, 2);
            copy(2);
            break;
        case 4:
            copy(0);
            copy(1);
            AddSynthetic(1, 2);
            copy(2);
            copy(3);
            break;
        case 5:
            for (int k = 0; k < 5; ++k)
                copy(k);
            break;
        default:
            // The first four days are kept and all later ones merged into the fifth: with n = 8,
            // positions 4 to 7 are averaged.
            for (int k = 0; k < 4; ++k)
                copy(k);
            AddSynthetic(4, n - 1);
            break;
        }
        return;
    }
    switch (n) {
    case 1:
        copy(0);
        copy(0);
        break;
    case 2:
        copy(0);
        copy(1);
        break;
    case 3:
    case 4:
    case 5:
        // The last rest day is kept as it is and the earlier ones are merged: n = 4 averages
        // positions 0 to 2 and copies 3.
        AddSynthetic(0, n - 2);
        copy(n - 1);
        break;
    default:
        AddSynthetic(0, 4);
        // With n = 6 this second day is built from position 5 alone.
        AddSynthetic(5, n - 1);
        break;
    }
}

// The empty day spans its period, so that the rebuilt days keep their dates.
void TFTManipulation::AddEmptyDay(TarvoShiftType shift, int32_t periodLength, const TOnePeriod& period)
{
    auto day = std::make_unique<TPseudoDayContainer>();
    TPseudoDay& d = day->Editable();
    d.SetShift(shift);
    d.SetTFTPeriodLength(periodLength);
    d.SetTFTDaysUsed(0);
    d.SetStartDT(period.StartDT());
    d.SetEndDT(period.EndDT());
    FDestlist->Add(std::move(day));
}

void TFTManipulation::AddCopy(int32_t dayIndex)
{
    auto day = std::make_unique<TPseudoDayContainer>(FSourcelist->getPseudoDayReadOnly(dayIndex));
    day->Editable().SetTFTPeriodLength(static_cast<int>(FUsed.size()));
    day->Editable().SetTFTDaysUsed(1);
    FDestlist->Add(std::move(day));
}

// Merges the used days at positions first to last, both included, into one day. Unlike AddCopy it
// takes positions in FUsed, not source indexes. The new day runs from the start of the first to
// the end of the last, so unread days between them fall within its span.
void TFTManipulation::AddSynthetic(int first, int last)
{
    auto container = std::make_unique<TPseudoDayContainer>();
    TPseudoDay& day = container->Editable();
    day.SetTFTPeriodLength(static_cast<int>(FUsed.size()));
    day.SetTFTDaysUsed(last - first + 1);

    const TPseudoDayReadOnly& firstDay = FSourcelist->getPseudoDayReadOnly(FUsed[static_cast<size_t>(first)]);
    const TPseudoDayReadOnly& lastDay = FSourcelist->getPseudoDayReadOnly(FUsed[static_cast<size_t>(last)]);
    TarvoShiftType shift = firstDay.Shift();
    Extended sumMin = 0;
    Extended sumMax = 0;
    Extended total = 0;
    int64_t readings = 0;
    for (int i = first; i <= last; ++i) {
        const int32_t index = FUsed[static_cast<size_t>(i)];
        const TPseudoDayReadOnly& source = FSourcelist->getPseudoDayReadOnly(index);
        // One differing shift is enough to make the merged day generic work, and no later day can
        // change it back.
        if (source.Shift() != shift)
            shift = osGenericWork;
        const TExtendedMaxMinMeanTotalSDReadOnly& pef = CData->DayPef(index);
        sumMin += pef.Min();
        sumMax += pef.Max();
        total += pef.Total();
        readings += pef.Count();
    }
    day.SetShift(shift);
    day.SetStartDT(firstDay.StartDT());
    day.SetEndDT(lastDay.EndDT());

    const int days = last - first + 1;
    // Low and high weigh each day equally, whereas the mean weighs each reading. Days reading 400,
    // 500 and 420, 480, 540 give low 410, high 520 and mean 2340 / 5 = 468.
    const Extended low = sumMin / days;
    const Extended high = sumMax / days;
    const Extended mean = readings > 0 ? total / readings : 0;

    for (int i = first; i <= last; ++i) {
        const TPseudoDayReadOnly& source = FSourcelist->getPseudoDayReadOnly(FUsed[static_cast<size_t>(i)]);
        for (int w = 0; w < source.Wakings().Count(); ++w) {
            const TWaking& original = source.Wakings().getByIndex(w);
            auto waking = std::make_shared<TWaking>();
            waking->Copy(original);
            // The indexes point into the source day's records and would be wrong in the merged
            // day, so the times they lead to are stored in the waking and the indexes then set to
            // -1. Where an index refers to no record, the copied time stays.
            if (ItemAt(source, original.WRIndex()))
                waking->SetWRDT(source.Records().getSpirometryReadOnly(original.WRIndex()).DateTime());
            if (ItemAt(source, original.WIndex()))
                waking->SetWDT(source.Records().getSpirometryReadOnly(original.WIndex()).DateTime());
            waking->SetWRIndex(-1);
            waking->SetWIndex(-1);
            day.Wakings().Add(std::move(waking));
        }
    }

    TSpirometryList& items = day.Records();
    {
        TUpdateBracket<TVaskList> bracket(items);
        // The middle value is chosen so that the three average to the true mean: 3 x 468 - 520 -
        // 410 = 474, and 410, 474 and 520 average 468. With skewed readings it can fall outside
        // low to high.
        for (float value :
            {static_cast<float>(low), static_cast<float>(3 * mean - high - low), static_cast<float>(high)}) {
            auto reading = std::make_unique<TSpirometryInterpretedReadingContainer>();
            // All three share one fixed date outside the day's own span, so their times tell
            // nothing about when readings were taken.
            reading->Editable().SetDateTime(SyntheticReadingDate);
            reading->Editable().SetReading(value);
            items.Add(std::move(reading));
        }
        for (int i = first; i <= last; ++i) {
            const TSpirometryListReadOnly& records =
                FSourcelist->getPseudoDayReadOnly(FUsed[static_cast<size_t>(i)]).Records();
            for (int r = 0; r < records.Count(); ++r) {
                // Only event markers are carried over; the three values above stand in for the
                // source readings, which would otherwise count twice.
                if (records.getSpirometryReadOnly(r).IsEventMarker())
                    items.Add(FactoryCreateCopy(records.getSpirometryReadOnly(r)));
            }
        }
    }
    FDestlist->Add(std::move(container));
}
