/*
 * Collects PEF readings into twelve accumulators by time of day, joins their means into trapezoid
 * areas and compares a work curve with a rest curve through those areas. Update and UpdateCustom
 * feed the bins; Finalise closes them, bridges thinly filled bins with InterpolatedMean and
 * derives areas, range and totals. The data sits in base objects reached through FBase, and the
 * read-only and editing classes are views on them. The area comparisons read finished areas, so
 * both curves must be finalised first; they fill a TAreaDifferences by Reset, Fill and SetPoints,
 * in that order.
 */
#include "analysis/AveragePefByHour.h"

#include "analysis/ContributingDays.h"
#include "foundation/core/ListIndexError.h"

#include <algorithm>

namespace {

// A bin below this count is treated as a gap: its own mean is not used in the areas, and
// InterpolatedMean bridges it from its neighbours.
bool Adequate(const TAveragePefByHourBase& b, int bin)
{
    return b.FPef[bin]->Locked()->Count() >= AdequateBinReadings;
}

Extended BinMean(const TAveragePefByHourBase& b, int bin)
{
    return b.FPef[bin]->Locked()->Mean();
}

// First and last adequate bin, -1 when none.
void AdequateRange(const TAveragePefByHourBase& b, int& first, int& last)
{
    first = -1;
    last = -1;
    for (int bin = 0; bin < HourBinCount; ++bin)
        if (Adequate(b, bin)) {
            if (first < 0)
                first = bin;
            last = bin;
        }
}

} // namespace

TAveragePefByHourBase::TAveragePefByHourBase()
{
    for (int bin = 0; bin < HourBinCount; ++bin) {
        FPef[bin] = std::make_unique<TExtendedMaxMinMeanTotalSDContainer>();
        FContributingDays[bin] = NewContributingDayList();
        FCustoms[bin] = std::make_unique<TExtendedMaxMinMeanTotalSDListContainer>();
    }
}

// The in-class initialisers leave the required drops at 0, which would read as a computed result,
// so a new object goes through the same reset as Initialise.
TAverageWorkPefByHourBase::TAverageWorkPefByHourBase()
{
    ResetTestResults();
}

void TAverageWorkPefByHourBase::ResetTestResults()
{
    FSignificantDrops.fill(tsNotSure);
    FSignificantDropsTimepointv2.fill(tsNotSure);
    FRequiredDropsTimepointv2.fill(-1.0f);
    ResetTimepointScalars();
}

// --- Read-only -------------------------------------------------------------------

const TExtendedMaxMinMeanTotalSDReadOnly& TAveragePefByHourReadOnly::getPEF(int index) const
{
    // operator[] of std::array does no bounds check, so the accessors that take an index test it
    // first.
    CheckListIndex(index, HourBinCount);
    return *FBase->FPef[index]->Locked();
}

const TExtendedMaxMinMeanTotalSDListReadOnly& TAveragePefByHourReadOnly::getCustoms(int index) const
{
    CheckListIndex(index, HourBinCount);
    return *FBase->FCustoms[index]->Locked();
}

const TIntegerListReadOnly& TAveragePefByHourReadOnly::getContributingDays(int index) const
{
    CheckListIndex(index, HourBinCount);
    return FBase->FContributingDays[index]->Locked();
}

float TAveragePefByHourReadOnly::getArea(int index) const
{
    // The limit is the slot count 13, not the bin count 12, so index 12 is valid here although
    // getPEF rejects it.
    CheckListIndex(index, HourAreaSlots);
    return FBase->FAreas[index];
}

