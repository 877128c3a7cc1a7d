/*
 * Reduces complexes to weighted mean scores, and a rest and a work mean to their difference. The
 * list overload copies each complex's class, quality and first two period indices into plain
 * inputs and hands them to the span overload. That one takes the two overall means in one pass,
 * then leaves both three-complex scores to a sliding window search.
 */
#include "analysis/ComplexScores.h"

#include <vector>

namespace {

// Scores 4, 3 and 3 give (8 + 3 + 3) / 4 = 3.5.
class TWeightedMean
{
public:
    void Add(float score)
    {
        const int weight = (score == 1 || score == 4) ? 2 : 1;
        FSum += static_cast<Extended>(score) * weight;
        FWeight += weight;
    }
    Extended Mean() const { return FWeight == 0 ? 0 : FSum / FWeight; }

private:
    Extended FSum = 0;
    int FWeight = 0;
};

float BestLinkedWindow(std::span<const TComplexScoreInput> complexes, bool qualityOnly)
{
    Extended best = 0;
    // size() is unsigned, so a bound of size() - 2 would wrap round for fewer than two complexes;
    // k + 2 simply ends the loop.
    for (size_t k = 0; k + 2 < complexes.size(); ++k) {
        bool linked = true;
        TWeightedMean mean;
        for (size_t j = k; j < k + 3; ++j) {
            const TComplexScoreInput& c = complexes[j];
            // Complexes starting at periods 0, 1 and 3 are not linked: the one at 1 has second
            // period 2, not 3.
            if (j > k && complexes[j - 1].secondPeriod != c.firstPeriod)
                linked = false;
            if (qualityOnly && !c.quality)
                linked = false;
            mean.Add(c.score);
        }
        if (linked && mean.Mean() > best)
            best = mean.Mean();
    }
    return static_cast<float>(best);
}

} // namespace

TComplexScores CalculateComplexScores(const TComplexListReadOnly& complexes)
{
    std::vector<TComplexScoreInput> inputs;
    for (int k = 0; k < complexes.Count(); ++k) {
        const TOneComplex& c = complexes.getByIndex(k);
        inputs.push_back({c.Quillance2(), c.Quality(), c.getPeriod(0), c.getPeriod(1)});
    }
    return CalculateComplexScores(inputs);
}

TComplexScores CalculateComplexScores(std::span<const TComplexScoreInput> complexes)
{
    TWeightedMean all;
    TWeightedMean quality;
    for (const TComplexScoreInput& c : complexes) {
        all.Add(c.score);
        if (c.quality)
            quality.Add(c.score);
    }
    TComplexScores scores;
    scores.Quillance2 = static_cast<float>(all.Mean());
    scores.Quillance2QualityComplexesOnly = static_cast<float>(quality.Mean());
    scores.Quillance2Max3Complex = BestLinkedWindow(complexes, false);
    scores.Quillance2Max3QualityComplex = BestLinkedWindow(complexes, true);
    return scores;
}

TRestMinusWork CalculateRestMinusWork(Extended restMean, Extended workMean, float predicted)
{
    TRestMinusWork result;
    if (restMean > 0 && workMean > 0) {
        result.WR = static_cast<float>(restMean - workMean);
        // Rest 80, work 60 and predicted 80 give WR 20 and Predicted 25.
        if (predicted > 0)
            result.Predicted = static_cast<float>(static_cast<Extended>(result.WR) * 100 / predicted);
    }
    return result;
}
