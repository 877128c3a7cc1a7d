/*
 * Pools the PEF readings of several records by calendar day, in seven measures at once. Analyse
 * first analyses each record and fixes the span of days, then works out each record's baseline and
 * largest fall, and then adds its days to the measures; each step reads what the one before
 * stored. Used records, their analyses and their baselines share one index r, and the measures
 * share one day index i.
 */
#include "analysis/AverageWorkplace.h"

#include "analysis/AnalysisWaitBar.h"
#include "foundation/core/Exceptions.h"
#include "record/Interpretation.h"

#include <algorithm>
#include <cmath>

namespace {

// 1 January 3000: later than any record's first item.
constexpr TDateTime LatestStartDate = 401769;
// The lowest daily mean starts here, so a record without a qualifying day
// gets a large negative maximum fall.
constexpr Extended LowestMeanStart = 2147483648.0L;

const QString& PercentFormat()
{
    static const QString format = QStringLiteral("%.0f%");
    return format;
}

struct TMeasureDescription
{
    float OneY;
    const char* YTitle;
    // Selects the percent label format and a plotting factor of 100, as these measures are stored
    // as fractions: 0.9 is plotted as 90.
    bool Percent;
    const char* Name;
};

// Indexed by the ordinal of TAverageWorkplaceMeasureType, so the rows must stay in the order of
// that enum.
constexpr std::array<TMeasureDescription, AverageWorkplaceMeasureCount> Descriptions{{
    {50, "Absolute Value", false, "Absolute Value"},
    {5, "Percent of predicted", true, "Percent Predicted"},
    {2, "Percent of baseline", true, "Percent of Baseline"},
    {10, "Absolute Change in Value", false, "Absolute Change from baseline"},
    {2, "Change from baseline as percentage of predicted", true,
        "Change from baseline as percentage of predicted"},
    {25, "Change from baseline as percentage of maximum change from baseline", true,
        "Change from baseline as percentage of maximum fall from baseline"},
    {2, "Change from baseline as percentage of baseline", true,
        "Change from baseline as percentage of baseline"},
}};

// The enum's base type is unsigned, so an upper bound is enough: 6 passes, 7 does not. It guards
// the unchecked indexing of FMeasures and Descriptions.
bool KnownMeasure(TAverageWorkplaceMeasureType MeasureType)
{
    return static_cast<int>(MeasureType) < AverageWorkplaceMeasureCount;
}

} // namespace

TAverageWorkplaceMeasure::TAverageWorkplaceMeasure(
    float OneY, const QString& YTitle, const QString& ValFmt, float ValUnitMult)
    : FOneY(OneY)
    , FYTitle(YTitle)
    , FValFmt(ValFmt)
    , FValUnitMult(ValUnitMult)
{ }

void TAverageWorkplaceMeasure::Clear()
{
    FValues.Editable()->Clear();
    FExposures.Editable()->Clear();
    FMeanValues.Editable()->Initialise();
}

// Both lists grow together, so that one index names the same day in values and exposures.
void TAverageWorkplaceMeasure::Add()
{
    FValues.Editable()->Add(new TExtendedMaxMinMeanTotalSDContainer);
    FExposures.Editable()->Add(new TExtendedMaxMinMeanTotalSDContainer);
}

void TAverageWorkplaceMeasure::update(int i, Extended v, Extended e)
{
    FValues.Editable()->getByIndex(i)->Update(v);
    FExposures.Editable()->getByIndex(i)->Update(e);
}

// A day counts by its number of values. With a minimum of 4, days holding 5, 3 and 4 values give a
// mean of two daily means, in which the day of 5 weighs no more than the day of 4.
void TAverageWorkplaceMeasure::Finalise(int minworkersperday)
{
    TExtendedMaxMinMeanTotalSD& means = *FMeanValues.Editable();
    for (int i = 0; i < Count(); ++i) {
        TExtendedMaxMinMeanTotalSD& values = *FValues.Editable()->getByIndex(i);
        values.Finalise();
        FExposures.Editable()->getByIndex(i)->Finalise();
        if (values.Count() >= minworkersperday)
            means.Update(values.Mean());
    }
    means.Finalise();
}

int TAverageWorkplaceMeasure::Count() const
{
    return FValues.Locked()->Count();
}

const TExtendedMaxMinMeanTotalSDReadOnly& TAverageWorkplaceMeasure::getValue(int i) const
{
    return *FValues.Locked()->getByIndex(i);
}

const TExtendedMaxMinMeanTotalSDReadOnly& TAverageWorkplaceMeasure::getExposure(int i) const
{
    return *FExposures.Locked()->getByIndex(i);
}

