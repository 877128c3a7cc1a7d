/*
 * Compares a record's quality findings and its complex scores with a test script's expected file.
 * Both commands calculate the record first and then read the file strictly in step with the
 * calculated results, so the analysis decides how many lines and numbers are taken. For the
 * scores, ComplexValues lays out the values of a complex in file order and CheckComplex reads and
 * compares one block with them. A mismatch is reported and remembered while the reading goes on,
 * which keeps later values aligned.
 */
#include "testscript/QualityScoreCommands.h"

#include "analysis/CalculateTarvo2bScore.h"
#include "foundation/core/RealNumbers.h"
#include "record/DMYDates.h"
#include "testscript/CalculationCommandSupport.h"
#include "testscript/ExpectedValuesReader.h"
#include "testscript/TestScriptCalculationCommands.h"
#include "testscript/TestScriptChecks.h"

#include <vector>

namespace {

constexpr Extended ValueTolerance = 0.001;
// Three seconds.
constexpr TDateTime PeriodDateTolerance = 1.0 / 28800;
constexpr int Functions = 4;

// TDateTime counts days, with the time of day as the fraction, so 45000.75 becomes 45000 and only
// the dates of a period are compared.
TDateTime DatePart(TDateTime value)
{
    return static_cast<TDateTime>(Trunc(value));
}

// Name points at a string literal and is not owned.
struct TNamedValue
{
    const char* Name;
    Extended Value;
};

// The period values a .. h (rest-work-rest) or a .. j (work-rest-work) and
// the differences, in the order of the expected file.
void ComplexValues(
    const TOneComplex& complex, std::vector<Extended>& values, std::vector<TNamedValue>& differences)
{
    // Type 0 is rest-work-rest and any other value is taken as work-rest-work. static_cast does
    // not check the object, so ComplexType has to agree with its class.
    if (complex.ComplexType() == 0) {
        const auto& c = static_cast<const TOneRWRComplex&>(complex);
        values = {c.a(), c.b(), c.c(), c.d(), c.e(), c.f(), c.g(), c.h()};
        differences = {{"a minus b", c.amb()}, {"c minus d", c.cmd()}, {"a minus e", c.ame()},
            {"f minus g", c.fmg()}, {"h minus d", c.hmd()}};
        return;
    }
    const auto& c = static_cast<const TOneWRWComplex&>(complex);
    values = {c.a(), c.b(), c.c(), c.d(), c.e(), c.f(), c.g(), c.h(), c.i(), c.j()};
    differences = {{"a minus b", c.amb()}, {"a minus c", c.amc()}, {"a minus d", c.amd()},
        {"e minus f", c.emf()}, {"a minus g", c.amg()}, {"e minus h", c.emh()}, {"i minus j", c.imj()}};
}

// A block is two text lines followed by real numbers: 8 + 5 * 5 + 4 + 1 = 38 for a rest-work-rest
// complex and 10 + 7 * 5 + 4 + 1 = 50 for a work-rest-work one. The reader must be at the start of
// a line on entry, as ReadTextLine takes the rest of the current line.
bool CheckComplex(
    TTestScriptCalculation& calculation, TExpectedValuesReader& expected, const TOneComplex& complex)
{
    TTestScriptChecks& checks = calculation.Checks;
    // Periods 0 and 2 are the outer ones, so the span runs from the first day of the one to the
    // last day of the other.
    const TDateTime start = complex.getPeriodObject(0).FirstPseudoDay().StartDT();
    const TDateTime end = complex.getPeriodObject(2).LastPseudoDay().EndDT();
    const QString c = QStringLiteral(" for complex ") + DMYSpanString(start, end) + QStringLiteral(". ");
    bool result = true;
    const TDateTime correctStart = LocaleTextToDateTime(expected.ReadTextLine());
    result = checks.CheckDateTime(QStringLiteral("Error: Incorrect starting period") + c, PeriodDateTolerance,
                 DatePart(start), correctStart)
        && result;
    const TDateTime correctEnd = LocaleTextToDateTime(expected.ReadTextLine());
    result = checks.CheckDateTime(QStringLiteral("Error: Incorrect ending period") + c, PeriodDateTolerance,
                 DatePart(end), correctEnd)
        && result;

    std::vector<Extended> values;
    std::vector<TNamedValue> differences;
    ComplexValues(complex, values, differences);
    for (size_t v = 0; v < values.size(); ++v) {
        const QChar letter = QChar(u'a' + static_cast<char16_t>(v));
        // Only the labels of a and b have a blank before the complex.
        const QString label = QStringLiteral("Error: incorrect ") + letter + QStringLiteral(" value")
            + (v < 2 ? QStringLiteral(" ") : QString()) + c;
        // The read is part of the left operand of &&, so it happens even when result is already
        // false and the numbers after it stay in step.
        result = checks.CheckReal(label, ValueTolerance, values[v], expected.ReadReal()) && result;
    }
    for (size_t d = 0; d < differences.size(); ++d) {
        const QString name = QLatin1String(differences[d].Name);
        result = checks.CheckReal(QStringLiteral("Error: Incorrect value for ") + name + c, ValueTolerance,
                     differences[d].Value, expected.ReadReal())
            && result;
        // k counts from 1 in the messages and from 0 in getCoeff. d is the place of the difference
        // in the list, so reordering the list in ComplexValues would pair a difference with
        // another one's coefficients.
        for (int k = 1; k <= Functions; ++k)
            result = checks.CheckReal(QStringLiteral("Error: Incorrect value for coefficient ")
                             + QString::number(k) + QStringLiteral(" of ") + name + c,
                         ValueTolerance, complex.getCoeff(k - 1, static_cast<int>(d)), expected.ReadReal())
                && result;
    }
    for (int k = 1; k <= Functions; ++k)
        result = checks.CheckReal(QStringLiteral("Error: Incorrect ") + QString::number(k)
                         + QStringLiteral("'s total") + c,
                     ValueTolerance, complex.getTotal(k - 1), expected.ReadReal())
            && result;
    result = checks.CheckReal(QStringLiteral("Error: Incorrect score") + c, ValueTolerance,
                 complex.Quillance2(), expected.ReadReal())
        && result;
    // The next block starts with a text line.
    expected.Readln();
    return result;
}

} // namespace

