/*
 * Checks a record's timepoint calculation against its expected-values file, once by clock hour and
 * once by hour from waking. Both tests run a fresh analysis and then read the file strictly in
 * line order, so the reads must stay in step with its layout. The answers are combined without
 * stopping at the first mismatch, so one run compares as much as it can. The exception is a
 * surplus of expected words in the from-waking test, which ends it at once.
 */
#include "app/TestScriptTimepointCommands.h"

#include "analysis/CalculateTarvo2bScore.h"
#include "app/ExpectedValuesReader.h"
#include "app/TestScriptCalculationCommands.h"
#include "app/TestScriptChecks.h"

#include <cmath>

namespace {

constexpr Extended RealTolerance = 0.001;

void Calculate(TCalculateTarvo2bScore& analysis, TTestScriptCalculation& calculation)
{
    // The interpreter takes the settings and the record before Calculate runs; in the other order
    // the calculation would run without them.
    analysis.Interpreter().setInterpretation(calculation.Settings, calculation.Record);
    analysis.Calculate(calculation.Record, &calculation.Results);
}

// Line 1: pooled standard deviation and degrees of freedom of the rest analysis of variance.
bool CheckRestAnova(
    TTestScriptCalculation& calculation, TExpectedValuesReader& file, const TOneWayAnovaReadOnly& anova)
{
    const Extended pooled = file.ReadReal();
    const int dof = file.ReadInteger();
    file.Readln();
    // The analysis gives the within-groups mean square, which is a variance, so its square root is
    // compared: 400 there agrees with 20 in the file. Both checks run before their answers are
    // joined, so a wrong deviation does not hide wrong degrees of freedom.
    const bool sd = calculation.Checks.CheckReal(
        QStringLiteral("Error: incorrect estimated pooled standard deviation for One Way Anova. "),
        RealTolerance, std::sqrt(anova.withinms()), pooled);
    const bool df = calculation.Checks.CheckInteger(
        dof, anova.withindf(), QStringLiteral("Error: incorrect dof for one way anova. "));
    return sd && df;
}

// Line 2: probability, t statistic and required drop of the work curve.
bool CheckTest(TTestScriptCalculation& calculation, TExpectedValuesReader& file, const QString& calculations,
    Extended tProb, Extended tStat, Extended drop)
{
    const Extended correctProb = file.ReadReal();
    const Extended correctStat = file.ReadReal();
    const Extended correctDrop = file.ReadReal();
    file.Readln();
    TTestScriptChecks& checks = calculation.Checks;
    const bool prob =
        checks.CheckReal(QStringLiteral("Error: incorrect T Distribution Probability") + calculations,
            RealTolerance, tProb, correctProb);
    const bool stat =
        checks.CheckReal(QStringLiteral("Error: incorrect T Distribution Statistic") + calculations,
            RealTolerance, tStat, correctStat);
    const bool required = checks.CheckReal(
        QStringLiteral("Error: incorrect required drop") + calculations, RealTolerance, drop, correctDrop);
    return prob && stat && required;
}

QString DropLabel(int point, const QString& calculations)
{
    return QStringLiteral("Error: incorrect significant drop  at point ") + QString::number(point)
        + calculations;
}

} // namespace

bool TestTimepoint(TTestScriptCalculation& calculation)
{
    TCalculateTarvo2bScore analysis;
    Calculate(analysis, calculation);
    const TAveragePefByHourByShiftReadOnly& curves = analysis.AverageHour();
    const TAverageWorkPefByHourReadOnly& work = curves.Work();
    const QString calculations = QStringLiteral(" in timepoint calculations. ");
    TExpectedValuesReader file(calculation.Expected);
    bool result = CheckRestAnova(calculation, file, curves.RestOneWayAnovaReadOnly());
    // The check stands to the left of "&& result" so that it still runs, and still consumes its
    // line, after an earlier failure. With the operands swapped, one mismatch would leave the
    // later reads on the wrong line.
    result = CheckTest(calculation, file, calculations, work.TProb(), work.TStat(), work.Drop()) && result;
    // Reads a fixed number of words, one per bin, without testing for the end of the line. The
    // points in the messages count from 0.
    for (int i = 0; i < HourBinCount; ++i)
        result = calculation.Checks.CheckT3S(
                     file.ReadTriState(), work.getSignificantDrop(i), DropLabel(i, calculations))
            && result;
    file.Readln();
    return result;
}

bool TestTimepointFromWaking(TTestScriptCalculation& calculation)
{
    TCalculateTarvo2bScore analysis;
    Calculate(analysis, calculation);
    const TAveragePefByHourFromWakingByShiftReadOnly& curves = analysis.AverageHourFromWake();
    const TAverageWorkPefByHourFromWakingReadOnly& work = curves.Work();
    const QString calculations = QStringLiteral(" in timepoint from waking calculations. ");
    TExpectedValuesReader file(calculation.Expected);
    bool result = CheckRestAnova(calculation, file, curves.RestOneWayAnovaReadOnly());
    result = CheckTest(calculation, file, calculations, work.TProb(), work.TStat(), work.Drop()) && result;
    const TT3SListReadOnly& drops = work.SignificantDrops();
    const QString count = QString::number(drops.Count());
    int i = 0;
    // Here the file sets the number of words, so i counts those read and is held against the
    // calculated count in both directions.
    for (; !file.Eoln(); ++i) {
        // With 10 drops calculated and 11 words on the line, i reaches 10 with a word still
        // unread. Stopping here keeps getT3S from being asked for an item past the last.
        if (i >= drops.Count()) {
            calculation.Results.processUserMessage(QString(),
                QStringLiteral("There are less drop comparisons calculated than the correct number in the "
                               "timepoint from waking calculations. Number calculated: ")
                    + count,
                QString());
            return false;
        }
        result = calculation.Checks.CheckT3S(file.ReadTriState(), drops.getT3S(i), DropLabel(i, calculations))
            && result;
    }
    // With 8 words on the line and 10 drops calculated, i ends at 8: the eight pairs have been
    // compared and the difference in count still fails the test.
    if (i < drops.Count()) {
        calculation.Results.processUserMessage(QString(),
            QStringLiteral(
                "There are more drop comparisons calculated than the correct number in the timepoint "
                "from waking calculations. Number calculated: ")
                + count,
            QString());
        result = false;
    }
    return result;
}