TAverageWorkplace::TAverageWorkplace()
{
    for (int m = 0; m < AverageWorkplaceMeasureCount; ++m) {
        const TMeasureDescription& d = Descriptions[m];
        FMeasures[m] = std::make_unique<TAverageWorkplaceMeasure>(d.OneY, QString::fromLatin1(d.YTitle),
            d.Percent ? PercentFormat() : QStringLiteral("%.0f"), d.Percent ? 100 : 1);
    }
    // Measure() dereferences this pointer, so it is set from the start; the measures are only
    // emptied later, never replaced, so it stays valid.
    FMeasure = FMeasures[awmAbsolute].get();
}

TAverageWorkplace::~TAverageWorkplace() = default;

void TAverageWorkplace::clearRecords()
{
    FRecords.Editable().Clear();
}

// Keeps the address only, so the record must outlive its use here, including reads of UsedRecords
// after an analysis.
void TAverageWorkplace::addRecord(TSpirometryRecordContainer& p)
{
    FRecords.Editable().Add(&p);
}

void TAverageWorkplace::addRecords(const TSpirometryRecordListReadOnly& ps)
{
    for (int i = 0; i < ps.Count(); ++i)
        addRecord(*ps.Container(i));
}

void TAverageWorkplace::Analyse(IProcessUserMessage* messageprocessor)
{
    FMessageProcessor = messageprocessor;
    AnalyseRecords();
    CalculateBaselines();
    Aggregate();
}

// Empties the earlier results first, so Analyse can be repeated. Without records the start lies
// after the end, and the measures get no days.
void TAverageWorkplace::AnalyseRecords()
{
    for (const std::unique_ptr<TAverageWorkplaceMeasure>& measure : FMeasures)
        measure->Clear();
    FBaselines.Editable().Clear();
    FMaxDeviations.Editable().Clear();
    FRecordsCalc.Editable()->Clear();
    FUsedRecords.Editable().Clear();
    FExcludedRecords.Editable().Clear();
    FStartDate = LatestStartDate;
    FEndDate = 0;

    const TSpirometryRecordList& records = FRecords.Editable();
    for (int i = 0; i < records.Count(); ++i) {
        TSpirometryRecordContainer& record = *records.getSpirometryRecordContainer(i);
        const TSpirometryRecordReadOnly& patient = record.Locked();
        // Taken before the analysis, so a record that is then excluded still widens the range of
        // days.
        FStartDate = std::min(FStartDate, patient.Timeline().StartDateTime());
        FEndDate = std::max(FEndDate, patient.Timeline().EndDateTime());
        // One slot for each record given, written later by the index among the used ones: with the
        // second of three records excluded, slots 0 and 1 are filled and slot 2 stays 0.
        FBaselines.Editable().Add(0);
        FMaxDeviations.Editable().Add(0);
        auto analysis = std::make_unique<TCalculateTarvo2bScore>();
        try {
            TInterpreter& interpreter = analysis->Interpreter();
            interpreter.setInterpretation(patient.Demographic().Interpretation(), patient);
            interpreter.Interpretation().setAsReccomended();
            interpreter.Interpretation().SetReadingType(ortPEF);
            analysis->Calculate(patient, FMessageProcessor);
            // Can be checked only after Calculate, which runs the interpretation. The exception
            // goes no further than the handler below.
            if (!interpreter.InterpretationReadOnly().AsReccomended())
                throw Exception(QStringLiteral("Cannot interpret ") + patient.Description());
        } catch (const std::exception&) {
            FExcludedRecords.Editable().Add(&record);
            continue;
        }
        // Both lists grow only here, which keeps index r on the same record in each.
        FRecordsCalc.Editable()->Add(std::move(analysis));
        FUsedRecords.Editable().Add(&record);
    }

    // Whole days: a start of 45000.9 and an end of 45002.1 give days 45000 to 45002, so three
    // aggregate days.
    FiStartDate = static_cast<int32_t>(std::trunc(FStartDate));
    FiEndDate = static_cast<int32_t>(std::trunc(FEndDate));
    for (int32_t day = FiStartDate; day <= FiEndDate; ++day)
        for (const std::unique_ptr<TAverageWorkplaceMeasure>& measure : FMeasures)
            measure->Add();
}

// The baseline is the mean of the daily means, so each day weighs the same however many readings
// it has. Daily means of 400, 390 and 350 give a baseline of 380 and a maximum fall of 380 - 350 =
// 30.
void TAverageWorkplace::CalculateBaselines()
{
    for (int r = 0; r < CountRecords(); ++r) {
        const TAverageEverythingByDayListReadOnly& days = FRecordsCalc.Locked()->getByIndex(r).AverageDay();
        TExtendedMaxMinMeanTotalSDContainer means;
        Extended lowest = LowestMeanStart;
        for (int d = 0; d < days.Count(); ++d) {
            const TExtendedMaxMinMeanTotalSDReadOnly& pef = days.getByIndex(d).PEF();
            if (pef.Count() < FMinReadingsPerRecordDay)
                continue;
            means.Editable()->Update(pef.Mean());
            lowest = std::min(lowest, pef.Mean());
        }
        means.Editable()->Finalise();
        const Extended baseline = means.Locked()->Count() > 0 ? means.Locked()->Mean() : 0;
        FBaselines.Editable().setExtended(r, baseline);
        FMaxDeviations.Editable().setExtended(r, baseline - lowest);
    }
}

