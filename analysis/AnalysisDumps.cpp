/*
 * Writes the results of one analysis as plain text lines into a file that is already open. Each
 * dump walks one result structure from front to back, hands its numbers to the shared writers and
 * ends the lines itself or through WriteModeLine. Nothing is kept between calls, so the dumps can
 * run in whatever order the caller wants in its file.
 */
#include "analysis/AnalysisDumps.h"

#include "analysis/HourBins.h"
#include "foundation/core/TextFileWriters.h"

#include <array>

namespace {

// Commas go between the values only and no line end follows, so a caller can put other fields
// before the list and must end the line itself.
void WriteReals(TextFile& F, std::initializer_list<Extended> values)
{
    bool first = true;
    for (Extended v : values) {
        if (!first)
            WriteComma(F);
        WriteFloat(F, v);
        first = false;
    }
}

void WriteModeLine(TextFile& F, const TIntegerMaxMinModeTotalReadOnly& times)
{
    WriteInteger(F, times.Min());
    WriteComma(F);
    WriteInteger(F, times.Mode());
    WriteComma(F);
    WriteInteger(F, times.Max());
    WriteNewLine(F);
}

} // namespace

void DumpDayMinMeanMax(TextFile& F, std::span<const TExtendedMaxMinMeanTotalSDReadOnly* const> days)
{
    for (size_t i = 0; i < days.size(); ++i) {
        WriteInteger(F, static_cast<int64_t>(i));
        WriteReals(F, {days[i]->Min(), days[i]->Mean(), days[i]->Max()});
        WriteNewLine(F);
    }
}

void DumpPeriodMinMeanMax(TextFile& F, const TPeriodListReadOnly& periods)
{
    for (int k = 0; k < periods.Count(); ++k) {
        const TOnePeriod& p = periods.getByIndex(k);
        // Three groups of three: the statistics of the daily minima, then of the means, then of
        // the maxima. The highest daily mean, for instance, is the sixth field.
        WriteReals(F,
            {p.Mins().Min(), p.Mins().Mean(), p.Mins().Max(), p.Means().Min(), p.Means().Mean(),
                p.Means().Max(), p.Maxs().Min(), p.Maxs().Mean(), p.Maxs().Max()});
        WriteNewLine(F);
    }
}

void DumpScoreData(TextFile& F, const TComplexListReadOnly& complexes)
{
    for (int k = 0; k < complexes.Count(); ++k) {
        complexes.getByIndex(k).DumpEverything(F);
        WriteNewLine(F);
    }
}

void DumpDiurnalVariations(TextFile& F, std::span<const TDVTypes> days)
{
    for (const TDVTypes& dv : days) {
        WriteReals(F, {dv.P, dv.WR});
        WriteNewLine(F);
    }
}

void DumpHourlyPEFs(TextFile& F, const TAveragePefByHourByShiftReadOnly& curves)
{
    const TModeWorkTimesByShift& modes = curves.ModeWorkTimes();
    // The index c picks from this array and from times below, so both must keep the same sequence
    // of shifts; otherwise a curve would follow another shift's work times.
    const std::array<const TAveragePefByHourReadOnly*, 5> order{
        &curves.Rest(), &curves.Work(), &curves.Day(), &curves.Afternoon(), &curves.Night()};
    for (size_t c = 0; c < order.size(); ++c) {
        // Each curve takes three lines, two of work times and one of bin means, which makes 15
        // lines for the five curves.
        for (int i = 0; i < 2; ++i) {
            const std::array<const TIntegerMaxMinModeTotalReadOnly*, 5> times{&modes.getRest(i),
                &modes.getWork(i), &modes.getDay(i), &modes.getAfternoon(i), &modes.getNight(i)};
            WriteModeLine(F, *times[c]);
        }
        for (int b = 0; b < HourBinCount; ++b) {
            WriteFloat(F, order[c]->getPEF(b).Mean());
            WriteComma(F);
        }
        WriteNewLine(F);
    }
}

void DumpPEFsByDayOfPeriod(TextFile& F, const TAverageDayOfPeriodByShift& days)
{
    for (const TAverageDayOfPeriodListReadOnly* list :
        {&days.Rest(), &days.Work(), &days.Day(), &days.Afternoon(), &days.Night()}) {
        // Entries that were added only to fill a gap are written too, with 0 days, so the n-th
        // line of a list always belongs to the n-th day. An empty list writes no line.
        for (int n = 0; n < list->Count(); ++n) {
            const TAverageDayOfPeriodReadOnly& d = *list->getByIndex(n);
            WriteInteger(F, d.NumDays());
            WriteComma(F);
            WriteReals(F, {d.Pef().Mean(), d.MeanDVP().Mean(), d.MeanDVWR().Mean()});
            WriteNewLine(F);
        }
    }
}

void DumpNumberPreference(TextFile& F, const TNumberFrequencies& frequencies)
{
    for (const TNumberFrequency* digits : {&frequencies.Tens(), &frequencies.Ones()}) {
        for (int i = 0; i < 10; ++i) {
            WriteFloat(F, digits->getFrequency(i));
            WriteNewLine(F);
        }
    }
}
