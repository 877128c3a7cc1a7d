#include "record/ReadingValues.h"

#include "foundation/core/CheckedInt.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/PlatformText.h"
#include "record/ReadingTypes.h"

int ReadingValueIndex(KDFReadingType t)
{
    CheckIndex(static_cast<int>(t), EnumCount<KDFReadingType>);
    return static_cast<int>(t);
}

void CheckReadingValue(float value)
{
    if (!(value < 2147483647.0f))
        throw Exception(QStringLiteral("Readings over 2147483647are not allowed"));
}

const std::array<KDFReadingType, EnumCount<KDFReadingType>> KDFLineValueOrder = {
    ortPEF, ortFEV1, ortFEV6, ortFVC, ortFEF25, ortFEF50, ortFEF75, ortFEF2575, ortFEV3, ortPIF};

QString ReadingTypeXMLName(KDFReadingType t)
{
    return LowerCase(ReadingTypeName(t));
}

QString ReadingTypeMessageWord(KDFReadingType t)
{
    const QString lower = ReadingTypeXMLName(t);
    return UpperCase(lower.left(1)) + lower.mid(1);
}

QString ReadingTypeDIFBlowTag(KDFReadingType t)
{
    return QStringLiteral("BD") + ReadingTypeName(t) + u':';
}
