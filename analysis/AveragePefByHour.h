#pragma once

#include "analysis/HourBins.h"
#include "analysis/TimepointScalars.h"
#include "foundation/core/DateTime.h"
#include "foundation/core/ExtendedMaxMinMeanTotalSD.h"
#include "foundation/core/ExtendedMaxMinMeanTotalSDLists.h"
#include "foundation/core/VaskSimpleList.h"
#include "foundation/core/VaskTypedLists.h"
#include "foundation/core/VaskTypes.h"

#include <array>
#include <cstdint>
#include <memory>

class TAreaDifferences;

// The average daily course of PEF over a set of analysed days: twelve
// two-hour clock bins (HourBins.h), each with the statistics of its PEF
// readings, of every custom measure and the days that contributed. Use:
// Initialise, Update / UpdateCustom per value, Finalise, then read. Finalise
// fills the trapezoid areas between neighbouring bins (bin 11 wraps to bin 0)
// and the total area over the bins with AdequateBinReadings readings.

constexpr int HourAreaSlots = 13;

class TAveragePefByHourBase : public TVaskSimpleBaseListObject
{
public:
    TAveragePefByHourBase();

    std::array<std::unique_ptr<TExtendedMaxMinMeanTotalSDContainer>, HourBinCount> FPef;
    // Day indexes in the analysed-day list, each once, ascending (ContributingDays.h).
    std::array<std::unique_ptr<TIntegerListContainer>, HourBinCount> FContributingDays;
    std::array<std::unique_ptr<TExtendedMaxMinMeanTotalSDListContainer>, HourBinCount> FCustoms;
    // Slot i (0 .. 11): area between bin i and bin (i + 1) mod 12; slot 12 stays 0.
    std::array<float, HourAreaSlots> FAreas{};
    float FTotalArea = 0;
    float FTotalAreaPerHour = 0;
    int32_t FTotalAreaPoints = 0;
    int32_t FAreaAdequatePoints = 0;
    // First and last bin with AdequateBinReadings readings, -1 when none;
    // FEndIndex is 12 when the curve covers every bin.
    int32_t FStartIndex = -1;
    int32_t FEndIndex = -1;
};

// Results of the two timepoint tests that compare a working-day curve with
// the rest-day curve (TimepointDrops.h).
class TAverageWorkPefByHourBase : public TAveragePefByHourBase, public TTimepointScalars
{
public:
    TAverageWorkPefByHourBase();

    std::array<T3S, HourBinCount> FSignificantDrops{};
    std::array<T3S, HourBinCount> FSignificantDropsTimepointv2{};
    // -1 where the bin was not compared.
    std::array<float, HourBinCount> FRequiredDropsTimepointv2{};

    void ResetTestResults();
};

class TAveragePefByHourReadOnly : public TVaskSimpleAccessListObject
{
public:
    explicit TAveragePefByHourReadOnly(TAveragePefByHourBase* base)
        : FBase(base)
    { }

    // Bin indexes 0 .. 11 (areas 0 .. 12); outside raises ERangeError.
    const TExtendedMaxMinMeanTotalSDReadOnly& getPEF(int index) const;
    const TExtendedMaxMinMeanTotalSDListReadOnly& getCustoms(int index) const;
    const TIntegerListReadOnly& getContributingDays(int index) const;
    float getArea(int index) const;

    float TotalArea() const { return FBase->FTotalArea; }
    float TotalAreaPerHour() const { return FBase->FTotalAreaPerHour; }
    int32_t TotalAreaPoints() const { return FBase->FTotalAreaPoints; }
    int32_t AreaAdequatePoints() const { return FBase->FAreaAdequatePoints; }
    int32_t StartIndex() const { return FBase->FStartIndex; }
    int32_t EndIndex() const { return FBase->FEndIndex; }

    // The value bin i stands for in the areas: its mean when adequate, else
    // the linear interpolation between the nearest adequate bins before and
    // after it around the circle of bins, 0 when there are not two such bins.
    float InterpolatedMean(int i) const;

protected:
    TAveragePefByHourBase* FBase;
};

class TAverageWorkPefByHour;

class TAverageWorkPefByHourReadOnly : public TAveragePefByHourReadOnly,
                                      public TTimepointScalarsReadOnly<TAverageWorkPefByHourReadOnly>
{
    friend class TTimepointScalarsReadOnly<TAverageWorkPefByHourReadOnly>;
    friend class TTimepointScalarsEditing<TAverageWorkPefByHour>;

public:
    explicit TAverageWorkPefByHourReadOnly(TAverageWorkPefByHourBase* base)
        : TAveragePefByHourReadOnly(base)
    { }

    T3S getSignificantDrop(int index) const;
    T3S getSignificantDropTimepointv2(int index) const;
    float getRequiredDropsTimepointv2(int index) const;

protected:
    TAverageWorkPefByHourBase& WorkBase() const { return static_cast<TAverageWorkPefByHourBase&>(*FBase); }
};

