/*
 * Collects the interpreted readings that lie outside two limits and describes them in words. The
 * limits have to be set before readings are checked, because a change of limits does not filter
 * the list again. The counts by status feed the concise statement, while the explanation of the
 * range is a free function that works only from its arguments.
 */
#include "analysis/ExtremeReadings.h"

#include "foundation/core/NumberFormatting.h"
#include "foundation/core/StringRoutines.h"
#include "record/ReadingTypes.h"
#include "record/SpirometryReading.h"

const TSpirometryInterpretedReadingReadOnly& TTarvoExtremeReadings::getByIndex(int i) const
{
    // The cast holds because CheckReading, which fills the list, takes interpreted readings.
    return static_cast<const TSpirometryInterpretedReadingReadOnly&>(FList.getByIndex(i));
}

void TTarvoExtremeReadings::setLimits(float lower, float upper)
{
    FLowerReadingLimit = lower;
    FUpperReadingLimit = upper;
}

void TTarvoExtremeReadings::CheckReading(TSpirometryContainer* reading)
{
    const auto& r = static_cast<const TSpirometryInterpretedReadingReadOnly&>(reading->Locked());
    // A reading equal to a limit is not outlying: with limits 300 and 500, 299 and 501 are kept
    // but 300 and 500 are not.
    if (r.Reading() < FLowerReadingLimit || r.Reading() > FUpperReadingLimit)
        FList.Editable().Add(reading);
}

int TTarvoExtremeReadings::NextReading(TDateTime after) const
{
    // Takes the first match in list order, which is the next in time only if readings were added
    // in time order. With readings at 8:00, 12:00 and 16:00, a time of 12:00 gives index 2 and
    // 16:00 wraps to 0.
    for (int i = 0; i < Count(); ++i)
        if (getByIndex(i).DateTime() > after)
            return i;
    return Count() > 0 ? 0 : -1;
}

TTarvoExtremeReadings::TStatusBreakdown TTarvoExtremeReadings::StatusBreakdown() const
{
    TStatusBreakdown counts;
    for (int i = 0; i < Count(); ++i) {
        const TSpirometryReadingReadOnly* solar = getByIndex(i).SolarReading();
        // An interpreted reading with no source reading was made by the interpretation, so it has
        // no check status to count.
        if (solar == nullptr) {
            ++counts.created;
            continue;
        }
        switch (solar->Status()) {
        case rcsUnassigned:
            ++counts.unchecked;
            break;
        case rcsOK:
            ++counts.good;
            break;
        case rcsSuspect:
            ++counts.suspect;
            break;
        case rcsNotOK:
            ++counts.bad;
            break;
        }
    }
    return counts;
}

QString TTarvoExtremeReadings::ConciseStatement() const
{
    const TStatusBreakdown counts = StatusBreakdown();
    // This also holds for an empty list, as 0 equals 0. Unchecked readings are not in the sum, so
    // a single one is enough to produce the sentence.
    if (counts.good + counts.created == Count())
        return {};
    // Only the plural phrase needs an opening here; the texts for none and one bring their own.
    QString text = Count() > 1 ? QStringLiteral("There are ") : QString();
    text += DescribeCounts(Count(), {counts.bad, counts.suspect},
        QStringLiteral("There are no outlying readings"), QStringLiteral("There is one outlying reading"),
        QStringLiteral("outlying readings"), {QString(), QString()},
        {QStringLiteral("checked and bad quality"), QStringLiteral("checked and suspect")});
    return text + u'.';
}

QString ExtremeValueRangeExplanation(KDFReadingType readingType, Extended lower, Extended upper,
    float handLower, float handUpper, Extended lower95, Extended upper95)
{
    const QString format = ReadingTypeFormat(readingType);
    const QString u = u' ' + ReadingTypeUnits(readingType);
    auto value = [&format](Extended v) { return Format(format, {v}); };
    QString text = QStringLiteral("Outlying readings are lower than ") + value(lower) + u
        + QStringLiteral(" or higher than ") + value(upper) + u;
    // A hand limit of 0 means none was entered, which gives four cases: neither, both, only the
    // upper and, in the last branch, only the lower. The 95% values are quoted just for the bounds
    // that were replaced by hand.
    if (handLower == 0 && handUpper == 0)
        text += QStringLiteral(", which is the 95% confidence interval for the readings.");
    else if (handLower != 0 && handUpper != 0)
        text += QStringLiteral(
                    ", which have been hand entered. The 95% confidence interval for the readings is from ")
            + value(lower95) + u + QStringLiteral(" to ") + value(upper95) + u + u'.';
    else if (handUpper != 0)
        text += QStringLiteral(
                    ", the lower bound is the 95% confidence limit for the readings. The upper bound is hand "
                    "entered against the 95% confidence limit of ")
            + value(upper95) + u + u'.';
    else
        text += QStringLiteral(", the lower bound is hand entered against the 95% confidence limit of ")
            + value(lower95) + u
            + QStringLiteral(". The upper bound is the 95% confidence limit for the readings.");
    return text;
}