// Walks backwards and forwards round the circle from bin i to the nearest adequate bins p and n,
// then takes the point between their means in proportion to the distance. Reads the counts and
// means as they stand, so Finalise calls it only after closing the bins.
float TAveragePefByHourReadOnly::InterpolatedMean(int i) const
{
    CheckListIndex(i, HourBinCount);
    const TAveragePefByHourBase& b = *FBase;
    if (Adequate(b, i))
        return static_cast<float>(BinMean(b, i));
    int p = (i + HourBinCount - 1) % HourBinCount;
    // The test against i ends the walk after one full turn; without it a curve with no adequate
    // bin would loop forever.
    while (p != i && !Adequate(b, p))
        p = (p + HourBinCount - 1) % HourBinCount;
    int n = (i + 1) % HourBinCount;
    while (n != i && !Adequate(b, n))
        n = (n + 1) % HourBinCount;
    // p or n back at i means that no bin is adequate; p equal to n means that there is only one,
    // which gives no line to interpolate on.
    if (p == i || n == i || p == n)
        return 0;
    // Positions past midnight get 12 added so that distances stay positive. With p = 10, n = 2 and
    // i = 0, n becomes 14 and i becomes 12, and the weight is (12 - 10) / (14 - 10), halfway
    // between the two means.
    const int nUnwrapped = n < p ? n + HourBinCount : n;
    const int iUnwrapped = i < p ? i + HourBinCount : i;
    const Extended mp = BinMean(b, p);
    const Extended mn = BinMean(b, n);
    return static_cast<float>(mp + (mn - mp) * (iUnwrapped - p) / (nUnwrapped - p));
}

T3S TAverageWorkPefByHourReadOnly::getSignificantDrop(int index) const
{
    CheckListIndex(index, HourBinCount);
    return WorkBase().FSignificantDrops[index];
}

T3S TAverageWorkPefByHourReadOnly::getSignificantDropTimepointv2(int index) const
{
    CheckListIndex(index, HourBinCount);
    return WorkBase().FSignificantDropsTimepointv2[index];
}

float TAverageWorkPefByHourReadOnly::getRequiredDropsTimepointv2(int index) const
{
    CheckListIndex(index, HourBinCount);
    return WorkBase().FRequiredDropsTimepointv2[index];
}

// --- Editing ---------------------------------------------------------------------

template <class R> TExtendedMaxMinMeanTotalSD& TAveragePefByHourEditing<R>::getEditablePEF(int index) const
{
    CheckListIndex(index, HourBinCount);
    return *this->FBase->FPef[index]->Editable();
}

template <class R>
TExtendedMaxMinMeanTotalSDList& TAveragePefByHourEditing<R>::getEditableCustoms(int index) const
{
    CheckListIndex(index, HourBinCount);
    return *this->FBase->FCustoms[index]->Editable();
}

template <class R> TIntegerList& TAveragePefByHourEditing<R>::getEditableContributingDays(int index) const
{
    CheckListIndex(index, HourBinCount);
    return this->FBase->FContributingDays[index]->Editable();
}

template <class R> void TAveragePefByHourEditing<R>::setArea(int index, float value) const
{
    CheckListIndex(index, HourAreaSlots);
    this->FBase->FAreas[index] = value;
}

// Clearing the custom lists before adding makes a repeated call start again with exactly
// numberOfCustoms entries per bin, whatever number was there before.
template <class R> void TAveragePefByHourEditing<R>::Initialise(int numberOfCustoms) const
{
    TAveragePefByHourBase& b = *this->FBase;
    for (int bin = 0; bin < HourBinCount; ++bin) {
        b.FPef[bin]->Editable()->Initialise();
        b.FContributingDays[bin]->Editable().Clear();
        TExtendedMaxMinMeanTotalSDList& customs = *b.FCustoms[bin]->Editable();
        customs.Clear();
        for (int c = 0; c < numberOfCustoms; ++c)
            customs.Add(new TExtendedMaxMinMeanTotalSDContainer());
    }
    // Slot 12 is cleared here with the rest; Finalise writes slots 0 to 11 only.
    b.FAreas.fill(0);
    b.FStartIndex = -1;
    b.FEndIndex = -1;
    b.FTotalArea = 0;
    b.FTotalAreaPerHour = 0;
    b.FTotalAreaPoints = 0;
    b.FAreaAdequatePoints = 0;
}

template <class R>
void TAveragePefByHourEditing<R>::Update(int32_t DayIndex, TDateTime cDate, float Value) const
{
    const int bin = HourBinIndex(cDate);
    this->FBase->FPef[bin]->Editable()->Update(Value);
    // One day can bring several readings to the same bin, but the list must hold its index once.
    AddContributingDay(this->FBase->FContributingDays[bin]->Editable(), DayIndex);
}