// The editing operations shared by the rest-day and the working-day curve.
template <class TReadOnly> class TAveragePefByHourEditing : public TReadOnly
{
public:
    using TReadOnly::TReadOnly;

    TExtendedMaxMinMeanTotalSD& getEditablePEF(int index) const;
    TExtendedMaxMinMeanTotalSDList& getEditableCustoms(int index) const;
    TIntegerList& getEditableContributingDays(int index) const;
    void setArea(int index, float value) const;
    void setTotalArea(float v) const { this->FBase->FTotalArea = v; }
    void setTotalAreaPerHour(float v) const { this->FBase->FTotalAreaPerHour = v; }
    void setTotalAreaPoints(int32_t v) const { this->FBase->FTotalAreaPoints = v; }
    void setAreaAdequatePoints(int32_t v) const { this->FBase->FAreaAdequatePoints = v; }

    // Every bin empty with numberOfCustoms fresh custom accumulators; areas
    // and totals 0.
    void Initialise(int numberOfCustoms) const;
    void Update(int32_t DayIndex, TDateTime cDate, float Value) const;
    // A custom index outside the bin's list raises the list's index error.
    void UpdateCustom(int32_t CustomIndex, int32_t DayIndex, TDateTime cDate, float Value) const;
    void Finalise() const;
};

class TAveragePefByHour : public TAveragePefByHourEditing<TAveragePefByHourReadOnly>
{
public:
    using TAveragePefByHourEditing::TAveragePefByHourEditing;
    void AssignData(const TAveragePefByHourReadOnly& other) const;
    void Copy(const TAveragePefByHourReadOnly& other) const { AssignData(other); }
    // The curve with its bins turned by shift: bin i takes other's bin
    // (i + shift) mod 12 for the PEF and custom statistics, the contributing
    // days and the area slots 0 .. 11 (slot 12 as it is); the totals and
    // adequate points are copied as they are. The bin range (StartIndex,
    // EndIndex) is left alone.
    void CopyRotated(const TAveragePefByHourReadOnly& other, int shift) const;
};

class TAverageWorkPefByHour : public TAveragePefByHourEditing<TAverageWorkPefByHourReadOnly>,
                              public TTimepointScalarsEditing<TAverageWorkPefByHour>
{
public:
    using TAveragePefByHourEditing::TAveragePefByHourEditing;

    // Also every test flag tsNotSure, every required drop -1 and every
    // scalar test result tsNotSure or 0.
    void Initialise(int numberOfCustoms) const;
    void AssignData(const TAverageWorkPefByHourReadOnly& other) const;
    void Copy(const TAverageWorkPefByHourReadOnly& other) const { AssignData(other); }
    // As the rest curve's CopyRotated, with the significant-drop flags of
    // both tests turned the same way and the drop (Drop) copied as it is;
    // the required drops and the other test results are left alone.
    void CopyRotated(const TAverageWorkPefByHourReadOnly& other, int shift) const;

    void setSignificantDrop(int index, T3S v) const;
    void setSignificantDropTimepointv2(int index, T3S v) const;
    void setRequiredDropsTimespointv2(int index, float v) const;

    // Area of the rest curve minus the area of this curve, bin by bin, over
    // the overlap of the two curves' adequate bins (0 .. 12 with the wrap).
    void calcAreaDifferences(const TAveragePefByHourReadOnly& rest, TAreaDifferences& areaDifs) const;
    // The same with the bins taken from 12:30 on (positions 6 .. 17), so a
    // night's curve is not cut at midnight.
    void calcNSAreaDifferences(const TAveragePefByHourReadOnly& rest, TAreaDifferences& areaDifs) const;
};

class TAveragePefByHourContainer : public TVaskSimpleContainerListObjectOf<TAveragePefByHourBase,
                                       TAveragePefByHourReadOnly, TAveragePefByHour>
{
public:
    explicit TAveragePefByHourContainer(int numberOfCustoms);
};

class TAverageWorkPefByHourContainer : public TVaskSimpleContainerListObjectOf<TAverageWorkPefByHourBase,
                                           TAverageWorkPefByHourReadOnly, TAverageWorkPefByHour>
{
public:
    explicit TAverageWorkPefByHourContainer(int numberOfCustoms);
};

// The area between a working-day curve and the rest-day curve, bin by bin.
class TAreaDifferences : public TObject
{
public:
    TAreaDifferences();

    void Clear();
    void Assign(const TAreaDifferences& other);
    // The same totals, with entry i of the areas and any-area flags taken
    // from other's entry (i + shift) mod other.Count().
    void AssignRotated(const TAreaDifferences& other, int shift);

    // Index 0 .. Count - 1; outside raises the list's index error.
    float getArea(int index) const;
    bool getAnyArea(int index) const;
    int Count() const;
    float TotalArea() const { return FTotalArea; }
    float TotalAreaPerHour() const { return FTotalAreaPerHour; }
    float TotalAreaPoints() const { return FTotalAreaPoints; }
    // The area between the curves is at least 15 (reading unit per hour).
    bool ABCPositive() const { return FTotalAreaPerHour >= 15; }

    // Filling, for the curves that compute the differences: Reset replaces
    // the lists by count unfilled entries of 0 and zeroes the totals; Fill
    // sets entry index, marks it filled and adds it to TotalArea; SetPoints
    // sets TotalAreaPoints and TotalAreaPerHour = TotalArea / (2 * points).
    void Reset(int count);
    void Fill(int index, Extended area);
    void SetPoints(int points);

private:
    std::unique_ptr<TExtendedListContainer> FAreas;
    std::unique_ptr<TBooleanListContainer> FAnyAreas;
    float FTotalArea = 0;
    float FTotalAreaPerHour = 0;
    float FTotalAreaPoints = 0;
};

extern template class TAveragePefByHourEditing<TAveragePefByHourReadOnly>;
extern template class TAveragePefByHourEditing<TAverageWorkPefByHourReadOnly>;
