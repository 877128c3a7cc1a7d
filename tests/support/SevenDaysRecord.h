#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// The analysis tests' seven calendar days (tests/data/analysis/seven-days-*)
// as TAnalysisRecord lines: rest, rest, three day-shift work days, rest,
// rest; readings at 07:30, 12:00, 17:00 and 22:00, waking at 07:00, bed at
// 23:00, work from 09:00 to 17:30.
inline QStringList SevenDaysLines()
{
    const std::vector<std::array<int, 4>> pef{{500, 520, 520, 500}, {490, 510, 510, 490},
        {470, 480, 470, 460}, {460, 470, 460, 450}, {450, 460, 450, 440}, {480, 500, 500, 480},
        {500, 520, 520, 500}};
    const QStringList times{"07:30", "12:00", "17:00", "22:00"};
    QStringList lines;
    for (int d = 1; d <= 7; ++d) {
        const QString day = QString::number(d);
        lines << "w " + day + " 07:00";
        for (int r = 0; r < 4; ++r)
            lines << "r " + day + " " + times[r] + " " + QString::number(pef[d - 1][r]);
        if (d >= 3 && d <= 5)
            lines << "s " + day + " 09:00"
                  << "e " + day + " 17:30";
        lines << "b " + day + " 23:00";
    }
    return lines;
}
