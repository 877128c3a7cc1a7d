/*
 * Compares computed values with expected ones and words each disagreement. The comparisons share
 * one pattern: agreement returns at once, and a mismatch goes through Differ, which sends the
 * message to the sink and hands back false for the caller to return. No state is kept beyond the
 * sink reference, so calls are independent and may come in any order.
 */
#include "testscript/TestScriptChecks.h"

#include "foundation/core/DateTimeFormatting.h"
#include "foundation/core/NumberConversions.h"
#include "foundation/core/NumberFormatting.h"

#include <cmath>
#include <cstdlib>

TTestScriptChecks::TTestScriptChecks(IProcessUserMessage& results)
    : FResults(results)
{ }

bool TTestScriptChecks::Differ(const QString& label, const QString& found, const QString& correct)
{
    FResults.processUserMessage(QString(),
        label + QStringLiteral("Value found ") + found + QStringLiteral(", correct value ") + correct + u'.',
        QString());
    return false;
}

bool TTestScriptChecks::CheckInteger(int64_t correct, int64_t found, const QString& label)
{
    // The right side of || runs only on a mismatch, so agreement sends nothing. The expected value
    // comes first here but last in CheckReal and CheckDateTime; swapped arguments still compile
    // and reverse the message.
    return correct == found || Differ(label, IntToStr(found), IntToStr(correct));
}

bool TTestScriptChecks::CheckReal(const QString& label, Extended tolerance, Extended found, Extended correct)
{
    // Written as a test for agreement, so a NaN on either side, for which the comparison is false,
    // counts as a mismatch.
    if (std::fabs(found - correct) <= tolerance)
        return true;
    const QString format = QStringLiteral("%1.4f");
    return Differ(label, Format(format, {found}), Format(format, {correct}));
}

bool TTestScriptChecks::CheckDateTime(
    const QString& label, TDateTime tolerance, TDateTime found, TDateTime correct)
{
    // On whole milliseconds, so that a difference of exactly the tolerance agrees.
    if (std::llabs(DateTimeToMSecs(found) - DateTimeToMSecs(correct)) <= DurationMSecs(tolerance))
        return true;
    const QString format = QStringLiteral("dd/mm/yyyy hh:nn");
    return Differ(label, FormatDateTime(format, found), FormatDateTime(format, correct));
}

bool TTestScriptChecks::CheckBoolean(bool correct, bool found, const QString& label)
{
    const auto text = [](bool value) { return value ? QStringLiteral("-1") : QStringLiteral("0"); };
    return correct == found || Differ(label, text(found), text(correct));
}

bool TTestScriptChecks::CheckT3S(T3S correct, T3S found, const QString& label)
{
    const auto text = [](T3S value) {
        return T3SToText(value, QStringLiteral("Not Sure"), QStringLiteral("Yes"), QStringLiteral("No"));
    };
    return correct == found || Differ(label, text(found), text(correct));
}

bool TTestScriptChecks::CheckText(const QString& correct, const QString& found, const QString& label)
{
    return correct == found || Differ(label, found, correct);
}