// The day index is left unnamed because custom values do not count towards the contributing days;
// only Update records those.
template <class R>
void TAveragePefByHourEditing<R>::UpdateCustom(
    int32_t CustomIndex, int32_t, TDateTime cDate, float Value) const
{
    this->FBase->FCustoms[HourBinIndex(cDate)]->Editable()->getByIndex(CustomIndex)->Update(Value);
}

// Closes the accumulators first, then works from the bin means to the areas and from the areas to
// the totals. The derived figures are set afresh on the way, so nothing is added to the results of
// an earlier call.
template <class R> void TAveragePefByHourEditing<R>::Finalise() const
{
    TAveragePefByHourBase& b = *this->FBase;
    for (int bin = 0; bin < HourBinCount; ++bin) {
        b.FPef[bin]->Editable()->Finalise();
        const TExtendedMaxMinMeanTotalSDList& customs = *b.FCustoms[bin]->Editable();
        for (int c = 0; c < customs.Count(); ++c)
            customs.getByIndex(c)->Finalise();
    }

    // The twelve values are gathered before the area loop because each area also needs the value
    // of the following bin.
    std::array<float, HourBinCount> v{};
    for (int bin = 0; bin < HourBinCount; ++bin)
        v[bin] = this->InterpolatedMean(bin);
    for (int i = 0; i < HourBinCount; ++i) {
        const float next = v[(i + 1) % HourBinCount];
        // A trapezoid over two hours is (a + b) / 2 * 2, so the plain sum is the area. A value of
        // 0 stands for no value: with a single adequate bin the others are 0 and no area is
        // formed.
        b.FAreas[i] = (v[i] != 0 && next != 0) ? v[i] + next : 0.0f;
    }

    // This counts adequate bins, while FTotalAreaPoints below counts the steps between the ends of
    // the range. With bins 2, 3 and 6 adequate the first is 3 and the second is 6 - 2 = 4.
    b.FAreaAdequatePoints = 0;
    for (int bin = 0; bin < HourBinCount; ++bin)
        if (Adequate(b, bin))
            ++b.FAreaAdequatePoints;
    AdequateRange(b, b.FStartIndex, b.FEndIndex);
    // An end of 12 lets the sum below take in slot 11, the area from bin 11 back to bin 0. Only
    // the two outer bins are tested; inadequate bins between them count with their interpolated
    // means.
    if (b.FEndIndex == 11 && b.FStartIndex == 0)
        b.FEndIndex = 12;

    b.FTotalArea = 0;
    b.FTotalAreaPoints = 0;
    b.FTotalAreaPerHour = 0;
    // With no adequate bin, or with just one, there is no step to sum. The totals stay 0 and the
    // division by the number of points is not reached.
    if (b.FStartIndex >= 0 && b.FEndIndex >= 0 && b.FStartIndex != b.FEndIndex) {
        for (int i = b.FStartIndex; i < b.FEndIndex; ++i)
            b.FTotalArea += b.FAreas[i];
        b.FTotalAreaPoints = b.FEndIndex - b.FStartIndex;
        // Each point spans two hours. A flat curve of 400 over the whole day has twelve areas of
        // 800, a total of 9600 and 9600 / (2 * 12) = 400 per hour.
        b.FTotalAreaPerHour = b.FTotalArea / (2 * b.FTotalAreaPoints);
    }
}

// The header declares these two instantiations extern and the member bodies are in this source
// file, so a further read-only base needs its own line here or its users will not link.
template class TAveragePefByHourEditing<TAveragePefByHourReadOnly>;
template class TAveragePefByHourEditing<TAverageWorkPefByHourReadOnly>;

