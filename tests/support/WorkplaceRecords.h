#pragma once

#include "tests/support/AnalysisRecord.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// Records of workers for the average workplace, written as timeline lines
// (days of March 2024).

// A day woken at 07:00 with a waking reading of morning at 07:30, readings
// of mean at 12:00, 17:00 and 21:30 (the last left out when short), work
// from workFrom to workTo when given, and bed at 23:00. An analysed day runs
// from its waking (or its start of work) up to the next day's waking
// reading, so a day's mean is that of its own three later readings and the
// next morning's: each worker's morning reading repeats the day before.
inline QStringList WorkplaceDay(int d, int morning, int mean, const QString& workFrom = {},
    const QString& workTo = {}, bool shortDay = false)
{
    const QString day = QString::number(d);
    const QString value = QString::number(mean);
    QStringList lines{"w " + day + " 07:00", "r " + day + " 07:30 " + QString::number(morning),
        "r " + day + " 12:00 " + value, "r " + day + " 17:00 " + value};
    if (!shortDay)
        lines << "r " + day + " 21:30 " + value;
    if (!workFrom.isEmpty())
        lines << "s " + day + " " + workFrom << "e " + day + " " + workTo;
    lines << "b " + day + " 23:00";
    return lines;
}

// The morning after a worker's last day: the waking reading that closes it.
inline QStringList WorkplaceLastMorning(int d, int morning)
{
    const QString day = QString::number(d);
    return {"w " + day + " 07:00", "r " + day + " 07:30 " + QString::number(morning), "b " + day + " 08:00"};
}

// A worker's record on a linear meter, named id, whose exposure 0 is work.
inline std::unique_ptr<TAnalysisRecord> WorkplaceWorker(
    const QString& id, float predicted, const QStringList& lines)
{
    auto worker = std::make_unique<TAnalysisRecord>();
    TDemographic& header = worker->Demographic();
    header.SetID(id);
    header.SetFamilyName(id);
    header.SetMeterType(omMiniWrightLinear);
    header.setPredicteds(ortPEF, predicted);
    header.Interpretation().WorkExposures().Add(QStringLiteral("Bakery"), true, 0);
    worker->Fill(lines);
    return worker;
}

// Four workers (predicted 500) over 1 to 11 March, working 09:00 to 17:00
// but resting at the weekends (2, 3, 9 and 10 March), their day means 15 and 5 below and 5 and 15 above the
// day's level: 500, but 450 on 3 March and 550 on 9 March. The fourth worker has three readings only on 5 and
// 7 March, so those days have three record-days. The nine days with four record-days: mean 500, SD 25, normal
// range 451 to 549; each day's SD sqrt(500 / 3) = 12.91, its limits 25.30 either side. The morning of 12
// March closes 11 March.
inline std::vector<std::unique_ptr<TAnalysisRecord>> ElevenDayWorkplace()
{
    const int offsets[] = {-15, -5, 5, 15};
    std::vector<std::unique_ptr<TAnalysisRecord>> workers;
    for (int w = 0; w < 4; ++w) {
        QStringList lines;
        int previous = 500 + offsets[w];
        for (int d = 1; d <= 11; ++d) {
            const int mean = (d == 3 ? 450 : d == 9 ? 550 : 500) + offsets[w];
            const bool weekend = d == 2 || d == 3 || d == 9 || d == 10;
            lines << WorkplaceDay(d, previous, mean, weekend ? QString() : QStringLiteral("09:00"),
                weekend ? QString() : QStringLiteral("17:00"), w == 3 && (d == 5 || d == 7));
            previous = mean;
        }
        lines << WorkplaceLastMorning(12, previous);
        workers.push_back(WorkplaceWorker(QString(QChar(u'A' + w)), 500, lines));
    }
    return workers;
}
