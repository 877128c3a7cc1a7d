/*
 * Chooses the fixed sentence that explains a score in a patient report, from the quality of the
 * data and the side of the limit the score falls on. The functions keep no state and do not depend
 * on each other. A score equal to its limit counts as positive, and a NaN falls to the negative
 * side because its comparison is false.
 */
#include "reports/ReportScoreSentences.h"

QString TarvoScoreSentence(bool optimal, float quillance2)
{
    const bool positive = quillance2 >= 2.5f;
    if (positive)
        return optimal
            ? QStringLiteral(
                "92% of workers with optimal data and a positive Tarvo score will have occupational asthma.")
            : QStringLiteral("83% of workers with sub optimal data and a positive Tarvo score will have "
                             "occupational asthma.");
    return optimal
        ? QStringLiteral("26% of workers with  a history suggestive of occupational asthma and optimal "
                         "data and a negative Tarvo score will have occupational asthma.")
        : QStringLiteral("36% of workers with  a history suggestive of occupational asthma and sub "
                         "optimal data and a negative Tarvo score will have occupational asthma.");
}

QString AbsoluteDifferenceSentence(bool optimal, float narelWR)
{
    // The limit is a float like the score. The float nearest 15.7 lies slightly below the double
    // 15.7, so against a double limit a score of 15.7 would fail the test.
    if (narelWR >= 15.7f)
        return optimal
            ? QStringLiteral(
                "98% of workers with optimal data and a score >= 15.7 will have occupational asthma.")
            : QStringLiteral(
                "83% of workers with suboptimal data and a score >= 15.7 will have occupational asthma.");
    return optimal
        ? QStringLiteral("31% of workers with  a history suggestive of occupational asthma and optimal "
                         "data and a score < 15.7 will have occupational asthma.")
        : QStringLiteral("48% of workers with a history suggestive of occupational asthma and "
                         "suboptimal data and a score < 15.7 will have  occupational asthma.");
}

// Suboptimal data with a score of 3.3 or more has no sentence and gives an empty text, which
// callers must expect; the other three cases give one.
QString PercentPredictedSentence(bool optimal, float narelPredicted)
{
    if (narelPredicted >= 3.3f)
        return optimal ? QStringLiteral(
                   "86% of workers with optimal data and a score >= 3.3 will have occupational asthma.")
                       : QString();
    return optimal
        ? QStringLiteral("18% of workers with  a history suggestive of occupational asthma and optimal "
                         "data and a score < 3.3 will have  occupational asthma.")
        : QStringLiteral("37% of workers with  a history suggestive of occupational asthma and "
                         "suboptimal data and a score < 3.3 will have occupational asthma.");
}

// Takes the outcome of the comparison with 15, not the score. Both sentences speak of optimal
// data, so the caller has to check the quality beforehand.
QString AreaBetweenCurvesSentence(bool positive)
{
    return positive
        ? QStringLiteral("91% of workers with optimal data and a score >= 15 will have occupational asthma.")
        : QStringLiteral(
            "32% of workers with  a history suggestive of occupational asthma and optimal data and a "
            "score < 15 will have occupational asthma.");
}
