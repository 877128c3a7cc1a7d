#pragma once

#include "foundation/core/TObject.h"
#include "foundation/core/VaskFloatPoints.h"

// Simplifies a line of points into a smoothed line of its own.
class TLineSimplification : public TObject
{
public:
    TLineSimplification() = default;

    virtual void SmoothLine(const TVaskFloatPointListReadOnly& line) = 0;
    const TVaskFloatPointListReadOnly& SmoothedLine() const { return FSmoothedLine.Locked(); }

protected:
    TVaskFloatPointListContainer FSmoothedLine;
};

// Keeps the troughs of a line with the tolerance as hysteresis: a trough is
// kept only when a fall of at least Tolerance led to it and a rise of at
// least Tolerance followed it. Peaks and a final unconfirmed trough are not
// kept.
class TPeakTroughLineSimplification : public TLineSimplification
{
public:
    float Tolerance() const { return FTolerance; }
    void setTolerance(float v) { FTolerance = v; }

    void SmoothLine(const TVaskFloatPointListReadOnly& line) override;

private:
    float FTolerance = 0;
};
