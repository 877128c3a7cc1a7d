#pragma once

#include "analysis/Complexes.h"

#include <span>

// The record's complex scores: weighted means of the complexes' classes, a
// class of exactly 1 or exactly 4 counting twice, 0 when nothing counts.
struct TComplexScores
{
    float Quillance2 = 0;
    float Quillance2QualityComplexesOnly = 0;
    // Best mean of three consecutive linked complexes (each one's second
    // period is the next one's first), starting from 0.
    float Quillance2Max3Complex = 0;
    float Quillance2Max3QualityComplex = 0;
};

// What the scores read of one complex.
struct TComplexScoreInput
{
    float score;
    bool quality;
    int32_t firstPeriod;
    int32_t secondPeriod;
};

TComplexScores CalculateComplexScores(std::span<const TComplexScoreInput> complexes);
TComplexScores CalculateComplexScores(const TComplexListReadOnly& complexes);

// Rest mean minus work mean, in reading units and as a percentage of the
// predicted value; each stays 0 when its condition fails (both means above
// 0; predicted above 0).
struct TRestMinusWork
{
    float WR = 0;
    float Predicted = 0;
};

TRestMinusWork CalculateRestMinusWork(Extended restMean, Extended workMean, float predicted);
