#pragma once

#include "foundation/core/AggregateType.h"
#include "foundation/core/RealNumbers.h"
#include "foundation/core/VaskSimpleList.h"

#include <cstdint>

// One-pass accumulator of (x, y) pairs: per axis minimum, maximum, sum, sum
// of squares, mean, sample SD and SEM, the sum of x * y, and the
// least-squares line. Use: Initialise, Update per pair, Finalise, then read.

class TXYAnalysisBase : public TVaskSimpleBaseListObject
{
public:
    TXYAnalysisBase();

    int32_t fcount = 0;
    Extended fsxx = 0;
    Extended fsyy = 0;
    Extended fsxy = 0;
    Extended fsx = 0;
    Extended fsy = 0;
    Extended fmeanx = 0;
    Extended fmeany = 0;
    Extended fminx;
    Extended fmaxx;
    Extended fminy;
    Extended fmaxy;
    Extended fsdx = 0;
    Extended fsdy = 0;
    Extended fsemx = 0;
    Extended fsemy = 0;
};

class TXYAnalysisReadOnly : public TVaskSimpleAccessListObject
{
public:
    explicit TXYAnalysisReadOnly(TXYAnalysisBase* base)
        : FBase(base)
    { }

    int32_t Count() const { return FBase->fcount; }
    Extended MinX() const { return FBase->fminx; }
    Extended MeanX() const { return FBase->fmeanx; }
    Extended MaxX() const { return FBase->fmaxx; }
    Extended SumX() const { return FBase->fsx; }
    Extended SumXX() const { return FBase->fsxx; }
    Extended SDX() const { return FBase->fsdx; }
    Extended SEMX() const { return FBase->fsemx; }
    Extended MinY() const { return FBase->fminy; }
    Extended MeanY() const { return FBase->fmeany; }
    Extended MaxY() const { return FBase->fmaxy; }
    Extended SumY() const { return FBase->fsy; }
    Extended SumYY() const { return FBase->fsyy; }
    Extended SDY() const { return FBase->fsdy; }
    Extended SEMY() const { return FBase->fsemy; }
    Extended SumXY() const { return FBase->fsxy; }

    // The least-squares line y = slope * x + intercept from the running sums
    // and the means of the last Finalise. Sxx is rounded to single precision
    // first; when that is 0 the slope is 0. No pairs raise
    // "TXYAnalysis.getLinearRegression: Divide by Zero".
    void getLinearRegression(Extended& slope, Extended& intercept) const;

    Extended Upper95SDNormalX() const { return MeanX() + 1.96L * SDX(); }
    Extended Lower95SDNormalX() const { return MeanX() - 1.96L * SDX(); }
    Extended Upper95SDNormalY() const { return MeanY() + 1.96L * SDY(); }
    Extended Lower95SDNormalY() const { return MeanY() - 1.96L * SDY(); }
    Extended Upper95SEMNormalX() const { return MeanX() + 1.96L * SEMX(); }
    Extended Lower95SEMNormalX() const { return MeanX() - 1.96L * SEMX(); }
    Extended Upper95SEMNormalY() const { return MeanY() + 1.96L * SEMY(); }
    Extended Lower95SEMNormalY() const { return MeanY() - 1.96L * SEMY(); }
    Extended Upper99SEMNormalX() const { return MeanX() + 2.57L * SEMX(); }
    Extended Lower99SEMNormalX() const { return MeanX() - 2.57L * SEMX(); }
    Extended Upper99SEMNormalY() const { return MeanY() + 2.57L * SEMY(); }
    Extended Lower99SEMNormalY() const { return MeanY() - 2.57L * SEMY(); }
    Extended Upper999SEMNormalX() const { return MeanX() + 3.39L * SEMX(); }
    Extended Lower999SEMNormalX() const { return MeanX() - 3.39L * SEMX(); }
    // The lower-case final letter is the published name.
    Extended Upper999SEMNormaly() const { return MeanY() + 3.39L * SEMY(); }
    Extended Lower999SEMNormalY() const { return MeanY() - 3.39L * SEMY(); }

    // atMin, atMean, atMax, atCount, atTotal (the axis's sum), atU95CISDN and
    // atL95CISDN; any other raises "TXYAnalysis.getValueX: Unsupported
    // aggregate type." (getValueY likewise).
    Extended getValueX(TAggregateType at) const;
    Extended getValueY(TAggregateType at) const;

protected:
    TXYAnalysisBase* FBase;
};

class TXYAnalysis : public TXYAnalysisReadOnly
{
public:
    using TXYAnalysisReadOnly::TXYAnalysisReadOnly;

    void Initialise();
    // Count overflow raises EIntOverflow before anything else changes.
    void Update(Extended ValueX, Extended ValueY);
    void Finalise();
};

// Owns the data (created initialised) and both accessors.
class TXYAnalysisContainer
    : public TVaskSimpleContainerListObjectOf<TXYAnalysisBase, TXYAnalysisReadOnly, TXYAnalysis>
{ };
