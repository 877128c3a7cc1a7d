#pragma once

#include "analysis/Periods.h"
#include "foundation/core/RealNumbers.h"
#include "foundation/core/TextFile.h"
#include "foundation/core/VaskSimpleList.h"

#include <QString>

#include <array>
#include <cstdint>

// Complexes: three consecutive periods alternating rest-work-rest or
// work-rest-work, scored by four linear discriminant functions of
// differences between the periods' statistics. The class (Quillance2) is
// 1 + the index of the first largest total. A complex refers to its
// periods' statistics, so the complex list must not outlive the periods.

class TOneComplex : public TVaskSimpleContainerListObjectReadOnly
{
public:
    static constexpr int FunctionCount = 4;

    // Period indexes first .. first + 2 of periods.
    TOneComplex(const TPeriodListReadOnly& periods, int32_t first);

    const TExtendedMaxMinMeanTotalSDReadOnly& getMin(int i) const;
    const TExtendedMaxMinMeanTotalSDReadOnly& getMean(int i) const;
    const TExtendedMaxMinMeanTotalSDReadOnly& getMax(int i) const;
    // Total of discriminant function i (0 .. 3).
    Extended getTotal(int i) const;
    // The weighted term (or, at the last entry, the constant) of function
    // row, as a single-precision value.
    float getCoeff(int row, int entry) const;
    // Index of period i (0 .. 2) in the period list.
    int32_t getPeriod(int i) const;
    const TOnePeriod& getPeriodObject(int i) const;
    float Quillance2() const { return FQuillance2; }
    bool Quality() const { return FQuality; }
    void setQuality(bool v) { FQuality = v; }

    // "Rest-Work-Rest" or "Work-Rest-Work".
    QString ShortComplexDesc() const;
    QString LongComplexDesc() const { return ShortComplexDesc(); }

    // 0 for rest-work-rest, 1 for work-rest-work.
    virtual int ComplexType() const = 0;
    virtual void ComputeScores() = 0;
    // Inputs, the function header, each difference with its weighted terms,
    // the totals and the score, comma-separated, reals in the 23-character
    // form. A failed write raises EInOutError.
    virtual void DumpEverything(TextFile& F) const = 0;

protected:
    // Weighs the differences with the coefficient table (one row per function,
    // the constant last), stores the terms, the totals and the class.
    template <size_t N>
    void Score(
        const std::array<Extended, N>& differences, const std::array<std::array<Extended, N + 1>, 4>& table);
    void DumpTail(TextFile& F, const QStringList& labels, const Extended* differences, int count) const;

    std::array<const TOnePeriod*, 3> FPeriodObjects{};
    std::array<int32_t, 3> FPeriodIndices{};
    // Weighted terms per function, the constant last (at most 7 terms).
    std::array<std::array<Extended, 8>, FunctionCount> fcoeffs{};
    int FTermCount = 0;
    std::array<Extended, FunctionCount> ftotals{};
    float FQuillance2 = 0;
    bool FQuality = false;
};

// Periods 0 and 2 rest, 1 work.
class TOneRWRComplex : public TOneComplex
{
public:
    using TOneComplex::TOneComplex;

    int ComplexType() const override { return 0; }
    void ComputeScores() override;
    void DumpEverything(TextFile& F) const override;

    Extended a() const { return fa; }
    Extended b() const { return fb; }
    Extended c() const { return fc; }
    Extended d() const { return fd; }
    Extended e() const { return fe; }
    Extended f() const { return ff; }
    Extended g() const { return fg; }
    Extended h() const { return fh; }
    Extended amb() const { return fa - fb; }
    Extended cmd() const { return fc - fd; }
    Extended ame() const { return fa - fe; }
    Extended fmg() const { return ff - fg; }
    Extended hmd() const { return fh - fd; }

private:
    Extended fa = 0, fb = 0, fc = 0, fd = 0, fe = 0, ff = 0, fg = 0, fh = 0;
};

// Periods 0 and 2 work, 1 rest.
class TOneWRWComplex : public TOneComplex
{
public:
    using TOneComplex::TOneComplex;

    int ComplexType() const override { return 1; }
    void ComputeScores() override;
    void DumpEverything(TextFile& F) const override;

    Extended a() const { return fa; }
    Extended b() const { return fb; }
    Extended c() const { return fc; }
    Extended d() const { return fd; }
    Extended e() const { return fe; }
    Extended f() const { return ff; }
    Extended g() const { return fg; }
    Extended h() const { return fh; }
    Extended i() const { return fi; }
    Extended j() const { return fj; }
    Extended amb() const { return fa - fb; }
    Extended amc() const { return fa - fc; }
    Extended amd() const { return fa - fd; }
    Extended emf() const { return fe - ff; }
    Extended amg() const { return fa - fg; }
    Extended emh() const { return fe - fh; }
    Extended imj() const { return fi - fj; }

private:
    Extended fa = 0, fb = 0, fc = 0, fd = 0, fe = 0, ff = 0, fg = 0, fh = 0, fi = 0, fj = 0;
};

class TComplexListReadOnly : public TVaskSimpleListReadOnly
{
public:
    using TVaskSimpleListReadOnly::TVaskSimpleListReadOnly;

    const TOneComplex& getByIndex(int i) const { return static_cast<const TOneComplex&>(*getObject(i)); }
    // One line per complex: its kind, its class, then for each period the
    // minimum, mean and maximum of its daily minima, means and maxima, each
    // group followed by a comma.
    void ToFile(TextFile& F) const;
};

class TComplexList : public TVaskSimpleList
{
public:
    using TVaskSimpleList::TVaskSimpleList;

    TOneComplex& getByIndex(int i) const { return static_cast<TOneComplex&>(*getObject(i)); }
    // Empties the list, then scores every window of three consecutive
    // periods whose working flags are all known and which all have days with
    // readings: work-rest-work when the first is working, else rest-work-rest.
    void Finalise(const TPeriodListReadOnly& periods);
};

class TComplexListContainer : public TVaskSimpleListContainerOf<TComplexListReadOnly, TComplexList>
{ };
