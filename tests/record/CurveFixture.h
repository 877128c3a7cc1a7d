#pragma once

#include "record/SpirometryGraph.h"

#include <memory>
#include <utility>
#include <vector>

// Curves built from short lists of points, bare or in the container a blow
// holds.

// A curve of evenly spaced points from firstX, with the given y values.
inline std::unique_ptr<TSpirometryGraphFixedSpacing> FixedCurve(
    float firstX, float spacing, std::vector<float> ys)
{
    auto curve = std::make_unique<TSpirometryGraphFixedSpacing>();
    curve->SetFirstX(firstX);
    curve->SetSpacing(spacing);
    curve->SetNumDataPoints(static_cast<int>(ys.size()));
    for (int i = 0; i < static_cast<int>(ys.size()); ++i)
        curve->SetDataPointY(i, ys[i]);
    return curve;
}

// A curve of the given (x, y) points.
inline std::unique_ptr<TSpirometryGraphXY> XYCurve(std::vector<std::pair<float, float>> points)
{
    auto curve = std::make_unique<TSpirometryGraphXY>();
    curve->SetNumDataPoints(static_cast<int>(points.size()));
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
        curve->SetDataPointX(i, points[i].first);
        curve->SetDataPointY(i, points[i].second);
    }
    return curve;
}

inline std::unique_ptr<TSpirometryGraphContainer> FixedLoop(
    float firstX, float spacing, std::vector<float> ys)
{
    return std::make_unique<TSpirometryGraphContainer>(FixedCurve(firstX, spacing, std::move(ys)));
}

inline std::unique_ptr<TSpirometryGraphContainer> XYGraph(std::vector<std::pair<float, float>> points)
{
    return std::make_unique<TSpirometryGraphContainer>(XYCurve(std::move(points)));
}
