#pragma once

// A day's diurnal variation (maximum - minimum) as a percentage of the whole
// record's mean reading (WR) and of the predicted value (P).
struct TDVTypes
{
    float WR = 0;
    float P = 0;
};