namespace {

// Takes over the finished figures instead of computing them again, so areas and totals changed
// through the setters survive the copy.
void AssignCurve(TAveragePefByHourBase& to, const TAveragePefByHourReadOnly& from)
{
    to.FTotalArea = from.TotalArea();
    to.FTotalAreaPerHour = from.TotalAreaPerHour();
    to.FTotalAreaPoints = from.TotalAreaPoints();
    to.FAreaAdequatePoints = from.AreaAdequatePoints();
    to.FStartIndex = from.StartIndex();
    to.FEndIndex = from.EndIndex();
    for (int bin = 0; bin < HourBinCount; ++bin) {
        to.FPef[bin]->Editable()->Copy(from.getPEF(bin));
        to.FCustoms[bin]->Editable()->Copy(from.getCustoms(bin));
        to.FContributingDays[bin]->Editable().Copy(from.getContributingDays(bin));
    }
    for (int i = 0; i < HourAreaSlots; ++i)
        to.FAreas[i] = from.getArea(i);
}

// Bin i of the copy holds bin (i + shift) mod 12 of the source.
int RotatedBin(int bin, int shift)
{
    // The remainder in C++ takes the sign of the dividend, so 12 is added before the second
    // remainder. Bin 1 with shift -3 gives -2, then 10.
    return ((bin + shift) % HourBinCount + HourBinCount) % HourBinCount;
}

// Source and target must be different curves: the bins are overwritten in turn, and a later bin
// may still need to read one that has already been replaced.
void AssignRotatedCurve(TAveragePefByHourBase& to, const TAveragePefByHourReadOnly& from, int shift)
{
    to.FTotalArea = from.TotalArea();
    to.FTotalAreaPerHour = from.TotalAreaPerHour();
    to.FTotalAreaPoints = from.TotalAreaPoints();
    to.FAreaAdequatePoints = from.AreaAdequatePoints();
    for (int bin = 0; bin < HourBinCount; ++bin) {
        const int source = RotatedBin(bin, shift);
        to.FPef[bin]->Editable()->Copy(from.getPEF(source));
        to.FCustoms[bin]->Editable()->Copy(from.getCustoms(source));
        to.FContributingDays[bin]->Editable().Copy(from.getContributingDays(source));
        to.FAreas[bin] = from.getArea(source);
    }
    // Slot 12 lies outside the circle of twelve bins and is therefore copied without turning.
    to.FAreas[HourBinCount] = from.getArea(HourBinCount);
}

} // namespace

void TAveragePefByHour::AssignData(const TAveragePefByHourReadOnly& other) const
{
    AssignCurve(*FBase, other);
}

void TAveragePefByHour::CopyRotated(const TAveragePefByHourReadOnly& other, int shift) const
{
    AssignRotatedCurve(*FBase, other, shift);
}

void TAverageWorkPefByHour::Initialise(int numberOfCustoms) const
{
    // The class name is needed because this method hides the inherited one; an unqualified call
    // would recurse.
    TAveragePefByHourEditing::Initialise(numberOfCustoms);
    WorkBase().ResetTestResults();
}

void TAverageWorkPefByHour::AssignData(const TAverageWorkPefByHourReadOnly& other) const
{
    TAverageWorkPefByHourBase& b = WorkBase();
    for (int bin = 0; bin < HourBinCount; ++bin) {
        b.FSignificantDrops[bin] = other.getSignificantDrop(bin);
        b.FSignificantDropsTimepointv2[bin] = other.getSignificantDropTimepointv2(bin);
        b.FRequiredDropsTimepointv2[bin] = other.getRequiredDropsTimepointv2(bin);
    }
    b.FWakeDropsOnly = other.WakeDropsOnly();
    b.FNumDrops = other.NumDrops();
    b.FNumDropComparisons = other.NumDropComparisons();
    b.FNumNonWakingDropComparisons = other.NumDropComparisons();
    b.FTimepointPositive = other.TimepointPositive();
    b.FTProb = other.TProb();
    b.FTStat = other.TStat();
    b.FDrop = other.Drop();
    b.FNumDropsTimepointv2 = other.NumDropsTimepointv2();
    b.FNumDropComparisonsTimepointv2 = other.NumDropComparisonsTimepointv2();
    b.FTProbTimepointv2 = other.TProbTimepointv2();
    b.FTStatTimepointv2 = other.TStatTimepointv2();
    b.FTimepointPositivev2 = other.TimepointPositivev2();
    AssignCurve(b, other);
}

