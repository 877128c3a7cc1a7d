/*
 * Carries out the steps that convert readings, delete readings or delete whole days. Each
 * Manipulate first copies the input through CopyInToOut and then works on the copy alone. The
 * trimming and curbing steps turn the days into yes/no flags, let the functions of
 * PeriodCurbChoices pick positions, and delete these with DeleteFromLast. The other deleting steps
 * walk backwards themselves.
 */
#include "analysis/PeriodShapingSteps.h"

#include "analysis/InterpretationError.h"
#include "analysis/PeriodCurbChoices.h"
#include "record/MeterTypes.h"
#include "record/ReadingTypes.h"

namespace {

// The flag at index d belongs to day d, so positions chosen from the flags can be used directly on
// the list.
std::vector<bool> DayKinds(
    const TPseudoDayListReadOnly& days, const std::function<bool(const TPseudoDayReadOnly&)>& is)
{
    std::vector<bool> kinds;
    kinds.reserve(static_cast<size_t>(days.Count()));
    for (int d = 0; d < days.Count(); ++d)
        kinds.push_back(is(days.getPseudoDayReadOnly(d)));
    return kinds;
}

} // namespace

// Clears the flag, which could still be true from an earlier run that converted.
void TLineariseInterpretation::PassThrough()
{
    Linearised = false;
    TPartialInterpretation::PassThrough();
}

void TLineariseInterpretation::Manipulate(IProcessUserMessage*)
{
    CopyInToOut();
    if (MeterType != omMiniWrightNonLinear)
        throw EInterpretationError(
            QStringLiteral("TLineariseInterpretation.Manipulate: could not linearise meter type: ")
            + MeterTypeToString(MeterType));
    const KDFReadingType readingType = Out().Locked().ReadingType();
    if (readingType != ortPEF)
        throw EInterpretationError(
            QStringLiteral("TLineariseInterpretation.Manipulate: can not linearise for Reading Type: ")
            + ReadingTypeName(readingType));
    // Reached only when both the meter type and the reading type have passed.
    Linearised = true;
    for (int d = 0; d < Out().Count(); ++d) {
        TPseudoDay& day = Out().getPseudoDay(d);
        TSpirometryList& items = day.Records();
        for (int i = 0; i < items.Count(); ++i) {
            if (items.getSpirometryReadOnly(i).ItemType() != oeInterpretedReading)
                continue;
            TSpirometryInterpretedReading& reading = items.getInterpretedReading(i);
            // A reading of 0 was not measured and stays 0.
            if (reading.Reading() != 0)
                reading.SetReading(
                    static_cast<float>(LineariseReading(MeterType, readingType, reading.Reading())));
        }
        // Runs after the loop, once the day's readings hold their converted values.
        day.UpdateWakingReadingFromIndex();
    }
}

// Removes readings only; a day that loses all of them stays in the list.
void TMustHaveMeasuresInterpretation::Manipulate(IProcessUserMessage*)
{
    CopyInToOut();
    for (int d = Out().Count() - 1; d >= 0; --d) {
        TSpirometryList& items = Out().getPseudoDay(d).Records();
        // Backwards, so that a deletion does not shift the items still to be visited.
        for (int i = items.Count() - 1; i >= 0; --i) {
            if (items.getSpirometryReadOnly(i).ItemType() != oeInterpretedReading)
                continue;
            const TSpirometryReadingReadOnly* recorded =
                items.getInterpretedReadingReadOnly(i).SolarReading();
            if (!recorded)
                continue;
            for (KDFReadingType t : MustHaveMeasures) {
                if (recorded->getValue(t) == 0) {
                    items.Delete(i);
                    // One missing measure is enough. Going on would use index i after its item is
                    // gone and could delete a neighbour as well.
                    break;
                }
            }
        }
    }
}

// A day with exactly ExcludeAt readings stays.
void TExcludeDaysWithFewReadingsInterpretation::Manipulate(IProcessUserMessage*)
{
    CopyInToOut();
    for (int d = Out().Count() - 1; d >= 0; --d)
        if (Out().Locked().getPseudoDayReadOnly(d).Records().ReadingsOnlyCount() < ExcludeAt)
            Out().Delete(d);
}

void TLeftTrimLongOffInterpretation::Manipulate(IProcessUserMessage*)
{
    CopyInToOut();
    // All flags are taken before the first deletion, so runs are measured on the complete list.
    const auto isRest =
        DayKinds(Out().Locked(), [](const TPseudoDayReadOnly& day) { return day.Shift() == osRest; });
    DeleteFromLast(Out(), DaysTrimmedFromLongOffs(isRest, FLongOffLength, FTrimAt));
}

// The shared body of the curbing steps: a derived class supplies only the walk, the limit and the
// test for a day. Days that do not match are never deleted, but in the two run walks they separate
// runs.
void TCurbDaysInterpretation::Manipulate(IProcessUserMessage*)
{
    CopyInToOut();
    const auto matches =
        DayKinds(Out().Locked(), [this](const TPseudoDayReadOnly& day) { return Matches(day); });
    switch (Walk()) {
    case TCurbWalk::RunsFromStart:
        DeleteFromLast(Out(), DaysBeyondRunLimit(matches, Limit()));
        break;
    case TCurbWalk::RunsFromEnd:
        DeleteFromLast(Out(), DaysBeyondRunLimitFromEnd(matches, Limit()));
        break;
    // With limit 2 and working days at 0, 1, 3 and 4, this deletes 3 and 4, whereas a run walk
    // would delete none.
    case TCurbWalk::Total:
        DeleteFromLast(Out(), DaysBeyondTotalLimit(matches, Limit()));
        break;
    }
}
