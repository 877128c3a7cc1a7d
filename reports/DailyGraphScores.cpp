/*
 * Turns a finished analysis into the plain text summary shown with the daily graph. The text is
 * gathered as a list of lines, section by section, and joined at the end; an empty string in the
 * list becomes a blank line between sections. Sections that depend on a list are left out, heading
 * included, when that list is empty, so the number of lines varies with the data.
 */
#include "reports/DailyGraphScores.h"

#include "analysis/CalculateTarvo2bScore.h"
#include "foundation/core/NumberFormatting.h"
#include "record/ReadingTypes.h"

#include <QStringList>

namespace {

// A digit is listed when its share of the readings exceeds this percentage.
constexpr double ListedDigitPercent = 25;

void AddDigits(QStringList& lines, const QString& title, const TNumberFrequency& frequency)
{
    QStringList digits;
    for (int digit = 0; digit < 10; ++digit) {
        const double percent = double(frequency.getFrequency(digit)) * 100;
        if (percent > ListedDigitPercent)
            digits.append(Format(QStringLiteral(" %d      %1.2f"), {digit, percent}));
    }
    if (digits.isEmpty())
        return;
    lines.append(title);
    lines.append(digits);
}

} // namespace

QString DailyGraphScoresText(const TCalculateTarvo2bScore& analysis, int selectedDays)
{
    const KDFReadingType type = analysis.PseudoDays().ReadingType();
    const QString valueFormat = ReadingTypeFormat(type);
    // Readings are printed in the format of the analysis's reading type, scores with two decimals
    // whatever the type: a score of 2.5 gives "2.50".
    const auto value = [&](Extended v) { return Format(valueFormat, {v}); };
    const auto score = [](float v) { return Format(QStringLiteral("%1.2f"), {double(v)}); };
    QStringList lines;
    if (selectedDays == 0) {
        lines.append(QStringLiteral("Showing data for entire"));
        lines.append(QStringLiteral("record"));
    } else {
        lines.append(Format(QStringLiteral("Showing data for %d days"), {selectedDays}));
    }
    lines.append(QString());

    const TTarvoQuality& quality = analysis.Quality();
    lines.append(quality.Tarvo2QualityStatement());
    lines.append(QString());
    if (!quality.ThreeReadingDates().isEmpty()) {
        lines.append(QStringLiteral("Days with less than 4 readings"));
        for (const QString& date : quality.ThreeReadingDates())
            lines.append(u' ' + date);
        lines.append(QString());
    }
    if (!quality.InvalidPeriod().isEmpty()) {
        lines.append(QStringLiteral("Working periods with less than 3 days"));
        for (const QString& period : quality.InvalidPeriod())
            lines.append(u' ' + period);
        lines.append(QString());
    }

    const TShiftData& shifts = analysis.AverageShift();
    const Extended rest = shifts.RestPef().Mean();
    const Extended work = shifts.WorkPef().Mean();
    lines.append(QStringLiteral("Selected Day Scores "));
    lines.append(QStringLiteral(" All complexes      ") + score(analysis.Quillance2()));
    lines.append(QStringLiteral(" Quality complexes  ") + score(analysis.Quillance2QualityComplexesOnly()));
    lines.append(QStringLiteral(" Max 3 complex      ") + score(analysis.Quillance2Max3Complex()));
    lines.append(QStringLiteral(" Max 3 qual. comp.  ") + score(analysis.Quillance2Max3QualityComplex()));
    lines.append(QStringLiteral(" Mean rest reading  ") + value(rest));
    lines.append(QStringLiteral(" Mean work reading  ") + value(work));
    // The difference is taken from the unrounded means, so it can differ in the last digit from
    // the difference of the two means as printed above.
    lines.append(QStringLiteral(" Rest - work        ") + value(rest - work));
    lines.append(QString());

    const TComplexListReadOnly& complexes = analysis.Complexes();
    if (complexes.Count() > 0) {
        lines.append(QStringLiteral("Period Scores"));
        for (int i = 0; i < complexes.Count(); ++i)
            lines.append(
                Format(QStringLiteral("%2d      %1.2f"), {i, double(complexes.getByIndex(i).Quillance2())}));
        lines.append(QString());
    }

    AddDigits(lines, QStringLiteral("Tens Number Frequency"), analysis.NumberFrequencies().Tens());
    AddDigits(lines, QStringLiteral("Ones Number Frequency"), analysis.NumberFrequencies().Ones());

    const TPeriodListReadOnly& periods = analysis.Periods();
    if (periods.Count() > 0) {
        lines.append(QStringLiteral("Period  Min,  Mean, Max"));
        // Writes the minimum, mean and maximum of one daily statistic. For daily minima of 300,
        // 320 and 340, the " Min" row holds 300, 320 and 340, each in the reading format.
        const auto row = [&](const QString& label, const TExtendedMaxMinMeanTotalSDReadOnly& s) {
            lines.append(label + value(s.Min()) + QStringLiteral("  ") + value(s.Mean())
                + QStringLiteral("  ") + value(s.Max()));
        };
        for (int i = 0; i < periods.Count(); ++i) {
            const TOnePeriod& period = periods.getByIndex(i);
            // A period without daily means has nothing to summarise and gets neither rows nor a
            // blank line; the column heading stays even if every period is skipped.
            if (period.Means().Count() == 0)
                continue;
            row(QStringLiteral(" Min    "), period.Mins());
            row(QStringLiteral(" Mean   "), period.Means());
            row(QStringLiteral(" Max    "), period.Maxs());
            lines.append(QString());
        }
    }
    QString text;
    // The last line gets its newline too, so text appended by a caller starts on a line of its
    // own.
    for (const QString& line : lines)
        text += line + u'\n';
    return text;
}
