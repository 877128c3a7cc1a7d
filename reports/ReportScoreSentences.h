#pragma once

#include <QString>

// The sentences the patient report sets under the scores: how often
// workers with data of that quality and that score proved to have
// occupational asthma. Each answers an empty text where no sentence applies.

// By the Tarvo score against 2.5.
QString TarvoScoreSentence(bool optimal, float quillance2);
// By the absolute rest - work difference against 15.7 (no predicted value).
QString AbsoluteDifferenceSentence(bool optimal, float narelWR);
// By the percent-predicted rest - work difference against 3.3.
QString PercentPredictedSentence(bool optimal, float narelPredicted);
// By the area between the curves from waking (positive: 15 or more), for
// optimal data only.
QString AreaBetweenCurvesSentence(bool positive);
