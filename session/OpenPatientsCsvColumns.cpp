/*
 * Defines the CSV columns for open patients as two tables of headers paired with writing
 * functions. A getter takes the value from the record or from its analysis, a maker such as Text
 * or Real wraps the getter in the output format, and the result is a column that can be written
 * knowing nothing of the field. The order in the tables is the order of the columns. Apart from
 * turning days into hours and joining lists, the values are passed on as the record and the
 * analysis supply them. Both tables are built on first use and then shared, so the functions in
 * them keep no state of a particular patient.
 */
#include "session/OpenPatientsCsvColumns.h"

#include "analysis/CalculateTarvo2bScore.h"
#include "foundation/core/FileNames.h"
#include "foundation/core/TextFileWriters.h"
#include "record/AssessmentTexts.h"
#include "record/PatientTexts.h"
#include "session/CsvFields.h"

#include <QStringList>

#include <iterator>
#include <type_traits>

namespace {

using TRecord = TSpirometryRecordReadOnly;
using TAnalysis = TCalculateTarvo2bScore;

// Column makers by the form of the field. A getter reads the value either
// from the record or from its analysis.

template <class Get> auto Value(const Get& get, const TRecord& record, const TAnalysis& analysis)
{
    // The parameter type of the getter decides the branch at compile time, and the other branch is
    // discarded, which it must be, since a getter for the one type cannot be called with the
    // other. Getters should therefore name their parameter type: one with an auto parameter would
    // count as an analysis getter.
    if constexpr (std::is_invocable_v<Get, const TAnalysis&>)
        return get(analysis);
    else
        return get(record);
}

// The common base of the makers below. The getter and the writer are captured by value because the
// column outlives this call by far. Each time the column is written, Value fetches the value
// afresh from the record or analysis passed in, so one column serves any number of patients.
template <class Get, class Writer> TOpenPatientsColumn Column(const QString& header, Get get, Writer write)
{
    // Only the header and the writing function are given here; FollowedByBlank keeps its default
    // unless the function of that name sets it.
    return {header,
        [get, write](TextFile& f, const TRecord& r, const TAnalysis& a) { write(f, Value(get, r, a)); }};
}

// For texts that go through CsvText. The getter may return anything that converts to QString.
template <class Get> TOpenPatientsColumn Text(const QString& header, Get get)
{
    return Column(header, get, [](TextFile& f, const QString& v) { WriteText(f, CsvText(v)); });
}

// The same as Text but with CsvQuoted. The joined lists of treatments, agents, jobs and sets use
// it, as their text holds commas of its own that must not be taken for column separators.
template <class Get> TOpenPatientsColumn Quoted(const QString& header, Get get)
{
    return Column(header, get, [](TextFile& f, const QString& v) { WriteText(f, CsvQuoted(v)); });
}

// Widens the getter's result to Extended, so float fields and computed means share one writer.
template <class Get> TOpenPatientsColumn Real(const QString& header, Get get)
{
    return Column(header, get, [](TextFile& f, Extended v) { WriteFloat(f, v); });
}

// The lambda takes an int64_t, so a fractional result would lose its fraction without a warning
// being certain: 2.75 would be written as 2. Getters that return means belong in Real.
template <class Get> TOpenPatientsColumn Integer(const QString& header, Get get)
{
    return Column(header, get, [](TextFile& f, int64_t v) { WriteInteger(f, v); });
}

// Uses the date formatting of CsvDate. Time takes the same TDateTime type, so the compiler does
// not notice when the two makers are mixed up.
template <class Get> TOpenPatientsColumn Date(const QString& header, Get get)
{
    return Column(header, get, [](TextFile& f, TDateTime v) { WriteText(f, CsvDate(v)); });
}

// For times of day, such as the mean waking times. A length of time, such as hours slept, is
// written with Real instead.
template <class Get> TOpenPatientsColumn Time(const QString& header, Get get)
{
    return Column(header, get, [](TextFile& f, TDateTime v) { WriteText(f, CsvTime(v)); });
}

// "True" or "False".
template <class Get> TOpenPatientsColumn Flag(const QString& header, Get get)
{
    // The texts are spelled out here and differ in case from the ones TriState writes, which
    // matters to whoever compares the cells of the two kinds exactly.
    return Column(header, get,
        [](TextFile& f, bool v) { WriteBoolean(f, v, QStringLiteral("True"), QStringLiteral("False")); });
}

// "TRUE", "FALSE" or "Not Sure".
template <class Get> TOpenPatientsColumn TriState(const QString& header, Get get)
{
    return Column(header, get, [](TextFile& f, T3S v) {
        // The text for the undecided state is passed first, ahead of the two definite ones. All
        // three are plain strings, so a wrong order would still compile.
        WriteText(
            f, T3SToText(v, QStringLiteral("Not Sure"), QStringLiteral("TRUE"), QStringLiteral("FALSE")));
    });
}

// Takes the column by value and returns it, so it can be wrapped around a maker inside an
// initializer list. It only sets the flag; the column's own writing function stays the same and
// writes no blank.
TOpenPatientsColumn FollowedByBlank(TOpenPatientsColumn column)
{
    column.FollowedByBlank = true;
    return column;
}

// The commas stand only between entries: {A, B} gives "A,B", a single entry gives just its text
// and an empty list gives an empty text.
QString Joined(const TVaskStringListReadOnly& list)
{
    QStringList lines;
    for (int i = 0; i < list.Count(); ++i)
        lines << list.getByIndex(i);
    return lines.join(u',');
}

// The counterpart of Joined for agents, which are objects and not texts; of each agent only the
// name is written.
QString AgentNames(const TTarvoAgentListReadOnly& agents)
{
    QStringList names;
    for (int i = 0; i < agents.Count(); ++i)
        names << agents.getAgentReadOnly(i).Agent();
    return names.join(u',');
}

// Shortens the getters for the "#" and period length columns. It returns a reference into the
// analysis, so the result must not be kept longer than the analysis itself.
const TPeriodLengthsByShift& Lengths(const TAnalysis& a)
{
    return a.AverageShift().PeriodLengths();
}

// Shortens the getters for hours worked, sleep and diurnal values. Like Lengths, it hands out a
// reference and copies nothing.
const TShiftData& Shifts(const TAnalysis& a)
{
    return a.AverageShift();
}

// The shift and sleep means are fractions of a day, and this factor turns them into hours: 0.375 *
// 24 = 9. The period lengths are not multiplied, as they are meant as days.
constexpr Extended HoursPerDay = 24;

// Builds the columns that describe the patient and the record's coverage. Getters for the record
// and for the analysis are mixed freely, since the maker sorts them out. Adding, removing or
// moving an entry shifts the columns after it in the output, which affects anyone who reads the
// file by position. For each shift the total is an Integer, while the mean length, the mean of the
// preceding rest days and the hours worked are Real.
std::vector<TOpenPatientsColumn> MakeDemographicsColumns()
{
    return {
        Text("KXF", [](const TRecord& r) { return ExtractBareFileName(r.Filename()); }),
        Quoted("Surname", [](const TRecord& r) { return r.Demographic().FamilyName(); }),
        Quoted("First Name", [](const TRecord& r) { return r.Demographic().FirstName(); }),
        Quoted("Patient ID", [](const TRecord& r) { return r.Demographic().ID(); }),
        Date("Start Date", [](const TRecord& r) { return r.Timeline().StartDate(); }),
        Date("End Date", [](const TRecord& r) { return r.Timeline().EndDate(); }),
        Date("DOB", [](const TRecord& r) { return r.Demographic().DOB(); }),
        Integer("Age", [](const TRecord& r) { return r.Demographic().Age(); }),
        Text("Sex", [](const TRecord& r) { return r.Demographic().SexString(); }),
        Real("Height", [](const TRecord& r) { return r.Demographic().Height(); }),
        Text("Race", [](const TRecord& r) { return r.Demographic().RaceString(); }),
        Text("Meter", [](const TRecord& r) { return r.Demographic().MeterTypeName(); }),
        Text("Instruction",
            [](const TRecord& r) { return InstructionTypeToString(r.Demographic().Instruction()); }),
        Text("Confounders", [](const TRecord& r) { return r.Demographic().ConfoundingFactorsString(); }),
        Quoted("Workplace", [](const TRecord& r) { return r.Demographic().Workplace(); }),
        Text("Exposure", [](const TRecord& r) { return r.Demographic().Exposure(); }),
        Integer("# Rest Days", [](const TAnalysis& a) { return Lengths(a).Rest().Total(); }),
        Real("Mean Rest Period Length", [](const TAnalysis& a) { return Lengths(a).Rest().Mean(); }),
        Integer("# Work Days", [](const TAnalysis& a) { return Lengths(a).Work().Total(); }),
        Real("Mean Work Period Length", [](const TAnalysis& a) { return Lengths(a).Work().Mean(); }),
        Real("Mean Work Shift Hours Worked",
            [](const TAnalysis& a) { return Shifts(a).WorkWorks().Mean() * HoursPerDay; }),
        Integer("# Day Days", [](const TAnalysis& a) { return Lengths(a).Day().Total(); }),
        Real("Mean Day Shift Period Length", [](const TAnalysis& a) { return Lengths(a).Day().Mean(); }),
        Real("Mean Rest Days Preceding Day Shift",
            [](const TAnalysis& a) { return Lengths(a).DayPreceding().Mean(); }),
        Real("Mean Day Shift Hours Worked",
            [](const TAnalysis& a) { return Shifts(a).DayWorks().Mean() * HoursPerDay; }),
        Integer("# Afternoon Days", [](const TAnalysis& a) { return Lengths(a).Afternoon().Total(); }),
        Real("Mean Afternoon Shift Period Length",
            [](const TAnalysis& a) { return Lengths(a).Afternoon().Mean(); }),
        Real("Mean Rest Days Preceding Afternoon Shift",
            [](const TAnalysis& a) { return Lengths(a).AfternoonPreceding().Mean(); }),
        Real("Mean Afternoon Shift Hours Worked",
            [](const TAnalysis& a) { return Shifts(a).AfternoonWorks().Mean() * HoursPerDay; }),
        Integer("# Night Days", [](const TAnalysis& a) { return Lengths(a).Night().Total(); }),
        Real("Mean Night Shift Period Length", [](const TAnalysis& a) { return Lengths(a).Night().Mean(); }),
        Real("Mean Rest Days Preceding Night Shift",
            [](const TAnalysis& a) { return Lengths(a).NightPreceding().Mean(); }),
        Real("Mean Night Shift Hours Worked",
            [](const TAnalysis& a) { return Shifts(a).NightWorks().Mean() * HoursPerDay; }),
        Real("Av Readings / Day", [](const TAnalysis& a) { return a.AverageDay().Readings().Mean(); }),
        Integer(
            "Mode Readings / Day", [](const TAnalysis& a) { return a.AverageDay().ModeReadings().Mode(); }),
        Real("Predicted PEF", [](const TRecord& r) { return r.Demographic().getPredicteds(ortPEF); }),
        Real("Predicted FEV1", [](const TRecord& r) { return r.Demographic().getPredicteds(ortFEV1); }),
        Real("Predicted FEV3", [](const TRecord& r) { return r.Demographic().getPredicteds(ortFEV3); }),
        Real("Predicted FEV6", [](const TRecord& r) { return r.Demographic().getPredicteds(ortFEV6); }),
        Real("Predicted FEF25", [](const TRecord& r) { return r.Demographic().getPredicteds(ortFEF25); }),
        Real("Predicted FEF50", [](const TRecord& r) { return r.Demographic().getPredicteds(ortFEF50); }),
        Real("Predicted FEF75", [](const TRecord& r) { return r.Demographic().getPredicteds(ortFEF75); }),
        Real("Predicted FEF2575", [](const TRecord& r) { return r.Demographic().getPredicteds(ortFEF2575); }),
        Real("Predicted FVC", [](const TRecord& r) { return r.Demographic().getPredicteds(ortFVC); }),
        Real("Predicted PIF", [](const TRecord& r) { return r.Demographic().getPredicteds(ortPIF); }),
        Quoted("Pos GS", [](const TRecord& r) { return r.Demographic().PosGSReasonString(); }),
        Quoted("Neg GS", [](const TRecord& r) { return r.Demographic().NegGSReasonString(); }),
        Quoted("Treatments", [](const TRecord& r) { return Joined(r.Demographic().Treatments()); }),
        Quoted("Agents", [](const TRecord& r) { return AgentNames(r.Demographic().Agents()); }),
        Quoted("Jobs", [](const TRecord& r) { return Joined(r.Demographic().Jobs()); }),
        Quoted("Sets", [](const TRecord& r) { return Joined(r.Demographic().DevSets()); }),
    };
}

// The four timepoint columns of an hourly work curve: significant drops, the
// drop needed, whether only waking bins dropped and the bins compared.
void AddTimepointColumns(std::vector<TOpenPatientsColumn>& columns, const char* shift,
    const TAverageWorkPefByHourReadOnly& (TAveragePefByHourByShiftReadOnly::*curve)() const)
{
    // The return type is written out because a lambda would otherwise return by value and copy the
    // whole curve on each call. The curve arrives as a member pointer, so no analysis is needed
    // while the table is being built.
    const auto of = [curve](const TAnalysis& a) -> const TAverageWorkPefByHourReadOnly& {
        return (a.AverageHour().*curve)();
    };
    const QString name = QString::fromLatin1(shift);
    // The header starts with the shift name, so "Day" gives "Day Significant Drops". The getters
    // capture a copy of the lambda, as they are called long after this function has returned.
    columns.push_back(Integer(
        name + QStringLiteral(" Significant Drops"), [of](const TAnalysis& a) { return of(a).NumDrops(); }));
    columns.push_back(
        Real(name + QStringLiteral(" Drop"), [of](const TAnalysis& a) { return of(a).Drop(); }));
    // WakeDropsOnly has three states, so it needs TriState; Flag would have no text for the
    // undecided one.
    columns.push_back(TriState(name + QStringLiteral(" Wake Drops Only"),
        [of](const TAnalysis& a) { return of(a).WakeDropsOnly(); }));
    // Despite its header, this column holds the number of comparisons. With 2 significant drops in
    // 9 compared bins, "Day Significant Drops" shows 2 and "Day Total Drops" shows 9.
    columns.push_back(Integer(name + QStringLiteral(" Total Drops"),
        [of](const TAnalysis& a) { return of(a).NumDropComparisons(); }));
}

// Puts the score table together in stages, because AddTimepointColumns appends to a vector and
// cannot stand inside an initializer list. The order of the statements is therefore part of the
// output format, just like the order inside the lists.
std::vector<TOpenPatientsColumn> MakeScoreColumns()
{
    using THours = TAveragePefByHourByShiftReadOnly;
    // The opinion is the only score column read from the record; the ones after it come from the
    // analysis. It and the last column of this list are marked to be followed by a blank, which
    // sets off the group between them.
    std::vector<TOpenPatientsColumn> columns{
        FollowedByBlank(Text("Most Positive Opinion",
            [](const TRecord& r) { return ExpertScoreToString(r.Opinions().MostPositive()); })),
        Real("Tarvo 2", [](const TAnalysis& a) { return a.Quillance2(); }),
        Flag("Tarvo 2 Quality", [](const TAnalysis& a) { return a.Quality().Tarvo2Quality(); }),
        Real("Narel", [](const TAnalysis& a) { return a.NarelWR(); }),
        Real("Narel %Pred", [](const TAnalysis& a) { return a.NarelPredicted(); }),
        Real("Narel Day", [](const TAnalysis& a) { return a.NarelDayWR(); }),
        Real("Narel Day %Pred", [](const TAnalysis& a) { return a.NarelDayPredicted(); }),
        Real("Narel Afternoon", [](const TAnalysis& a) { return a.NarelAfternoonWR(); }),
        Real("Narel Afternoon %Pred", [](const TAnalysis& a) { return a.NarelAfternoonPredicted(); }),
        Real("Narel Night", [](const TAnalysis& a) { return a.NarelNightWR(); }),
        Real("Narel Night %Pred", [](const TAnalysis& a) { return a.NarelNightPredicted(); }),
        FollowedByBlank(Real("Rest One Way Anova Within MS (2 hourly Pooled Variance)",
            [](const TAnalysis& a) { return a.AverageHour().RestOneWayAnovaReadOnly().withinms(); })),
    };
    AddTimepointColumns(columns, "Work", &THours::Work);
    AddTimepointColumns(columns, "Day", &THours::Day);
    // Stands between the day and the afternoon columns, so it has to be added between those two
    // calls. Its value comes from the quality of the day timepoint, not from that of the other
    // shifts.
    columns.push_back(
        Flag("Timepoint Quality", [](const TAnalysis& a) { return a.Quality().TimepointDay().Quality(); }));
    AddTimepointColumns(columns, "Afternoon", &THours::Afternoon);
    AddTimepointColumns(columns, "Night", &THours::Night);
    // Holds the columns that do not fit the pattern of AddTimepointColumns. Three sets of hourly
    // curves are in use: AverageHour for the plain areas and waking times,
    // AverageHourNoWakeReadings for the "v2" drops, and AverageHourFromWake for everything marked
    // "FW". A "v2" column thus differs from its plain namesake in both the curve and the counting
    // method, while an "FW v2" column differs from its "FW" namesake in the method alone.
    std::vector<TOpenPatientsColumn> rest{
        Integer("Work Significant Drops v2",
            [](const TAnalysis& a) { return a.AverageHourNoWakeReadings().Work().NumDropsTimepointv2(); }),
        Integer("Work Total Drops v2",
            [](const TAnalysis& a) {
                // Has to use the same curve and the same method as the column before it, since the
                // two are read together as drops out of comparisons.
                return a.AverageHourNoWakeReadings().Work().NumDropComparisonsTimepointv2();
            }),
        Integer("Day Significant Drops v2",
            [](const TAnalysis& a) { return a.AverageHourNoWakeReadings().Day().NumDropsTimepointv2(); }),
        Integer("Day Total Drops v2",
            [](const TAnalysis& a) {
                return a.AverageHourNoWakeReadings().Day().NumDropComparisonsTimepointv2();
            }),
        Integer("Afternoon Significant Drops v2",
            [](const TAnalysis& a) {
                // The afternoon pair follows the work and day pairs; the shifts keep the order
                // work, day, afternoon, night in all the drop columns.
                return a.AverageHourNoWakeReadings().Afternoon().NumDropsTimepointv2();
            }),
        Integer("Afternoon Total Drops v2",
            [](const TAnalysis& a) {
                return a.AverageHourNoWakeReadings().Afternoon().NumDropComparisonsTimepointv2();
            }),
        Integer("Night Significant Drops v2",
            [](const TAnalysis& a) { return a.AverageHourNoWakeReadings().Night().NumDropsTimepointv2(); }),
        Integer("Night Total Drops v2",
            [](const TAnalysis& a) {
                return a.AverageHourNoWakeReadings().Night().NumDropComparisonsTimepointv2();
            }),
        Real("Day Hourly Total Area",
            [](const TAnalysis& a) { return a.AverageHour().DayRestAreas().TotalArea(); }),
        Real("Day Hourly Area Per Hour",
            [](const TAnalysis& a) { return a.AverageHour().DayRestAreas().TotalAreaPerHour(); }),
        Real("Afternoon Hourly Total Area",
            [](const TAnalysis& a) { return a.AverageHour().AfternoonRestAreas().TotalArea(); }),
        Real("Afternoon Hourly Area Per Hour",
            [](const TAnalysis& a) { return a.AverageHour().AfternoonRestAreas().TotalAreaPerHour(); }),
        Real("Night Hourly Total Area",
            [](const TAnalysis& a) { return a.AverageHour().NightRestAreas().TotalArea(); }),
        Real("Night Hourly Area Per Hour",
            [](const TAnalysis& a) { return a.AverageHour().NightRestAreas().TotalAreaPerHour(); }),
        Integer("Work FW Significant Drops",
            [](const TAnalysis& a) { return a.AverageHourFromWake().Work().NumDrops(); }),
        TriState("Work FW waking drops only",
            [](const TAnalysis& a) { return a.AverageHourFromWake().Work().WakeDropsOnly(); }),
        Integer("Work FW Total Drops",
            [](const TAnalysis& a) { return a.AverageHourFromWake().Work().NumDropComparisons(); }),
        Integer("Day FW Significant Drops",
            [](const TAnalysis& a) { return a.AverageHourFromWake().Day().NumDrops(); }),
        TriState("Day FW waking drops only",
            [](const TAnalysis& a) { return a.AverageHourFromWake().Day().WakeDropsOnly(); }),
        Integer("Day FW Total Drops",
            [](const TAnalysis& a) { return a.AverageHourFromWake().Day().NumDropComparisons(); }),
        Integer("Afternoon FW Significant Drops",
            [](const TAnalysis& a) { return a.AverageHourFromWake().Afternoon().NumDrops(); }),
        TriState("Afternoon FW waking drops only",
            [](const TAnalysis& a) { return a.AverageHourFromWake().Afternoon().WakeDropsOnly(); }),
        Integer("Afternoon FW Total Drops",
            [](const TAnalysis& a) { return a.AverageHourFromWake().Afternoon().NumDropComparisons(); }),
        Integer("Night FW Significant Drops",
            [](const TAnalysis& a) { return a.AverageHourFromWake().Night().NumDrops(); }),
        TriState("Night FW waking drops only",
            [](const TAnalysis& a) { return a.AverageHourFromWake().Night().WakeDropsOnly(); }),
        Integer("Night FW Total Drops",
            [](const TAnalysis& a) { return a.AverageHourFromWake().Night().NumDropComparisons(); }),
        Integer("Work FW Significant Drops v2",
            [](const TAnalysis& a) { return a.AverageHourFromWake().Work().NumDropsTimepointv2(); }),
        Integer("Work FW Total Drops v2",
            [](const TAnalysis& a) {
                // Stays on the curve counted from waking and changes only the method. Taking it
                // from AverageHourNoWakeReadings would repeat the value of "Work Total Drops v2".
                return a.AverageHourFromWake().Work().NumDropComparisonsTimepointv2();
            }),
        Integer("Day FW Significant Drops v2",
            [](const TAnalysis& a) { return a.AverageHourFromWake().Day().NumDropsTimepointv2(); }),
        Integer("Day FW Total Drops v2",
            [](const TAnalysis& a) { return a.AverageHourFromWake().Day().NumDropComparisonsTimepointv2(); }),
        Integer("Afternoon FW Significant Drops v2",
            [](const TAnalysis& a) { return a.AverageHourFromWake().Afternoon().NumDropsTimepointv2(); }),
        Integer("Afternoon FW Total Drops v2",
            [](const TAnalysis& a) {
                return a.AverageHourFromWake().Afternoon().NumDropComparisonsTimepointv2();
            }),
        Integer("Night FW Significant Drops v2",
            [](const TAnalysis& a) { return a.AverageHourFromWake().Night().NumDropsTimepointv2(); }),
        Integer("Night FW Total Drops v2",
            [](const TAnalysis& a) {
                // The last of the drop counts; the area columns after it cover day, afternoon and
                // night but have no entry for work as a whole.
                return a.AverageHourFromWake().Night().NumDropComparisonsTimepointv2();
            }),
        Real("Day Hourly FW Total Area",
            [](const TAnalysis& a) { return a.AverageHourFromWake().DayRestAreas().TotalArea(); }),
        Real("Day Hourly FW Area Per Hour",
            [](const TAnalysis& a) { return a.AverageHourFromWake().DayRestAreas().TotalAreaPerHour(); }),
        Flag("ABC Quality", [](const TAnalysis& a) { return a.Quality().ABCDay().Quality(); }),
        Real("Afternoon Hourly FW Total Area",
            [](const TAnalysis& a) { return a.AverageHourFromWake().AfternoonRestAreas().TotalArea(); }),
        Real("Afternoon Hourly FW Area Per Hour",
            [](const TAnalysis& a) {
                // The total area and the area per hour come from the same areas object, so both
                // columns of a pair have to name the same curve and shift. The quality flag "ABC
                // Quality" comes straight after the day pair and is taken from the day shift.
                return a.AverageHourFromWake().AfternoonRestAreas().TotalAreaPerHour();
            }),
        Real("Night Hourly FW Total Area",
            [](const TAnalysis& a) { return a.AverageHourFromWake().NightRestAreas().TotalArea(); }),
        Real("Night Hourly FW Area Per Hour",
            [](const TAnalysis& a) { return a.AverageHourFromWake().NightRestAreas().TotalAreaPerHour(); }),
        Real("Whole Record Mean", [](const TAnalysis& a) { return a.XYAnalysis().MeanY(); }),
        Real("Whole Record SEM", [](const TAnalysis& a) { return a.XYAnalysis().SEMY(); }),
        Real("Mean Rest", [](const TAnalysis& a) { return Shifts(a).RestPef().Mean(); }),
        Real("Mean Work", [](const TAnalysis& a) { return Shifts(a).WorkPef().Mean(); }),
        Real(
            "Mean DV WR", [](const TAnalysis& a) { return Shifts(a).DVsWholeRecord().WholeRecord().Mean(); }),
        Real("Mean DV %Pred",
            [](const TAnalysis& a) { return Shifts(a).DVsPredicted().WholeRecord().Mean(); }),
        Real("Mean Work DV WR", [](const TAnalysis& a) { return Shifts(a).DVsWholeRecord().Work().Mean(); }),
        Real("Mean Work DV %Pred", [](const TAnalysis& a) { return Shifts(a).DVsPredicted().Work().Mean(); }),
        Real("Mean Day DV WR", [](const TAnalysis& a) { return Shifts(a).DVsWholeRecord().Day().Mean(); }),
        Real("Mean Day DV %Pred", [](const TAnalysis& a) { return Shifts(a).DVsPredicted().Day().Mean(); }),
        Real("Mean Afternoon DV WR",
            [](const TAnalysis& a) { return Shifts(a).DVsWholeRecord().Afternoon().Mean(); }),
        Real("Mean Afternoon DV %Pred",
            [](const TAnalysis& a) { return Shifts(a).DVsPredicted().Afternoon().Mean(); }),
        Real(
            "Mean Night DV WR", [](const TAnalysis& a) { return Shifts(a).DVsWholeRecord().Night().Mean(); }),
        Real("Mean Night DV %Pred",
            [](const TAnalysis& a) { return Shifts(a).DVsPredicted().Night().Mean(); }),
        Real("Mean Rest DV WR", [](const TAnalysis& a) { return Shifts(a).DVsWholeRecord().Rest().Mean(); }),
        Real("Mean Rest DV %Pred", [](const TAnalysis& a) { return Shifts(a).DVsPredicted().Rest().Mean(); }),
        Real("Slope", [](const TAnalysis& a) { return a.Quality().Slope(); }),
        Real("Mean Rest Sleep",
            [](const TAnalysis& a) { return Shifts(a).RestSleeps().Mean() * HoursPerDay; }),
        Real("Mean Work Sleep",
            [](const TAnalysis& a) { return Shifts(a).WorkSleeps().Mean() * HoursPerDay; }),
        Real("Mean Day Sleep", [](const TAnalysis& a) { return Shifts(a).DaySleeps().Mean() * HoursPerDay; }),
        Real("Mean Afternoon Sleep",
            [](const TAnalysis& a) { return Shifts(a).AfternoonSleeps().Mean() * HoursPerDay; }),
        Real("Mean Night Sleep",
            [](const TAnalysis& a) { return Shifts(a).NightSleeps().Mean() * HoursPerDay; }),
        Time("Mean Whole Record Wake",
            [](const TAnalysis& a) {
                // The mean is a number and is turned into a TDateTime, whose fraction is the time
                // of day: 0.28125 is 6.75 hours, or a quarter to seven. The sleep columns above
                // are lengths, so they are multiplied by HoursPerDay and written as numbers
                // instead.
                return TDateTime(a.AverageHour().MeanWakingTimes().WholeRecord().Mean());
            }),
        Time("Mean Rest Wake",
            [](const TAnalysis& a) { return TDateTime(a.AverageHour().MeanWakingTimes().Rest().Mean()); }),
        Time("Mean Work Wake",
            [](const TAnalysis& a) { return TDateTime(a.AverageHour().MeanWakingTimes().Work().Mean()); }),
        Time("Mean Day Wake",
            [](const TAnalysis& a) { return TDateTime(a.AverageHour().MeanWakingTimes().Day().Mean()); }),
        Time("Mean Afternoon Wake",
            [](const TAnalysis& a) {
                // Uses MeanWakingTimes like its neighbours. The mode columns further down read
                // ModeWakingTimes and are whole numbers, so they go through Integer and not
                // through Time.
                return TDateTime(a.AverageHour().MeanWakingTimes().Afternoon().Mean());
            }),
        Time("Mean Night Wake",
            [](const TAnalysis& a) { return TDateTime(a.AverageHour().MeanWakingTimes().Night().Mean()); }),
        Integer("Mode Rest Wake",
            [](const TAnalysis& a) { return a.AverageHour().ModeWakingTimes().getRest(0).Mode(); }),
        Integer("Mode Work Wake",
            [](const TAnalysis& a) { return a.AverageHour().ModeWakingTimes().getWork(0).Mode(); }),
        Integer("Mode Day Wake",
            [](const TAnalysis& a) { return a.AverageHour().ModeWakingTimes().getDay(0).Mode(); }),
        Integer("Mode Afternoon Wake",
            [](const TAnalysis& a) { return a.AverageHour().ModeWakingTimes().getAfternoon(0).Mode(); }),
        Integer("Mode Night Wake",
            [](const TAnalysis& a) { return a.AverageHour().ModeWakingTimes().getNight(0).Mode(); }),
        Quoted("Interpretation",
            [](const TAnalysis& a) { return a.Interpreter().Interpretation().Description(); }),
    };
    // Moves the columns over instead of copying their headers and functions. The elements of rest
    // are left in an unspecified state, so rest must not be read after this line.
    columns.insert(columns.end(), std::make_move_iterator(rest.begin()), std::make_move_iterator(rest.end()));
    return columns;
}

} // namespace

const std::vector<TOpenPatientsColumn>& DemographicsColumns()
{
    // A local static is set up once, on the first call, even when several threads arrive together.
    // Later calls return the same table, so callers may hold on to the reference while the program
    // runs, but cannot change the columns through it.
    static const std::vector<TOpenPatientsColumn> columns = MakeDemographicsColumns();
    return columns;
}

const std::vector<TOpenPatientsColumn>& ScoreColumns()
{
    // Shared in the same way as the demographics table but built separately, so asking for one
    // table does not build the other.
    static const std::vector<TOpenPatientsColumn> columns = MakeScoreColumns();
    return columns;
}
