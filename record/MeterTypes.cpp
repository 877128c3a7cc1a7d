#include "record/MeterTypes.h"

#include "record/EnumTexts.h"

#include <algorithm>
#include <iterator>

namespace {

const QString MeterTexts[] = {QStringLiteral("Unknown"), QStringLiteral("Mini-Wright Linear"),
    QStringLiteral("Mini-Wright Non Linear"), QStringLiteral("EasyOne"), QStringLiteral("Ferraris Piko-1"),
    QStringLiteral("Vitalograph Diary"), QStringLiteral("MicroMedical Spida 5"),
    QStringLiteral("Mini-Wright Digital"), QStringLiteral("Asma1"), QStringLiteral("Other Non Linear"),
    QStringLiteral("Other Linear"), QStringLiteral("Various")};
static_assert(std::size(MeterTexts) == EnumCount<TarvoMeterType>);

constexpr int32_t MeterDIFCodes[] = {3, 7, 0, 4, 5, 6, 9, 10, 11, 1, 2, 8};
static_assert(std::size(MeterDIFCodes) == EnumCount<TarvoMeterType>);

} // namespace

QString MeterTypeToString(TarvoMeterType m)
{
    return EnumText(m, MeterTexts);
}

TarvoMeterType StringToMeterType(const QString& s)
{
    return EnumFromText<TarvoMeterType>(
        s, MeterTexts, QStringLiteral("Cannot convert to an Tarvo Meter type: "));
}

void FillMeterTypeStrings(QStringList& list, bool withVarious)
{
    FillEnumTexts(list, MeterTexts, withVarious);
}

int32_t MeterTypeToDIFCode(TarvoMeterType m)
{
    CheckIndex(static_cast<int>(m), std::size(MeterDIFCodes));
    return MeterDIFCodes[m];
}

TarvoMeterType DIFCodeToMeterType(int32_t code)
{
    const auto found = std::find(std::begin(MeterDIFCodes), std::end(MeterDIFCodes), code);
    if (found == std::end(MeterDIFCodes))
        throw ERangeError();
    return static_cast<TarvoMeterType>(found - std::begin(MeterDIFCodes));
}

double LineariseReading(TarvoMeterType meter, KDFReadingType readingType, double value)
{
    if (meter != omMiniWrightNonLinear)
        throw Exception(QStringLiteral("Cannot linearise this type of meter."));
    if (readingType != ortPEF)
        return 0;
    return 0.000859 * value * value + 0.400892 * value + 31.2;
}
