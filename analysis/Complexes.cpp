/*
 * Sorts runs of three consecutive periods into classes 1 to 4. TComplexList::Finalise slides over
 * the periods, builds a rest-work-rest or work-rest-work complex at each start and keeps it only
 * when its three periods are usable. ComputeScores of the chosen type then draws inputs from the
 * periods' minimum, mean and maximum statistics and passes their differences to Score, which
 * evaluates four linear functions and picks the greatest. The products and totals stay in the
 * complex for the getters and dump methods, so these come after ComputeScores.
 */
#include "analysis/Complexes.h"

#include "foundation/core/Exceptions.h"
#include "foundation/core/NumericRoutines.h"
#include "foundation/core/TextFileWriters.h"

#include <QStringList>

#include <memory>

namespace {

using Row6 = std::array<Extended, 6>;
using Row8 = std::array<Extended, 8>;

// Rest-work-rest: amb, cmd, ame, fmg, hmd, constant.
constexpr std::array<Row6, 4> RWRCoefficients{{
    {-0.129L, 0.034L, 0.109L, -0.030L, -0.038L, -2.073L},
    {-0.128L, 0.020L, 0.130L, 0.001L, -0.018L, -2.107L},
    {-0.124L, -0.011L, 0.176L, 0.001L, 0.003L, -2.635L},
    {-0.178L, 0.032L, 0.327L, -0.043L, 0.003L, -4.901L},
}};

// Work-rest-work: amb, amc, amd, emf, amg, emh, imj, constant.
constexpr std::array<Row8, 4> WRWCoefficients{{
    {-0.068L, -0.043L, 0.094L, -0.037L, 0.013L, 0.009L, -0.017L, -2.925L},
    {-0.084L, -0.044L, 0.166L, -0.017L, 0.008L, -0.009L, 0.004L, -2.369L},
    {-0.030L, 0.065L, -0.025L, 0.002L, 0.032L, -0.015L, 0.056L, -3.489L},
    {-0.149L, -0.057L, 0.361L, -0.036L, 0.012L, -0.002L, 0.021L, -6.595L},
}};

void WriteLabelled(TextFile& F, const QString& label, Extended value)
{
    WriteText(F, label);
    WriteFloat(F, value);
    WriteNewLine(F);
}

void CheckPeriodIndex(int i)
{
    if (i < 0 || i > 2)
        throw ERangeError();
}

} // namespace

// Keeps the addresses of the list's own periods, so these must stay alive and in place as long as
// the complex is used.
TOneComplex::TOneComplex(const TPeriodListReadOnly& periods, int32_t first)
{
    for (int k = 0; k < 3; ++k) {
        FPeriodIndices[k] = first + k;
        FPeriodObjects[k] = &periods.getByIndex(first + k);
    }
}

const TExtendedMaxMinMeanTotalSDReadOnly& TOneComplex::getMin(int i) const
{
    return getPeriodObject(i).Mins();
}

const TExtendedMaxMinMeanTotalSDReadOnly& TOneComplex::getMean(int i) const
{
    return getPeriodObject(i).Means();
}

const TExtendedMaxMinMeanTotalSDReadOnly& TOneComplex::getMax(int i) const
{
    return getPeriodObject(i).Maxs();
}

Extended TOneComplex::getTotal(int i) const
{
    if (i < 0 || i >= FunctionCount)
        throw ERangeError();
    return ftotals[i];
}

float TOneComplex::getCoeff(int row, int entry) const
{
    // entry may equal FTermCount, because that slot holds the row's constant: 0 to 5 for
    // rest-work-rest, 0 to 7 for work-rest-work.
    if (row < 0 || row >= FunctionCount || entry < 0 || entry > FTermCount)
        throw ERangeError();
    return static_cast<float>(fcoeffs[row][entry]);
}

int32_t TOneComplex::getPeriod(int i) const
{
    CheckPeriodIndex(i);
    return FPeriodIndices[i];
}

const TOnePeriod& TOneComplex::getPeriodObject(int i) const
{
    CheckPeriodIndex(i);
    return *FPeriodObjects[i];
}

QString TOneComplex::ShortComplexDesc() const
{
    return ComplexType() == 0 ? QStringLiteral("Rest-Work-Rest") : QStringLiteral("Work-Rest-Work");
}

// Each row's total is the sum of coefficient times difference plus the row's constant, and the
// class is one more than the index of the greatest total. With all rest-work-rest differences 0
// only the constants remain, and -2.073 in the first row is the greatest, so the class is 1.
template <size_t N>
void TOneComplex::Score(
    const std::array<Extended, N>& differences, const std::array<std::array<Extended, N + 1>, 4>& table)
{
    FTermCount = static_cast<int>(N);
    for (int row = 0; row < FunctionCount; ++row) {
        Extended total = 0;
        for (size_t k = 0; k < N; ++k) {
            fcoeffs[row][k] = table[row][k] * differences[k];
            total += fcoeffs[row][k];
        }
        fcoeffs[row][N] = table[row][N];
        ftotals[row] = total + table[row][N];
    }
    FQuillance2 = static_cast<float>(1 + IndexOfMaxValue(ftotals));
}

