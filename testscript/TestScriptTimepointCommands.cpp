/*
 * Checks the timepoint analysis of a test record, by clock time and by time from waking, each in a
 * first and a second version. Every command calculates the analysis afresh and then walks through
 * the expected file line by line: the rest analysis of variance, the t test of the work curve,
 * then one or two lines with a value per point. The helpers share one reader, so each must consume
 * exactly its own line. For that reason checks go on after a mismatch, and the results are joined
 * at the end.
 */
#include "testscript/TestScriptTimepointCommands.h"

#include "analysis/CalculateTarvo2bScore.h"
#include "foundation/core/Exceptions.h"
#include "testscript/ExpectedValuesReader.h"
#include "testscript/TestScriptCalculationCommands.h"
#include "testscript/TestScriptChecks.h"

#include <QLocale>

#include <cmath>
#include <functional>

namespace {

constexpr Extended RealTolerance = 0.001;

void Calculate(TCalculateTarvo2bScore& analysis, TTestScriptCalculation& calculation)
{
    // Must come before Calculate, which works from the interpretation set here. The curves read by
    // the commands belong to the analysis object, so it has to outlive every reference taken from
    // it.
    analysis.Interpreter().setInterpretation(calculation.Settings, calculation.Record);
    analysis.Calculate(calculation.Record, &calculation.Results);
}

// Line 1: pooled standard deviation and degrees of freedom of the rest analysis of variance.
bool CheckRestAnova(
    TTestScriptCalculation& calculation, TExpectedValuesReader& file, const TOneWayAnovaReadOnly& anova)
{
    // Both values are read before anything is compared, which fixes their order and leaves the
    // reader at the next line whatever the checks find.
    const Extended pooled = file.ReadReal();
    const int dof = file.ReadInteger();
    file.Readln();
    // The analysis keeps the mean square within groups, and its square root is the pooled standard
    // deviation: 400 gives 20.
    const bool sd = calculation.Checks.CheckReal(
        QStringLiteral("Error: incorrect estimated pooled standard deviation for One Way Anova. "),
        RealTolerance, std::sqrt(anova.withinms()), pooled);
    // The argument order differs from CheckReal: here the expected value comes first and the
    // calculated one second. CheckT3S is also called with the expected value first.
    const bool df = calculation.Checks.CheckInteger(
        dof, anova.withindf(), QStringLiteral("Error: incorrect dof for one way anova. "));
    return sd && df;
}

// A tab token in the user's number format; anything else raises.
Extended ReadLocaleReal(TExpectedValuesReader& file)
{
    // Splitting at tabs keeps a decimal comma inside its number. Blanks around the number are
    // trimmed before it is converted.
    const QString token = file.ReadTabToken().trimmed();
    bool ok = false;
    // With a German locale "12,5" gives 12.5, so a file of version 2 must be written in the number
    // format of the machine that runs it. An empty token fails to convert and raises, which ends
    // the command instead of counting as a mismatch.
    const double value = QLocale().toDouble(token, &ok);
    if (!ok)
        throw EConvertError(
            QStringLiteral("'") + token + QStringLiteral("' is not a valid floating point value"));
    return value;
}

bool CheckTestV2(TTestScriptCalculation& calculation, TExpectedValuesReader& file,
    const QString& calculations, Extended tProb, Extended tStat)
{
    // Version 2 has no single required drop: this line holds two values, and the drops follow on a
    // line of their own with one per point.
    const Extended correctProb = file.ReadReal();
    const Extended correctStat = file.ReadReal();
    file.Readln();
    const bool prob = calculation.Checks.CheckReal(
        QStringLiteral("Error: incorrect T Distribution Probability") + calculations, RealTolerance, tProb,
        correctProb);
    const bool stat = calculation.Checks.CheckReal(
        QStringLiteral("Error: incorrect T Distribution Statistic") + calculations, RealTolerance, tStat,
        correctStat);
    return prob && stat;
}

void Report(TTestScriptCalculation& calculation, const QString& text)
{
    // Caption and link stay empty, so a printer that skips empty texts shows this one line.
    calculation.Results.processUserMessage(QString(), text, QString());
}

// Values up to the end of the line, value i compared by check(i); a value
// beyond count gives "less" and ends the line, a line ending before count
// gives "more". The rest of the line is skipped.
bool CheckLineOfValues(TTestScriptCalculation& calculation, TExpectedValuesReader& file, int count,
    const QString& what, const QString& calculations, const std::function<bool(int)>& check)
{
    bool result = true;
    int i = 0;
    // The index counts values read as well as points compared, so check must read exactly one
    // value each time. With three calculated points and four values, i reaches 3 with the line
    // unfinished and "less" is reported; with two values the loop ends at i = 2 and "more" is
    // reported below. No points and an empty line agree.
    for (; !file.Eoln(); ++i) {
        if (i >= count) {
            Report(calculation,
                QStringLiteral("There are less ") + what
                    + QStringLiteral(" calculated than the correct number in the ") + calculations
                    + QStringLiteral(" calculations. Number calculated: ") + QString::number(count));
            // Skips the surplus values, so that the next line is still read from its start.
            file.Readln();
            return false;
        }
        // The check is called first, because it also moves the reader: skipping it after a
        // mismatch would leave the value unread and the loop out of step.
        result = check(i) && result;
    }
    file.Readln();
    if (i < count) {
        Report(calculation,
            QStringLiteral("There are more ") + what
                + QStringLiteral(" calculated than the correct number in the ") + calculations
                + QStringLiteral(" calculations. Number calculated: ") + QString::number(count));
        result = false;
    }
    return result;
}

// Line 2: probability, t statistic and required drop of the work curve.
bool CheckTest(TTestScriptCalculation& calculation, TExpectedValuesReader& file, const QString& calculations,
    Extended tProb, Extended tStat, Extended drop)
{
    // Read one by one into locals, since C++ does not fix the order in which the arguments of one
    // call are evaluated.
    const Extended correctProb = file.ReadReal();
    const Extended correctStat = file.ReadReal();
    const Extended correctDrop = file.ReadReal();
    file.Readln();
    TTestScriptChecks& checks = calculation.Checks;
    // The three results are kept apart and joined at the end, so a wrong probability does not hide
    // a wrong statistic or drop.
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
    // Points are numbered from 0 in these messages, unlike the error-bar messages, which count
    // from 1.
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
    // The call stands before && result on purpose: if a wrong first line skipped it, the second
    // line would stay unread and the drops below would be taken from it.
    result = CheckTest(calculation, file, calculations, work.TProb(), work.TStat(), work.Drop()) && result;
    // The clock curve has a fixed number of bins, so exactly HourBinCount values are read and the
    // length of the line is not compared.
    for (int i = 0; i < HourBinCount; ++i)
        result = calculation.Checks.CheckT3S(
                     file.ReadTriState(), work.getSignificantDrop(i), DropLabel(i, calculations))
            && result;
    file.Readln();
    return result;
}

// Differs from the clock version in its last line: the number of steps from waking depends on the
// record, so the line's length is compared with the calculated count too.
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
    result = CheckLineOfValues(calculation, file, drops.Count(), QStringLiteral("drop comparisons"),
                 QStringLiteral("timepoint from waking"),
                 [&](int i) {
                     // Runs while CheckLineOfValues is still working, so capturing the reader and
                     // the drops by reference is sound. The index stays below drops.Count(),
                     // because surplus values are caught before this is called.
                     return calculation.Checks.CheckT3S(
                         file.ReadTriState(), drops.getT3S(i), DropLabel(i, calculations));
                 })
        && result;
    return result;
}

