#include "reports/DailyGraphScores.h"

#include "tests/support/AnalysedRecord.h"

#include <gtest/gtest.h>

namespace {

// Two rest days of 500, 510, 520, 530 and two work days of 400, 410, 420,
// 430, in calendar days. Every reading ends in 0; the tens digits 0 to 3
// each make up exactly 25 % of the readings.
TAnalysedRecord TwoPeriods()
{
    QStringList lines;
    for (int day = 1; day <= 4; ++day) {
        const QString d = QString::number(day);
        const int base = day <= 2 ? 500 : 400;
        lines << QStringLiteral("w %1 07:00").arg(d);
        if (day > 2)
            lines << QStringLiteral("s %1 09:00").arg(d);
        for (int i = 0; i < 4; ++i)
            lines << QStringLiteral("r %1 %2:00 %3").arg(d).arg(8 + 4 * i).arg(base + 10 * i);
        if (day > 2)
            lines << QStringLiteral("e %1 17:00").arg(d);
        lines << QStringLiteral("b %1 23:00").arg(d);
    }
    return TAnalysedRecord(lines);
}

} // namespace

TEST(DailyGraphScores, PeriodBlockDigitsAndRestMinusWork)
{
    const TAnalysedRecord record = TwoPeriods();
    const QString text = DailyGraphScoresText(*record.analysis, 0);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Showing data for entire\nrecord\n\n"))) << text.toStdString();
    // Rest mean (500 + 510 + 520 + 530) / 4 = 515, work 415.
    EXPECT_TRUE(text.contains(QStringLiteral(" Mean rest reading  515\n Mean work reading  415\n"
                                             " Rest - work        100\n\n")))
        << text.toStdString();
    // Each period: the min, mean and max of its daily minima, means and maxima.
    EXPECT_TRUE(text.contains(QStringLiteral("Period  Min,  Mean, Max\n"
                                             " Min    500  500  500\n"
                                             " Mean   515  515  515\n"
                                             " Max    530  530  530\n\n"
                                             " Min    400  400  400\n"
                                             " Mean   415  415  415\n"
                                             " Max    430  430  430\n\n")))
        << text.toStdString();
    // Ones digit 0 in every reading; no tens digit above 25 %.
    EXPECT_TRUE(text.contains(QStringLiteral("Ones Number Frequency\n 0      100.00\n")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Tens Number Frequency"))) << text.toStdString();
}

TEST(DailyGraphScores, SelectedDaysCountLeadsTheText)
{
    const TAnalysedRecord record = TwoPeriods();
    const QString text = DailyGraphScoresText(*record.analysis, 3);
    const QStringList lines = text.split(u'\n');
    ASSERT_GT(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("Showing data for 3 days"));
    EXPECT_EQ(lines[1], QString());
    EXPECT_EQ(lines[2], record.analysis->Quality().Tarvo2QualityStatement());
    EXPECT_EQ(lines[3], QString());
}
