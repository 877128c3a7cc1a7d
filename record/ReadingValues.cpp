/*
 * Decides which measured values may be held, and derives the names that values carry in XML,
 * messages and DIF files. All those names come from the reading type's short name, so renaming a
 * type there changes the file formats as well. The refusal text is shared by the exception and by
 * the report of a value left at 0.
 */
#include "record/ReadingValues.h"

#include "foundation/core/DateTimeFormatting.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/PlatformText.h"
#include "record/ReadingTypes.h"

#include <cmath>

namespace {

const QString ReadingLimitText = QStringLiteral("Readings over 2147483647are not allowed");

} // namespace

// Floats just below 2^31 are 128 apart, so the largest value accepted is 2147483520. The sign is
// ignored: -5 passes.
bool ReadingValueAllowed(float value)
{
    // False for not-a-number as well.
    return std::fabs(value) < 2147483647.0f;
}

void CheckReadingValue(float value)
{
    if (!ReadingValueAllowed(value))
        throw Exception(ReadingLimitText);
}

QString RefusedReadingValueText(KDFReadingType t, const QString& holder, TDateTime readingDateTime)
{
    return ReadingLimitText + QStringLiteral(": the ") + ReadingTypeName(t) + QStringLiteral(" value of ")
        + holder + QStringLiteral(" at ")
        + FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), readingDateTime)
        + QStringLiteral(" is left at 0");
}

// A value's position in the line is its index here, not its ReadingValueIndex; reordering the
// entries would assign the numbers of existing lines to other types.
const std::array<KDFReadingType, EnumCount<KDFReadingType>> KDFLineValueOrder = {
    ortPEF, ortFEV1, ortFEV6, ortFVC, ortFEF25, ortFEF50, ortFEF75, ortFEF2575, ortFEV3, ortPIF};

QString ReadingTypeXMLName(KDFReadingType t)
{
    return LowerCase(ReadingTypeName(t));
}

TReadingTypeElements ReadingTypeElements(const TXmlNode& list)
{
    // These bytes must outlive the views below, which point into them without copying. Both arrays
    // are static, so they are built once, on the first call, and the names come first.
    static const std::array<QByteArray, EnumCount<KDFReadingType>> Names = [] {
        std::array<QByteArray, EnumCount<KDFReadingType>> names;
        for (KDFReadingType t : EnumValues<KDFReadingType>())
            names[ReadingValueIndex(t)] = ReadingTypeXMLName(t).toLatin1();
        return names;
    }();
    static const std::array<QLatin1StringView, EnumCount<KDFReadingType>> Views = [] {
        std::array<QLatin1StringView, EnumCount<KDFReadingType>> views;
        for (std::size_t i = 0; i < Names.size(); ++i)
            views[i] = QLatin1StringView(Names[i]);
        return views;
    }();
    TReadingTypeElements found;
    list.FindNodes(Views, found);
    return found;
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