bool TestTimepointV2(TTestScriptCalculation& calculation)
{
    TCalculateTarvo2bScore analysis;
    Calculate(analysis, calculation);
    // Version 2 by clock time uses a separate set of curves, without the waking readings, so both
    // its analysis of variance and its work curve differ from those in TestTimepoint.
    const TAveragePefByHourByShiftReadOnly& curves = analysis.AverageHourNoWakeReadings();
    const TAverageWorkPefByHourReadOnly& work = curves.Work();
    const QString calculations = QStringLiteral(" in timepoint calculations. ");
    TExpectedValuesReader file(calculation.Expected);
    bool result = CheckRestAnova(calculation, file, curves.RestOneWayAnovaReadOnly());
    result = CheckTestV2(calculation, file, calculations, work.TProbTimepointv2(), work.TStatTimepointv2())
        && result;
    // Each point has its own required drop, in the user's number format, whereas the first two
    // lines are read with ReadReal.
    for (int i = 0; i < HourBinCount; ++i)
        result = calculation.Checks.CheckReal(
                     QStringLiteral("Error: incorrect required drop to be significant at point ")
                         + QString::number(i) + QStringLiteral(" in timepoint version 2 calculations. "),
                     RealTolerance, work.getRequiredDropsTimepointv2(i), ReadLocaleReal(file))
            && result;
    // Ends the line of required drops; without it the significance values would be looked for on
    // the same line.
    file.Readln();
    for (int i = 0; i < HourBinCount; ++i)
        result = calculation.Checks.CheckT3S(
                     file.ReadTriState(), work.getSignificantDropTimepointv2(i), DropLabel(i, calculations))
            && result;
    file.Readln();
    return result;
}