void TAverageWorkPefByHour::CopyRotated(const TAverageWorkPefByHourReadOnly& other, int shift) const
{
    TAverageWorkPefByHourBase& b = WorkBase();
    for (int bin = 0; bin < HourBinCount; ++bin) {
        // The flags use the same source bin as AssignRotatedCurve, so each flag stays with the
        // statistics it was derived from.
        const int source = RotatedBin(bin, shift);
        b.FSignificantDrops[bin] = other.getSignificantDrop(source);
        b.FSignificantDropsTimepointv2[bin] = other.getSignificantDropTimepointv2(source);
    }
    b.FDrop = other.Drop();
    AssignRotatedCurve(b, other, shift);
}

void TAverageWorkPefByHour::setSignificantDrop(int index, T3S v) const
{
    CheckListIndex(index, HourBinCount);
    WorkBase().FSignificantDrops[index] = v;
}

void TAverageWorkPefByHour::setSignificantDropTimepointv2(int index, T3S v) const
{
    CheckListIndex(index, HourBinCount);
    WorkBase().FSignificantDropsTimepointv2[index] = v;
}

void TAverageWorkPefByHour::setRequiredDropsTimespointv2(int index, float v) const
{
    CheckListIndex(index, HourBinCount);
    WorkBase().FRequiredDropsTimepointv2[index] = v;
}

namespace {

// First and last position of bins taken in the order first, first + 1, ...
// (bin = position mod 12) that is adequate in the curve; -1 when none.
void AdequatePositions(const TAveragePefByHourReadOnly& curve, int firstPosition, int& first, int& last)
{
    first = -1;
    last = -1;
    // Positions may run past 11 when firstPosition is above 0, so callers must reduce them modulo
    // 12 before using them as bins.
    for (int p = firstPosition; p < firstPosition + HourBinCount; ++p)
        if (curve.getPEF(p % HourBinCount).Count() >= AdequateBinReadings) {
            if (first < 0)
                first = p;
            last = p;
        }
}

} // namespace

// Works on the overlap of the two adequate ranges. If rest is adequate from bin 2 to 9 and this
// curve from 4 to 11, slots 4 to 8 are filled and the points are 9 - 4 = 5.
void TAverageWorkPefByHour::calcAreaDifferences(
    const TAveragePefByHourReadOnly& rest, TAreaDifferences& areaDifs) const
{
    areaDifs.Reset(HourBinCount);
    int fr, lr, fw, lw;
    AdequatePositions(rest, 0, fr, lr);
    AdequatePositions(*this, 0, fw, lw);
    const int start = std::max(fw, fr);
    int end = std::min(lw, lr);
    // Both curves reach from bin 0 to bin 11, so the closing area in slot 11 is included as well.
    if (end == 11 && start == 0)
        end = 12;
    // A curve without adequate bins gives an end of -1, and a one-bin overlap has no step. The
    // result then stays as Reset left it, with twelve unfilled entries and zero totals.
    if (start < 0 || end < 0 || start >= end)
        return;
    for (int i = start; i < end; ++i)
        areaDifs.Fill(i, static_cast<Extended>(rest.getArea(i)) - getArea(i));
    areaDifs.SetPoints(end - start);
}

// Adequate bins 10, 11, 0, 1 and 2 become positions 10 to 14, a single run, where
// calcAreaDifferences would see a range from 0 to 11.
void TAverageWorkPefByHour::calcNSAreaDifferences(
    const TAveragePefByHourReadOnly& rest, TAreaDifferences& areaDifs) const
{
    constexpr int FirstPosition = 6;
    areaDifs.Reset(HourBinCount);
    int fr, lr, fw, lw;
    AdequatePositions(rest, FirstPosition, fr, lr);
    AdequatePositions(*this, FirstPosition, fw, lw);
    const int start = std::max(fw, fr);
    int end = std::min(lw, lr);
    // Position 17 is bin 5; going on to 18 adds its slot, the area between bins 5 and 6 that
    // closes the circle.
    if (end == FirstPosition + 11 && start == FirstPosition)
        end = FirstPosition + 12;
    if (start < 0 || end < 0 || start >= end)
        return;
    for (int p = start; p < end; ++p) {
        const int bin = p % HourBinCount;
        // Entries are stored by bin, not by position, so both comparisons give results with the
        // same indexing.
        areaDifs.Fill(bin, static_cast<Extended>(rest.getArea(bin)) - getArea(bin));
    }
    areaDifs.SetPoints(end - start);
}

