#pragma once

#include "analysis/TimepointDrops.h"
#include "foundation/core/RealNumbers.h"
#include "foundation/core/VaskTypes.h"

#include <cstdint>

// The scalar results of the two timepoint tests of a working curve, shared by
// the curves by clock and from waking.
struct TTimepointScalars
{
    T3S FWakeDropsOnly = tsNotSure;
    int32_t FNumDrops = 0;
    int32_t FNumDropComparisons = 0;
    int32_t FNumNonWakingDropComparisons = 0;
    T3S FTimepointPositive = tsNotSure;
    Extended FTProb = 0;
    Extended FTStat = 0;
    Extended FDrop = 0;
    int32_t FNumDropsTimepointv2 = 0;
    int32_t FNumDropComparisonsTimepointv2 = 0;
    Extended FTProbTimepointv2 = 0;
    Extended FTStatTimepointv2 = 0;
    T3S FTimepointPositivev2 = tsNotSure;

    // Every result back to tsNotSure or 0.
    void ResetTimepointScalars() { *this = TTimepointScalars(); }
};

// The getters of the scalar results, for a read-only curve view whose
// WorkBase() is a TTimepointScalars (the view befriends this class).
template <class View> class TTimepointScalarsReadOnly
{
public:
    T3S WakeDropsOnly() const { return S().FWakeDropsOnly; }
    T3S TimepointPositive() const { return S().FTimepointPositive; }
    int32_t NumDrops() const { return S().FNumDrops; }
    int32_t NumDropComparisons() const { return S().FNumDropComparisons; }
    // The same value as NumDropComparisons, as the design has it.
    int32_t NumNonWakingDropComparisons() const { return S().FNumDropComparisons; }
    Extended TProb() const { return S().FTProb; }
    Extended TStat() const { return S().FTStat; }
    Extended Drop() const { return S().FDrop; }
    T3S TimepointPositivev2() const { return S().FTimepointPositivev2; }
    int32_t NumDropsTimepointv2() const { return S().FNumDropsTimepointv2; }
    int32_t NumDropComparisonsTimepointv2() const { return S().FNumDropComparisonsTimepointv2; }
    Extended TProbTimepointv2() const { return S().FTProbTimepointv2; }
    Extended TStatTimepointv2() const { return S().FTStatTimepointv2; }

private:
    const TTimepointScalars& S() const { return static_cast<const View&>(*this).WorkBase(); }
};

// The setters of the scalar results, for an editable curve view.
template <class View> class TTimepointScalarsEditing
{
public:
    void setWakeDropsOnly(T3S v) const { S().FWakeDropsOnly = v; }
    void setTimepointPositive(T3S v) const { S().FTimepointPositive = v; }
    void setNumDrops(int32_t v) const { S().FNumDrops = v; }
    void setNumDropComparisons(int32_t v) const { S().FNumDropComparisons = v; }
    void setTProb(Extended v) const { S().FTProb = v; }
    void setTStat(Extended v) const { S().FTStat = v; }
    void setDrop(Extended v) const { S().FDrop = v; }
    void setTimepointPositivev2(T3S v) const { S().FTimepointPositivev2 = v; }
    void setNumDropsTimepointv2(int32_t v) const { S().FNumDropsTimepointv2 = v; }
    void setNumDropComparisonsTimepointv2(int32_t v) const { S().FNumDropComparisonsTimepointv2 = v; }
    void setTProbTimepointv2(Extended v) const { S().FTProbTimepointv2 = v; }
    void setTStatTimepointv2(Extended v) const { S().FTStatTimepointv2 = v; }
    // What a timepoint test found (TimepointDrops.h).
    void setTimepointMarks(TTimepointTest test, const TDropMarks& marks) const
    {
        SetTimepointScalars(S(), test, marks);
    }

private:
    TTimepointScalars& S() const { return static_cast<const View&>(*this).WorkBase(); }
};