bool TestTimepointV2FromWaking(TTestScriptCalculation& calculation)
{
    TCalculateTarvo2bScore analysis;
    Calculate(analysis, calculation);
    const TAveragePefByHourFromWakingByShiftReadOnly& curves = analysis.AverageHourFromWake();
    const TAverageWorkPefByHourFromWakingReadOnly& work = curves.Work();
    const QString version2 = QStringLiteral(" in timepoint version 2 from waking calculations. ");
    TExpectedValuesReader file(calculation.Expected);
    // From waking, both versions share the same curves. Version 2 leaves out the waking reading by
    // taking another analysis of variance and the work curve's own version 2 values.
    bool result = CheckRestAnova(calculation, file, curves.RestOneWayAnovaExcludingWakingReadingReadOnly());
    result = CheckTestV2(calculation, file, QStringLiteral(" in timepoint from waking calculations. "),
                 work.TProbTimepointv2(), work.TStatTimepointv2())
        && result;
    const TExtendedListReadOnly& required = work.RequiredDropsTimepointv2();
    // Has to run even when an earlier line failed, since it also consumes the third line.
    // Otherwise the significance values below would be read from the required drops.
    result = CheckLineOfValues(calculation, file, required.Count(), QStringLiteral("required drop values"),
                 QStringLiteral("timepoint version 2 from waking"),
                 [&](int i) {
                     return calculation.Checks.CheckReal(
                         QStringLiteral("Error: incorrect required drop to be significant at point ")
                             + QString::number(i) + version2,
                         RealTolerance, required.getExtended(i), ReadLocaleReal(file));
                 })
        && result;
    const TT3SListReadOnly& drops = work.SignificantDropsTimepointv2();
    // Compared with its own count, not that of the required drops, so a difference in length is
    // reported for each of the two lines separately.
    result = CheckLineOfValues(calculation, file, drops.Count(), QStringLiteral("drop comparisons"),
                 QStringLiteral("timepoint version 2 from waking"),
                 [&](int i) {
                     return calculation.Checks.CheckT3S(file.ReadTriState(), drops.getT3S(i),
                         QStringLiteral("Error: incorrect significant drop  at point ") + QString::number(i)
                             + version2);
                 })
        && result;
    return result;
}
