#pragma once

#include <QString>

class TCalculateTarvo2bScore;

// The scores summary beside the daily graph, one line each: what the
// analysis covers (selectedDays 0 for the entire record, else the number of
// selected days), the quality statement, the days with fewer than 4
// readings and the working periods with fewer than 3 days, the scores of
// the complexes, the mean rest and work readings and their difference, the
// score of each complex, the tens and ones digits that make up more than
// 25 % of the readings, and the minimum, mean and maximum of each period's
// daily minima, means and maxima. Lines end in "\n".
QString DailyGraphScoresText(const TCalculateTarvo2bScore& analysis, int selectedDays);