void TAverageWorkplace::Aggregate()
{
    {
        TAnalysisWaitGuard wait(CountRecords());
        for (int r = 0; r < CountRecords(); ++r) {
            AggregateRecord(r);
            wait.StepIt();
        }
    }
    for (const std::unique_ptr<TAverageWorkplaceMeasure>& measure : FMeasures)
        measure->Finalise(FMinWorkersPerAggregateDay);
}

void TAverageWorkplace::AggregateRecord(int r)
{
    const TCalculateTarvo2bScore& analysis = FRecordsCalc.Locked()->getByIndex(r);
    const TAverageEverythingByDayListReadOnly& days = analysis.AverageDay();
    const TPseudoDayListReadOnly& pseudoDays = analysis.PseudoDays();
    const Extended b = FBaselines.Locked().getExtended(r);
    const Extended f = FMaxDeviations.Locked().getExtended(r);
    const Extended predicted =
        FUsedRecords.Locked().getSpirometryRecordReadOnly(r).Demographic().getPredicteds(ortPEF);
    const int dayCount = std::min(days.Count(), pseudoDays.Count());
    for (int d = 0; d < dayCount; ++d) {
        const TAverageEverythingByDay& day = days.getByIndex(d);
        if (day.PEF().Count() < FMinReadingsPerRecordDay)
            continue;
        const TWorkExposureLengthListReadOnly& exposures = day.WorkExposures();
        TDateTime middle;
        // Work from 22:00 to 06:00 has its middle at 02:00, so such a night shift is dated by the
        // day it ends. With several spells of work, the first start and the last end count.
        if (exposures.Count() > 0) {
            middle =
                (exposures.getByIndex(0).StartDT() + exposures.getByIndex(exposures.Count() - 1).EndDT()) / 2;
        } else {
            const TPseudoDayReadOnly& pseudoDay = pseudoDays.getPseudoDayReadOnly(d);
            middle = (pseudoDay.StartDT() + pseudoDay.EndDT()) / 2;
        }
        const auto date = static_cast<int32_t>(std::trunc(middle));
        // A day dated outside the records' range has no aggregate day.
        if (date < FiStartDate || date > FiEndDate)
            continue;
        const int i = date - FiStartDate;
        const Extended e = exposures.TotalTimeWorked() * 24;
        const Extended v = day.PEF().Mean();
        MeasureOf(awmAbsolute).update(i, v, e);
        if (b != 0) {
            // f is 0 when the daily means are all equal, as with a single day, so this measure can
            // hold fewer values for a day than the others.
            if (f != 0)
                MeasureOf(awmChangePcntMax).update(i, (v - b) / f, e);
            MeasureOf(awmChangeAbsolute).update(i, v - b, e);
            MeasureOf(awmPcntBaseline).update(i, v / b, e);
            MeasureOf(awmChangePcntBaseline).update(i, (v - b) / b, e);
            if (predicted > 0)
                MeasureOf(awmChangePcntPredicted).update(i, (v - b) / predicted, e);
        }
        if (predicted > 0)
            MeasureOf(awmPcntPredicted).update(i, v / predicted, e);
    }
}

// Does not check the ordinal; selectMeasure and getMeasure do so first.
TAverageWorkplaceMeasure& TAverageWorkplace::MeasureOf(TAverageWorkplaceMeasureType MeasureType) const
{
    return *FMeasures[MeasureType];
}

const TAverageWorkplaceMeasure& TAverageWorkplace::getMeasure(TAverageWorkplaceMeasureType MeasureType) const
{
    if (!KnownMeasure(MeasureType))
        throw Exception(QStringLiteral("TAverageWorkplaceMeasure.selectMeasure: Unknown Measure Type"));
    return MeasureOf(MeasureType);
}

// The check comes first, so a refused type leaves the earlier selection in place. The measures are
// all filled by Analyse, so switching needs no new analysis.
void TAverageWorkplace::selectMeasure(TAverageWorkplaceMeasureType MeasureType)
{
    if (!KnownMeasure(MeasureType))
        throw Exception(QStringLiteral("TAverageWorkplaceMeasure.selectMeasure: Unknown Measure Type"));
    FMeasure = &MeasureOf(MeasureType);
}

QString TAverageWorkplace::getMeasureName(TAverageWorkplaceMeasureType MeasureType)
{
    if (!KnownMeasure(MeasureType))
        throw Exception(QStringLiteral("TAverageWorkplaceMeasure.getMeasureName: Unknown Measure Type"));
    return QString::fromLatin1(Descriptions[MeasureType].Name);
}
