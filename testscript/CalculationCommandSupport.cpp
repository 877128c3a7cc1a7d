/*
 * Runs the analysis that the calculation commands check, and converts between script text and
 * values. A command passes its settings and record in and gets back a finished analysis that it
 * owns. The date reader matches the text first, then sorts its three numbers by the locale's
 * order, completes a short year and encodes the result. A failure at either the matching or the
 * encoding step ends in the same EConvertError.
 */
#include "testscript/CalculationCommandSupport.h"

#include "analysis/CalculateTarvo2bScore.h"
#include "foundation/core/Exceptions.h"
#include "testscript/TestScriptCalculationCommands.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>

std::unique_ptr<TCalculateTarvo2bScore> CalculateRecord(TTestScriptCalculation& calculation)
{
    auto analysis = std::make_unique<TCalculateTarvo2bScore>();
    // The settings go to the interpreter before Calculate() runs, so that the calculation works
    // under them.
    analysis->Interpreter().setInterpretation(calculation.Settings, calculation.Record);
    analysis->Calculate(calculation.Record, &calculation.Results);
    return analysis;
}

QString ScriptShiftName(TarvoShiftType shift)
{
    switch (shift) {
    case osRest:
        return QStringLiteral("rest");
    case osGenericWork:
        return QStringLiteral("work");
    case osDay:
        return QStringLiteral("day");
    case osAfternoon:
        return QStringLiteral("afternoon");
    case osNight:
        return QStringLiteral("night");
    case osBlank:
        break;
    }
    // Reached for osBlank, which has no name in the scripts and gives an empty string.
    return QString();
}

// 7 gives "07"; a number of two or more digits is left as it is.
QString TwoDigitHour(int hour)
{
    return QStringLiteral("%1").arg(hour, 2, 10, QLatin1Char('0'));
}

namespace {

[[noreturn]] void NotADateTime(const QString& text)
{
    throw EConvertError(QStringLiteral("'") + text + QStringLiteral("' is not a valid date and time"));
}

// The positions of day, month and year in the locale's short date format.
void LocaleDateOrder(int& dayAt, int& monthAt, int& yearAt)
{
    const QString format = QLocale().dateFormat(QLocale::ShortFormat);
    const qsizetype d = format.indexOf(u'd');
    const qsizetype m = format.indexOf(u'M');
    const qsizetype y = format.indexOf(u'y');
    // A position is the number of the other two letters that stand before it. "M/d/yy" has M at 0,
    // d at 2 and y at 4, giving month 0, day 1 and year 2.
    const auto rank = [](qsizetype self, qsizetype a, qsizetype b) { return int(self > a) + int(self > b); };
    // A format that lacks one of the letters falls back to day, month, year.
    if (d < 0 || m < 0 || y < 0) {
        dayAt = 0;
        monthAt = 1;
        yearAt = 2;
        return;
    }
    dayAt = rank(d, m, y);
    monthAt = rank(m, d, y);
    yearAt = rank(y, d, m);
}

int FullYear(int year, qsizetype digits)
{
    if (digits > 2)
        return year;
    const int current = QDate::currentDate().year();
    // Takes the current century first, then moves by one if needed. In 2024, 74 stays 2074, while
    // 75 gives 2075, which is beyond 2074 and becomes 1975.
    int full = current - current % 100 + year;
    if (full > current + 50)
        full -= 100;
    else if (full <= current - 50)
        full += 100;
    return full;
}

} // namespace

TDateTime LocaleTextToDateTime(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^\s*(\d{1,4})[/\-. ]+(\d{1,4})[/\-. ]+(\d{1,4})(?:\s+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?\s*$)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        NotADateTime(text);
    int dayAt = 0;
    int monthAt = 1;
    int yearAt = 2;
    LocaleDateOrder(dayAt, monthAt, yearAt);
    // Group 0 is the whole match, so the numbers start at group 1.
    const int day = match.captured(1 + dayAt).toInt();
    const int month = match.captured(1 + monthAt).toInt();
    const int year = FullYear(match.captured(1 + yearAt).toInt(), match.captured(1 + yearAt).size());
    TDateTime date = 0;
    TDateTime time = 0;
    // Without a time the groups 4 to 6 are empty and convert to 0, which is midnight. A date such
    // as 31/02 fits the pattern but is refused here.
    if (!TryEncodeDate(year, month, day, date)
        || !TryEncodeTime(
            match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt(), 0, time))
        NotADateTime(text);
    return CombineDateTime(date, time);
}