void TOneComplex::DumpTail(
    TextFile& F, const QStringList& labels, const Extended* differences, int count) const
{
    WriteText(F, QStringLiteral(",,1, 2, 3, 4"));
    WriteNewLine(F);
    // The labels bring their own trailing comma. The constants are not written, so a column of
    // products differs from its total by the row's constant.
    for (int k = 0; k < count; ++k) {
        WriteText(F, labels[k]);
        WriteFloat(F, differences[k]);
        for (int row = 0; row < FunctionCount; ++row) {
            WriteComma(F);
            WriteFloat(F, fcoeffs[row][k]);
        }
        WriteNewLine(F);
    }
    WriteText(F, QStringLiteral(",Totals,"));
    for (int row = 0; row < FunctionCount; ++row) {
        if (row > 0)
            WriteComma(F);
        WriteFloat(F, ftotals[row]);
    }
    WriteNewLine(F);
    WriteText(F, QStringLiteral(",Score,"));
    WriteFloat(F, FQuillance2);
    WriteNewLine(F);
}

// getMean(1).Max() is the greatest of the period's means, while getMax(1).Mean() is the mean of
// its maxima. The fields are set first because the differences are formed from them, and the
// differences must keep the column order of RWRCoefficients, or they meet the wrong coefficients.
void TOneRWRComplex::ComputeScores()
{
    fa = getMean(0).Mean();
    fb = getMean(1).Max();
    fc = getMean(2).Max();
    fd = getMax(1).Mean();
    fe = getMean(1).Mean();
    ff = getMean(0).Min();
    fg = getMean(1).Min();
    fh = getMax(2).Mean();
    Score(std::array<Extended, 5>{amb(), cmd(), ame(), fmg(), hmd()}, RWRCoefficients);
}

void TOneRWRComplex::DumpEverything(TextFile& F) const
{
    const std::array<Extended, 8> inputs{fa, fb, fc, fd, fe, ff, fg, fh};
    for (size_t k = 0; k < inputs.size(); ++k)
        WriteLabelled(F, QString(QChar(static_cast<char16_t>(u'a' + k))) + u',', inputs[k]);
    const std::array<Extended, 5> differences{amb(), cmd(), ame(), fmg(), hmd()};
    DumpTail(F,
        {QStringLiteral("a - b,"), QStringLiteral("c - d,"), QStringLiteral("a - e,"),
            QStringLiteral("f - g,"), QStringLiteral("h - d,")},
        differences.data(), 5);
}

// The letters stand for other measures than in the rest-work-rest type: a comes from the middle
// period, as do e and i, while h and j come from the last and the others from the first.
void TOneWRWComplex::ComputeScores()
{
    fa = getMean(1).Mean();
    fb = getMean(0).Max();
    fc = getMean(0).Min();
    fd = getMean(0).Mean();
    fe = getMin(1).Mean();
    ff = getMax(0).Mean();
    fg = getMin(0).Mean();
    fh = getMean(2).Max();
    fi = getMax(1).Mean();
    fj = getMax(2).Mean();
    Score(std::array<Extended, 7>{amb(), amc(), amd(), emf(), amg(), emh(), imj()}, WRWCoefficients);
}

void TOneWRWComplex::DumpEverything(TextFile& F) const
{
    const std::array<Extended, 10> inputs{fa, fb, fc, fd, fe, ff, fg, fh, fi, fj};
    for (size_t k = 0; k < inputs.size(); ++k)
        WriteLabelled(F, QString(QChar(static_cast<char16_t>(u'a' + k))) + u',', inputs[k]);
    const std::array<Extended, 7> differences{amb(), amc(), amd(), emf(), amg(), emh(), imj()};
    DumpTail(F,
        {QStringLiteral("a - b,"), QStringLiteral("a - c,"), QStringLiteral("a - d,"),
            QStringLiteral("e - f,"), QStringLiteral("a - g,"), QStringLiteral("e - h,"),
            QStringLiteral("i - j,")},
        differences.data(), 7);
}

// Each line holds the type, the class and nine statistics, and ends with a comma.
void TComplexListReadOnly::ToFile(TextFile& F) const
{
    for (int k = 0; k < Count(); ++k) {
        const TOneComplex& c = getByIndex(k);
        WriteText(F, c.ShortComplexDesc());
        WriteComma(F);
        WriteFloat(F, c.Quillance2());
        WriteComma(F);
        for (int p = 0; p < 3; ++p) {
            c.getMin(p).ToFile(F);
            WriteComma(F);
            c.getMean(p).ToFile(F);
            WriteComma(F);
            c.getMax(p).ToFile(F);
            WriteComma(F);
        }
        WriteNewLine(F);
    }
}

void TComplexList::Finalise(const TPeriodListReadOnly& periods)
{
    Clear();
    // Neighbouring complexes share two periods: five periods give starts 0, 1 and 2, and fewer
    // than three give none.
    for (int first = 0; first + 3 <= periods.Count(); ++first) {
        std::unique_ptr<TOneComplex> complex;
        // Only the first period decides the type, so the list is taken to alternate between work
        // and rest. A first period that is tsNotSure lands in the else branch, but the check below
        // drops it.
        if (periods.getByIndex(first).Working() == tsYes)
            complex = std::make_unique<TOneWRWComplex>(periods, first);
        else
            complex = std::make_unique<TOneRWRComplex>(periods, first);
        bool keep = true;
        // Runs before ComputeScores so that no statistics are taken from a period without values.
        // One unusable period rules out every complex containing it, up to three.
        for (int k = 0; k < 3; ++k) {
            const TOnePeriod& p = complex->getPeriodObject(k);
            keep = keep && p.Working() != tsNotSure && p.Mins().Count() > 0;
        }
        if (!keep)
            continue;
        complex->ComputeScores();
        // release() gives up ownership, so from here on the complex belongs to the list.
        AddObject(complex.release());
    }
}
