/*
 * Holds interpretation steps that alter readings or recut days, each taking the list In() and
 * leaving its result in Out(). Steps that change or delete single readings copy the input and edit
 * the copy; those that cut new days clear the output and build it afresh. When events are out of
 * order or the day interpreter throws, the input is copied to the output before the exception goes
 * on.
 */
#include "analysis/ReadingSteps.h"

#include "analysis/CalculateTarvo2bScore.h"
#include "analysis/InterpretationError.h"
#include "analysis/PseudoRandom.h"
#include "analysis/ReadingCurbChoices.h"
#include "analysis/TFTManipulation.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/RealNumbers.h"
#include "foundation/core/UpdateBracket.h"
#include "record/SpirometryFactory.h"

#include <limits>

namespace {

// The readings of a day: their positions among the day's items and their times.
struct TDayReadings
{
    std::vector<int> Positions;
    std::vector<TDateTime> Times;
};

TDayReadings ReadingsOf(const TSpirometryListReadOnly& items)
{
    TDayReadings readings;
    for (int i = 0; i < items.Count(); ++i) {
        const TSpirometryItemReadOnly& item = items.getSpirometryReadOnly(i);
        if (item.IsReading()) {
            readings.Positions.push_back(i);
            readings.Times.push_back(item.DateTime());
        }
    }
    return readings;
}

// Counts the whole steps from -lower up to upper; a remainder is dropped. Upper 20, lower 10 and
// step 10 give 3, hence errors of -10, 0, 10 and 20; step 7 gives 4, and the largest error is 18.
int32_t NumberOfSteps(float upper, float lower, float step)
{
    const Extended range = static_cast<Extended>(upper) + lower;
    if (step == 0 && range == 0)
        throw EInvalidOp();
    if (step == 0)
        throw EZeroDivide();
    const int64_t n = Trunc(range / step);
    // A draw from 0 to n needs n + 1 to be a positive 32-bit count.
    if (n < 0 || n >= std::numeric_limits<int32_t>::max())
        throw ERangeError();
    return static_cast<int32_t>(n);
}

void RaiseUnlessInOrder(const TPseudoDayListReadOnly& days, const QString& interpretation)
{
    days.SyncLinearList();
    if (!days.Linearlist().ValidEventOrder())
        throw EInterpretationError(
            QStringLiteral("Events must be in the correct order to perform %1 interpretation")
                .arg(interpretation));
}

} // namespace

void TRandomErrorAbsoluteInterpretation::Manipulate(IProcessUserMessage*)
{
    PseudoRandom().Randomize();
    CopyInToOut();
    const int32_t n = NumberOfSteps(FUpperRange, FLowerRange, FStep);
    for (int d = 0; d < Out().Count(); ++d) {
        TPseudoDay& day = Out().getPseudoDay(d);
        TSpirometryList& items = day.Records();
        for (int i = 0; i < items.Count(); ++i) {
            // Drawn before the type test, so every item uses up a number, whether it is a reading
            // to change or not.
            const auto c = static_cast<int32_t>(PseudoRandom().Random(static_cast<uint32_t>(n) + 1));
            if (items.getSpirometryReadOnly(i).ItemType() != oeInterpretedReading)
                continue;
            TSpirometryInterpretedReading& reading = items.getInterpretedReading(i);
            const float error = static_cast<float>(c) * FStep - FLowerRange;
            reading.SetReading(error + reading.Reading());
        }
    }
    for (int d = 0; d < Out().Count(); ++d)
        Out().getPseudoDay(d).UpdateWakingReadingFromIndex();
}

void TWakeBedInterpretation::Manipulate(IProcessUserMessage*)
{
    try {
        RaiseUnlessInOrder(In(), QStringLiteral("wake-bed"));
    } catch (const EInterpretationError&) {
        CopyInToOut();
        throw;
    }
    FFreeObjects = true;
    ClearOutputs();
    Out().CopyNonListData(In());

    const TSpirometryItemReadOnlyObjectListReadOnly& linear = In().Linearlist();
    // A day runs from a wake-up to the next go-to-bed, both included. In wake, reading, bed,
    // reading, wake, bed the days are items 0 to 2 and 4 to 5; item 3 is left out, as is a last
    // wake-up with no bed after it.
    for (int wake = linear.NextEvent({oeWakeUp}, -1); wake >= 0;) {
        const int bed = linear.NextEvent({oeGoToBed}, wake);
        if (bed < 0)
            break;
        auto day = std::make_unique<TPseudoDayContainer>();
        TSpirometryList& items = day->Editable().Records();
        {
            // The bracket ends with this block, before the day that holds the items is moved into
            // the output.
            const TUpdateBracket updates(items);
            for (int i = wake; i <= bed; ++i)
                items.Add(FactoryCreateCopy(linear.getSpirometryReadOnly(i)));
        }
        Out().Add(std::move(day));
        wake = linear.NextEvent({oeWakeUp}, bed);
    }

    Out().setShiftData();
    Out().setOriginalShiftData();
    Out().setWakingReadingData();
    Out().setStartEndTimes();
    Out().SetCurrentDayConformity(In().CurrentDayConformity() && Out().Count() == In().Count());
}

