/*
 * Builds in memory a large spirometry record whose weight lies in its curves. Each blow gets two
 * fresh curves, one with stored X values and one with fixed spacing, so 500 readings of 3 blows
 * hold 3,000 curves. The caller owns the returned container.
 */
#pragma once

#include "foundation/core/DateTime.h"
#include "foundation/core/UpdateBracket.h"
#include "record/SpirometryGraph.h"
#include "record/SpirometryRecord.h"

#include <QString>

#include <memory>

// The record heavy with blows of the record benchmarks: 500 readings of PEF
// and FEV1 from 1 January 2024, four a day, each with 3 blows that carry a
// flow-time and a flow-volume curve of 300 points.

inline std::unique_ptr<TSpirometryGraphContainer> BlowCurve(bool xy)
{
    // Both kinds take their point count before any value is set by index.
    constexpr int Points = 300;
    std::unique_ptr<TSpirometryGraphBase> graph;
    if (xy) {
        auto points = std::make_unique<TSpirometryGraphXY>();
        points->SetNumDataPoints(Points);
        for (int i = 0; i < Points; ++i)
            points->SetDataPointX(i, 0.01f * float(i));
        graph = std::move(points);
    } else {
        auto points = std::make_unique<TSpirometryGraphFixedSpacing>();
        points->SetSpacing(0.01f);
        points->SetNumDataPoints(Points);
        graph = std::move(points);
    }
    // Y falls in a straight line from 8.0 to 0.525 at point 299, so it stays above zero.
    for (int i = 0; i < Points; ++i)
        graph->SetDataPointY(i, 8.0f - 0.025f * float(i));
    return std::make_unique<TSpirometryGraphContainer>(std::move(graph));
}

inline std::unique_ptr<TSpirometryRecordContainer> BlowHeavyRecord(const QString& fileName = QString())
{
    auto container = std::make_unique<TSpirometryRecordContainer>();
    TSpirometryRecord& record = container->Editable();
    TUpdateBracket<TSpirometryRecord> bracket(record);
    record.SetFilename(fileName);
    const TDateTime first = EncodeDate(2024, 1, 1);
    for (int i = 0; i < 500; ++i) {
        // Integer division gives the day and the remainder the time: i = 6 falls on 2 January at
        // 0.25 + 0.25, which is noon.
        TSpirometryReadingContainer& reading =
            record.AddReading(first + i / 4 + 0.25 + 0.125 * (i % 4), {450, 3.5f}, {ortPEF, ortFEV1});
        for (int blow = 0; blow < 3; ++blow)
            reading.Editable().AddBlow(
                tsYes, {float(440 + blow), 3.4f}, {ortPEF, ortFEV1}, BlowCurve(false), BlowCurve(true));
        reading.Editable().SetNBlows(3);
    }
    return container;
}
