#include "analysis/ExtremeReadings.h"

#include "foundation/core/StringRoutines.h"
#include "record/SpirometryReading.h"

const TSpirometryInterpretedReadingReadOnly& TTarvoExtremeReadings::getByIndex(int i) const
{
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
    if (r.Reading() < FLowerReadingLimit || r.Reading() > FUpperReadingLimit)
        FList.Editable().Add(reading);
}

int TTarvoExtremeReadings::NextReading(TDateTime after) const
{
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
    if (counts.good + counts.created == Count())
        return {};
    QString text = Count() > 1 ? QStringLiteral("There are ") : QString();
    text += DescribeCounts(Count(), {counts.bad, counts.suspect},
        QStringLiteral("There are no outlying readings"), QStringLiteral("There is one outlying reading"),
        QStringLiteral("outlying readings"), {QString(), QString()},
        {QStringLiteral("checked and bad quality"), QStringLiteral("checked and suspect")});
    return text + u'.';
}
