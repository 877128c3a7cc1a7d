/*
 * Recognises the command words that pick which calculation results a script compares, and builds
 * the message for a word that is known but cannot be run. Neither function keeps any state beyond
 * the fixed word list.
 */
#include "app/TestScriptCalculationCommands.h"

#include <QStringList>

bool IsCalculationCommandWord(const QString& word)
{
    // Built once, on the first call, and reused by later calls. "252" is matched as text like the
    // rest.
    static const QStringList words = {
        QStringLiteral("MILLERCORRECT"),
        QStringLiteral("NUMBERPREFERENCE"),
        QStringLiteral("AVERAGEHOUR"),
        QStringLiteral("AVERAGEHOURAREAS"),
        QStringLiteral("AVERAGEHOURFROMWAKING"),
        QStringLiteral("AVERAGEHOURFROMWAKINGAREAS"),
        QStringLiteral("AVERAGEBYDAYOFPERIOD"),
        QStringLiteral("DIURNALVARIATION"),
        QStringLiteral("QUALITY"),
        QStringLiteral("TARVO2SCORE"),
        QStringLiteral("AVWORKREST"),
        QStringLiteral("WAKINGREADING"),
        QStringLiteral("INTERPRETATIONMESSAGE"),
        QStringLiteral("INTERPRETATION"),
        QStringLiteral("252"),
        QStringLiteral("WORKEXPOSURE"),
        QStringLiteral("DAYEXCLUDE"),
        QStringLiteral("EXTREMEREADINGS"),
        QStringLiteral("HOURLYERRORBARS"),
        QStringLiteral("HOURLYFROMWAKINGERRORBARS"),
        QStringLiteral("SLEEPINGLENGTHS"),
        QStringLiteral("WORKINGLENGTHS"),
        QStringLiteral("TIMEPOINT"),
        QStringLiteral("TIMEPOINTFROMWAKING"),
        QStringLiteral("TIMEPOINTV2"),
        QStringLiteral("TIMEPOINTV2FROMWAKING"),
    };
    // The match is exact and case-sensitive: "QUALITY" is found, while "Quality" or "QUALITY" with
    // a trailing space is not.
    return words.contains(word);
}

QString CalculationCommandNotAvailable(const QString& word)
{
    return QStringLiteral("The calculation command ") + word
        + QStringLiteral(" is not available in this version of Tarvo.");
}
