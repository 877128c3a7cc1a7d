/*
 * Accumulates paired values into running sums and extremes, then derives means, spreads and a
 * fitted line from them. The updating class and the read-only class work on one data object
 * through the same pointer, so readers see each change at once. Sums and extremes are current
 * after each Update, but means, SDs and SEMs change only in Finalise, which must run before
 * anything that uses them, the regression included.
 */
#include "foundation/core/XYAnalysis.h"

#include "foundation/core/CheckedInt.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/SampleStatistics.h"

#include <limits>

// The extremes start at the opposite ends of the range, so the first ordinary pair replaces both.
TXYAnalysisBase::TXYAnalysisBase()
    : fminx(std::numeric_limits<Extended>::max())
    , fmaxx(-std::numeric_limits<Extended>::max())
    , fminy(std::numeric_limits<Extended>::max())
    , fmaxy(-std::numeric_limits<Extended>::max())
{ }

void TXYAnalysisReadOnly::getLinearRegression(Extended& slope, Extended& intercept) const
{
    if (Count() == 0)
        throw Exception(QStringLiteral("TXYAnalysis.getLinearRegression: Divide by Zero"));
    // For (1,2), (2,4), (3,6): sxy = 28 - 6 * 12 / 3 = 4 and sxx = 14 - 6 * 6 / 3 = 2, giving
    // slope 2 and intercept 4 - 2 * 2 = 0.
    const Extended sxy = SumXY() - SumX() * SumY() / Count();
    const float sxx = static_cast<float>(SumXX() - SumX() * SumX() / Count());
    // When x is the same in each pair, for example 5 three times, sxx is 75 - 225 / 3 = 0; the
    // line is then flat at the mean of y.
    slope = (sxx == 0) ? 0 : sxy / sxx;
    intercept = MeanY() - MeanX() * slope;
}

namespace {

Extended AxisValue(TAggregateType at, Extended min, Extended mean, Extended max, int32_t count, Extended sum,
    Extended sd, const char* message)
{
    switch (at) {
    case atMin:
        return min;
    case atMean:
        return mean;
    case atMax:
        return max;
    case atCount:
        return count;
    case atTotal:
        return sum;
    case atU95CISDN:
        return mean + 1.96L * sd;
    case atL95CISDN:
        return mean - 1.96L * sd;
    default:
        throw Exception(QString::fromLatin1(message));
    }
}

} // namespace

Extended TXYAnalysisReadOnly::getValueX(TAggregateType at) const
{
    return AxisValue(at, MinX(), MeanX(), MaxX(), Count(), SumX(), SDX(),
        "TXYAnalysis.getValueX: Unsupported aggregate type.");
}

Extended TXYAnalysisReadOnly::getValueY(TAggregateType at) const
{
    return AxisValue(at, MinY(), MeanY(), MaxY(), Count(), SumY(), SDY(),
        "TXYAnalysis.getValueY: Unsupported aggregate type.");
}

void TXYAnalysis::Initialise()
{
    *FBase = TXYAnalysisBase();
}

void TXYAnalysis::Update(Extended ValueX, Extended ValueY)
{
    FBase->fcount = CheckedAdd(FBase->fcount, 1);
    // Maximum and minimum are tested independently because the first pair has to set both.
    if (ValueX > FBase->fmaxx)
        FBase->fmaxx = ValueX;
    if (ValueX < FBase->fminx)
        FBase->fminx = ValueX;
    if (ValueY > FBase->fmaxy)
        FBase->fmaxy = ValueY;
    if (ValueY < FBase->fminy)
        FBase->fminy = ValueY;
    FBase->fsx += ValueX;
    FBase->fsxx += ValueX * ValueX;
    FBase->fsy += ValueY;
    FBase->fsyy += ValueY * ValueY;
    FBase->fsxy += ValueX * ValueY;
}

void TXYAnalysis::Finalise()
{
    // Replaces the starting extremes, which would otherwise be reported as data. Call Initialise
    // before adding pairs after this, since a minimum of 0 would survive a first value of 5.
    if (FBase->fcount == 0) {
        FBase->fminx = 0;
        FBase->fmaxx = 0;
        FBase->fminy = 0;
        FBase->fmaxy = 0;
        return;
    }
    FBase->fmeanx = FBase->fsx / FBase->fcount;
    FBase->fmeany = FBase->fsy / FBase->fcount;
    // The second argument is the square of the sum, the third the sum of squares: for 1, 2, 3 they
    // are 36 and 14.
    const TSpread x = SampleSpread(FBase->fcount, FBase->fsx * FBase->fsx, FBase->fsxx);
    const TSpread y = SampleSpread(FBase->fcount, FBase->fsy * FBase->fsy, FBase->fsyy);
    FBase->fsdx = x.sd;
    FBase->fsemx = x.sem;
    FBase->fsdy = y.sd;
    FBase->fsemy = y.sem;
}