void TCurbReadingsInterpretation::Manipulate(IProcessUserMessage*)
{
    CopyInToOut();
    for (int d = 0; d < Out().Count(); ++d) {
        TSpirometryList& items = Out().getPseudoDay(d).Records();
        const TDayReadings readings = ReadingsOf(items.Locked());
        if (readings.Positions.empty())
            continue;
        const std::vector<int> kept = ChooseEvenlySpreadReadings(readings.Times, CurbReadingsAt);
        // Deletes from the back, so that the positions still to be used stay correct. r counts
        // readings while Delete takes an item position: with readings at items 1, 2 and 4, r = 2
        // stands for item 4.
        for (int r = static_cast<int>(readings.Positions.size()) - 1; r >= 0; --r)
            if (!std::binary_search(kept.begin(), kept.end(), r))
                items.Delete(readings.Positions[static_cast<size_t>(r)]);
    }
}

void TCurbReadingsRandomlyInterpretation::Manipulate(IProcessUserMessage*)
{
    CopyInToOut();
    if (Out().Count() == 0)
        return;
    // The seed is the start date as a whole number, so the same record with the same limit loses
    // the same readings each time.
    PseudoRandom().SetSeed(static_cast<uint32_t>(static_cast<int32_t>(Out().Locked().StartDate())));
    std::vector<int> counts;
    for (int d = 0; d < Out().Count(); ++d)
        counts.push_back(Out().Locked().getPseudoDayReadOnly(d).Records().ReadingsOnlyCount());
    for (const TRandomCurbDeletion& deletion : RandomCurbDeletions(counts, CurbReadingsAt, PseudoRandom())) {
        TSpirometryList& items = Out().getPseudoDay(deletion.Day).Records();
        // Looked up again for each deletion, because earlier ones shift the positions and the
        // drawn number counts the readings still there.
        const TDayReadings readings = ReadingsOf(items.Locked());
        items.Delete(readings.Positions.at(static_cast<size_t>(deletion.Reading)));
    }
}

TDayInterpretation::TDayInterpretation() = default;

TDayInterpretation::~TDayInterpretation() = default;

// Dropping the old interpreter first makes WakingReadingProblem answer false if the order check
// throws. The new one is kept after the run to answer it; a waking reading problem raises nothing
// here and ends in PassThrough.
void TDayInterpretation::Manipulate(IProcessUserMessage*)
{
    FInterpreter.reset();
    try {
        RaiseUnlessInOrder(In(), QStringLiteral("day"));
    } catch (const EInterpretationError&) {
        CopyInToOut();
        throw;
    }
    FFreeObjects = true;
    ClearOutputs();
    FInterpreter = std::make_unique<TKorvoInterpretation>();
    try {
        FInterpreter->Interpret(In(), Out());
    } catch (...) {
        CopyInToOut();
        throw;
    }
    if (FInterpreter->WakingReadingProblem()) {
        ClearOutputs();
        PassThrough();
    }
}

bool TDayInterpretation::WakingReadingProblem() const
{
    return FInterpreter && FInterpreter->WakingReadingProblem();
}

namespace {

// Shows the nested analysis through the interface that the rebuilding reads. It holds only a
// reference, so the analysis must outlive it.
class T252AnalysisOf : public I252Analysis
{
public:
    explicit T252AnalysisOf(const TCalculateTarvo2bScore& analysis)
        : FAnalysis(analysis)
    { }
    bool DataValid() const override { return FAnalysis.DataValid(); }
    const TPeriodListReadOnly& Periods() const override { return FAnalysis.Periods(); }
    const TExtendedMaxMinMeanTotalSDReadOnly& DayPef(int32_t dayIndex) const override
    {
        return FAnalysis.AverageDay().getByIndex(dayIndex).PEF();
    }

private:
    const TCalculateTarvo2bScore& FAnalysis;
};

} // namespace

void T252Interpretation::Manipulate(IProcessUserMessage* messages)
{
    TFTManipulation manipulation;
    // A score calculation on the input, with an empty list of custom timelines, supplies the
    // periods and daily PEF figures for the rebuilding.
    TCalculateTarvo2bScore nested;
    TCustomTimelineListContainer noCustomTimelines;
    nested.Calculate(In(), &noCustomTimelines.Locked(), messages);
    if (nested.DataValid()) {
        FFreeObjects = true;
        ClearOutputs();
    } else {
        // The chain goes on with the input; the rebuilding refuses and the
        // step is switched off.
        PassThrough();
    }
    manipulation.TFTManipulate(In(), Out(), T252AnalysisOf(nested));
}
