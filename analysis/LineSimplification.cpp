/*
 * Walks a line of points once and collects its confirmed low points in FSmoothedLine, which is
 * emptied first, so an empty input gives an empty result. A three-state machine tracks the
 * direction: Undecided lasts until the height has moved by the tolerance, then Rising and Falling
 * alternate. A low is added only at the switch from Falling to Rising.
 */
#include "analysis/LineSimplification.h"

#include <memory>

void TPeakTroughLineSimplification::SmoothLine(const TVaskFloatPointListReadOnly& line)
{
    enum class TState { Undecided, Rising, Falling };

    TVaskFloatPointList& smoothed = FSmoothedLine.Editable();
    smoothed.Clear();
    const Extended T = FTolerance;
    auto y = [&line](int k) { return line.getPointReadOnly(k).Y(); };

    TState state = TState::Undecided;
    int c = 0; // highest point of the current rise
    int b = 0; // lowest point of the current fall
    int candidate = -1;
    for (int i = 0; i < line.Count(); ++i) {
        switch (state) {
        case TState::Undecided:
            if (y(c) >= y(i) + T)
                state = TState::Falling;
            else if (y(i) >= y(b) + T)
                state = TState::Rising;
            if (y(c) >= y(i)) {
                if (y(i) < y(b))
                    b = i;
            } else {
                c = i;
            }
            candidate = i;
            break;
        case TState::Rising:
            if (y(c) >= y(i)) {
                if (y(c) >= y(i) + T) {
                    candidate = i;
                    b = i;
                    state = TState::Falling;
                }
            } else {
                candidate = i;
                c = i;
            }
            break;
        case TState::Falling:
            // A point level with the low does not replace it, so the first of equal lows is the
            // one kept.
            if (y(i) >= y(b)) {
                if (y(i) >= y(b) + T) {
                    // With tolerance 2 and heights 5, 1, 4, the 1 starts the fall and becomes the
                    // candidate; 4 >= 1 + 2 then confirms it. It must be added before candidate
                    // moves on to i.
                    const TVaskFloatPointReadOnly& p = line.getPointReadOnly(candidate);
                    smoothed.Add(std::make_unique<TVaskFloatPointContainer>(p.X(), p.Y()));
                    candidate = i;
                    c = i;
                    state = TState::Rising;
                }
            } else {
                candidate = i;
                b = i;
            }
            break;
        }
    }
}