// --- Containers ------------------------------------------------------------------

TAveragePefByHourContainer::TAveragePefByHourContainer(int numberOfCustoms)
{
    // Gives the bins their custom accumulators at once, so that UpdateCustom has entries to
    // address.
    Editable()->Initialise(numberOfCustoms);
}

TAverageWorkPefByHourContainer::TAverageWorkPefByHourContainer(int numberOfCustoms)
{
    Editable()->Initialise(numberOfCustoms);
}

// --- Area differences ------------------------------------------------------------

TAreaDifferences::TAreaDifferences()
    : FAreas(std::make_unique<TExtendedListContainer>())
    , FAnyAreas(std::make_unique<TBooleanListContainer>())
{ }

// Empties the lists but leaves the totals; Reset and AssignRotated set those themselves after
// calling it.
void TAreaDifferences::Clear()
{
    FAreas->Editable().Clear();
    FAnyAreas->Editable().Clear();
}

void TAreaDifferences::Assign(const TAreaDifferences& other)
{
    FAreas->Editable().Copy(other.FAreas->Locked());
    FAnyAreas->Editable().Copy(other.FAnyAreas->Locked());
    FTotalArea = other.FTotalArea;
    FTotalAreaPerHour = other.FTotalAreaPerHour;
    FTotalAreaPoints = other.FTotalAreaPoints;
}

// The other object must not be this one, since Clear would empty the source before it is counted.
// An empty source skips the loop, so the remainder by count is never taken with 0.
void TAreaDifferences::AssignRotated(const TAreaDifferences& other, int shift)
{
    Clear();
    const int count = other.Count();
    for (int i = 0; i < count; ++i) {
        const int source = ((i + shift) % count + count) % count;
        FAreas->Editable().Add(other.FAreas->Locked().getExtended(source));
        FAnyAreas->Editable().Add(other.getAnyArea(source));
    }
    FTotalArea = other.FTotalArea;
    FTotalAreaPerHour = other.FTotalAreaPerHour;
    FTotalAreaPoints = other.FTotalAreaPoints;
}

float TAreaDifferences::getArea(int index) const
{
    return static_cast<float>(FAreas->Locked().getExtended(index));
}

bool TAreaDifferences::getAnyArea(int index) const
{
    return FAnyAreas->Locked().getBoolean(index);
}

int TAreaDifferences::Count() const
{
    return FAreas->Locked().Count();
}

void TAreaDifferences::Reset(int count)
{
    Clear();
    for (int i = 0; i < count; ++i) {
        FAreas->Editable().Add(0);
        FAnyAreas->Editable().Add(false);
    }
    FTotalArea = 0;
    FTotalAreaPerHour = 0;
    FTotalAreaPoints = 0;
}

// The entry must exist already, which Reset provides. The entry is replaced but the area is added
// to the total, so an index may be filled only once between resets.
void TAreaDifferences::Fill(int index, Extended area)
{
    FAreas->Editable().setExtended(index, area);
    FAnyAreas->Editable().setBoolean(index, true);
    FTotalArea = static_cast<float>(FTotalArea + area);
}

// Must come after the last Fill, because it divides the total as it stands. Points must be above
// 0; the comparisons return early when there is no overlap.
void TAreaDifferences::SetPoints(int points)
{
    FTotalAreaPoints = static_cast<float>(points);
    FTotalAreaPerHour = FTotalArea / (2 * FTotalAreaPoints);
}
