#pragma once

#include <QString>

// The command words of a script's record commands: each names which results
// of a record's calculation are compared with its expected-values file.
// "MILLERCORRECT", "NUMBERPREFERENCE", "AVERAGEHOUR", "AVERAGEHOURAREAS",
// "AVERAGEHOURFROMWAKING", "AVERAGEHOURFROMWAKINGAREAS",
// "AVERAGEBYDAYOFPERIOD", "DIURNALVARIATION", "QUALITY", "TARVO2SCORE",
// "AVWORKREST", "WAKINGREADING", "INTERPRETATIONMESSAGE", "INTERPRETATION",
// "252", "WORKEXPOSURE", "DAYEXCLUDE", "EXTREMEREADINGS", "HOURLYERRORBARS",
// "HOURLYFROMWAKINGERRORBARS", "SLEEPINGLENGTHS", "WORKINGLENGTHS",
// "TIMEPOINT", "TIMEPOINTFROMWAKING", "TIMEPOINTV2", "TIMEPOINTV2FROMWAKING".
bool IsCalculationCommandWord(const QString& word);

// The message of a line whose command is known but whose calculation this
// build of the program cannot run yet; such a line fails.
QString CalculationCommandNotAvailable(const QString& word);
