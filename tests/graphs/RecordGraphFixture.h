#pragma once

#include "analysis/CalculateTarvo2bScore.h"
#include "foundation/report/GraphCanvas.h"
#include "graphs/Graph.h"
#include "tests/support/AnalysisRecord.h"
#include "tests/support/RecordingPaintDevice.h"

#include <QPainter>
#include <QStringList>

// A record written as timeline lines (tests/support/AnalysisRecord.h),
// analysed on calendar days.
class TCalendarDayRecord
{
public:
    explicit TCalendarDayRecord(const QStringList& lines, KDFReadingType analysed = ortPEF)
    {
        record.Fill(lines);
        record.Demographic().Interpretation().SetReadingType(analysed);
        Analyse();
    }

    void Analyse()
    {
        analysis.Interpreter().setInterpretation(
            record.Patient().Demographic().SolarInterpretation(), record.Patient());
        analysis.Calculate(record.Patient(), nullptr);
    }

    TAnalysisRecord record;
    TCalculateTarvo2bScore analysis;
};

// Measures and draws the graph at (0, 0) on a recording device.
inline void RecordGraph(TGraph& graph, TRecordingPaintDevice& device)
{
    QPainter painter(&device);
    TGraphCanvas canvas(painter);
    graph.GraphSize(canvas);
    graph.DrawGraph(0, 0, canvas);
}

// Two readings on the day, at 08:00 and 20:00 (the value, and the evening
// value when one is given), between waking and bed; with work from 09:00 to
// 17:00 when working.
inline QStringList CalendarDay(int day, int value, bool working, int evening = -1)
{
    const QString d = QString::number(day);
    QStringList lines{"w " + d + " 07:00", "r " + d + " 08:00 " + QString::number(value)};
    if (working)
        lines << "s " + d + " 09:00"
              << "e " + d + " 17:00";
    lines << "r " + d + " 20:00 " + QString::number(evening < 0 ? value : evening) << "b " + d + " 23:00";
    return lines;
}