bool RunQuality(TTestScriptCalculation& calculation)
{
    const auto analysis = CalculateRecord(calculation);
    TExpectedValuesReader expected(calculation.Expected);
    TTestScriptChecks& checks = calculation.Checks;
    const TTarvoQuality& quality = analysis->Quality();
    const bool correct = expected.ReadYesNo();
    // ReadYesNo ends with the word; without this step the first ReadTextLine would return what is
    // left of that line, not the first day.
    expected.Readln();
    bool result =
        checks.CheckBoolean(correct, quality.Tarvo2Quality(), QStringLiteral("Error: Quality incorrect. "));
    // The calculated lists decide how many lines are read: with two days and one complex the next
    // three lines are taken, the days first.
    for (const QString& day : quality.ThreeReadingDates())
        result = checks.CheckText(expected.ReadTextLine(), day,
                     QStringLiteral("Error: Incorrect day with less than 4 readings. "))
            && result;
    for (const QString& complex : quality.InvalidComplex())
        result = checks.CheckText(expected.ReadTextLine(), complex,
                     QStringLiteral("Error: Incorrect complex with a working period of less than 3 days. "))
            && result;
    return result;
}

bool RunTarvo2Score(TTestScriptCalculation& calculation)
{
    const auto analysis = CalculateRecord(calculation);
    TExpectedValuesReader expected(calculation.Expected);
    TTestScriptChecks& checks = calculation.Checks;
    bool result = true;
    const TComplexListReadOnly& complexes = analysis->Complexes();
    // With no complexes the file starts directly with the four record scores. Otherwise these
    // begin on the line after the last block, since CheckComplex ends by leaving its last line.
    for (int i = 0; i < complexes.Count(); ++i)
        result = CheckComplex(calculation, expected, complexes.getByIndex(i)) && result;
    result = checks.CheckReal(QStringLiteral("Error: Incorrect all complexes score. "), ValueTolerance,
                 analysis->Quillance2(), expected.ReadReal())
        && result;
    result = checks.CheckReal(QStringLiteral("Error: Incorrect quality complexes score. "), ValueTolerance,
                 analysis->Quillance2QualityComplexesOnly(), expected.ReadReal())
        && result;
    result = checks.CheckReal(QStringLiteral("Error: Incorrect highest 3 consecutive complex score. "),
                 ValueTolerance, analysis->Quillance2Max3Complex(), expected.ReadReal())
        && result;
    result =
        checks.CheckReal(QStringLiteral("Error: Incorrect highest 3 consecutive quality complex score. "),
            ValueTolerance, analysis->Quillance2Max3QualityComplex(), expected.ReadReal())
        && result;
    return result;
}
