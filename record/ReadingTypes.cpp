/*
 * Answers every question about a reading type from one constant table, so that names, titles,
 * formats and scaling stay together. The accessors go through a range-checked row lookup and turn
 * the table's Latin-1 text into QString. Formatting, name lookup and the list of names build on
 * those accessors rather than on the table, so a changed row takes effect in all of them.
 */
#include "record/ReadingTypes.h"

#include "foundation/core/CheckedInt.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/NumberFormatting.h"
#include "foundation/core/PlatformText.h"

#include <iterator>

namespace {

struct TReadingTypeRow
{
    const char* Name;
    const char* Title;
    const char* TitleShort;
    const char* Format;
    const char* Units;
    KDFReadingEntryType Entry;
    bool X10Entry;
    double MajorUnit;
    // For an FEV1 of 3.46 the factor 100 gives 346, whose last digits 6 and 4 are the hundredths
    // and tenths; a flow of 450 with factor 1 gives ones 0 and tens 5. The factor and the two
    // column titles below must therefore agree.
    int32_t NumPrefMultiplier;
    const char* OnesTitle;
    const char* TensTitle;
};

constexpr const char* FlowFormat = "%-.0f";
constexpr const char* VolumeFormat = "%-1.2f";
constexpr const char* Ones = "Ones Frequency";
constexpr const char* Tens = "Tens Frequency";
constexpr const char* Hundredths = "Hundredths Frequency";
constexpr const char* Tenths = "Tenths Frequency";

// A row is found by the ordinal of its KDFReadingType, so the rows must stand in the order of the
// enumeration. The assertion after the table catches a missing or extra row, but not two rows that
// have changed places.
constexpr TReadingTypeRow Rows[] = {
    {"PEF", "Peak Expiratory Flow (PEF) Litres / Minute", "PEF (L/Min)", FlowFormat, "l/min", retInteger,
        true, 20, 1, Ones, Tens},
    {"FEV1", "Forced Expiratory Volume First Second (FEV1) Litres", "FEV1 (L)", VolumeFormat, "l", retFloat,
        false, 0.1, 100, Hundredths, Tenths},
    {"FEV3", "Forced Expiratory Volume First Three Seconds (FEV3) Litres", "FEV3 (L)", VolumeFormat, "l",
        retFloat, false, 0.2, 100, Hundredths, Tenths},
    {"FEV6", "Forced Expiratory Volume First Six Seconds (FEV6) Litres", "FEV6 (L)", VolumeFormat, "l",
        retFloat, false, 0.2, 100, Hundredths, Tenths},
    {"FVC", "Forced Vital Capacity (FVC) Litres", "FVC (L)", VolumeFormat, "l", retFloat, false, 0.2, 100,
        Hundredths, Tenths},
    {"FEF25", "Forced Expiratory Flow at 25% (FEF25) Litres / Minute", "FEF25 (L/Min)", FlowFormat, "l/min",
        retFloat, true, 20, 1, Ones, Tens},
    {"FEF50", "Forced Expiratory Flow at 50% (FEF50) Litres / Minute", "FEF50 (L/Min)", FlowFormat, "l/min",
        retFloat, true, 20, 1, Ones, Tens},
    {"FEF75", "Forced Expiratory Flow at 75% (FEF75) Litres / Minute", "FEF75 (L/Min)", FlowFormat, "l/min",
        retFloat, true, 20, 1, Ones, Tens},
    {"FEF2575", "Forced Expiratory Flow 25% - 75% (FEF2575) Litres / Minute", "FEF2575 (L/Min)", FlowFormat,
        "l/min", retFloat, true, 20, 1, Ones, Tens},
    {"PIF", "Peak Inspiratory Flow (PIF) Litres / Minute", "PIF (L/Min)", FlowFormat, "l/min", retFloat, true,
        20, 1, Ones, Tens},
};
static_assert(std::size(Rows) == EnumCount<KDFReadingType>);

const TReadingTypeRow& Row(KDFReadingType t)
{
    // The check comes before the array access because a type cast from file data can hold an
    // ordinal without a row.
    CheckIndex(static_cast<int>(t), std::size(Rows));
    return Rows[t];
}

} // namespace

QString ReadingTypeName(KDFReadingType t)
{
    return QString::fromLatin1(Row(t).Name);
}

QString ReadingTypeTitle(KDFReadingType t)
{
    // Some of these titles contain a percent sign, as in "Flow at 25%", so the text must not be
    // used as a printf-style format.
    return QString::fromLatin1(Row(t).Title);
}

QString ReadingTypeTitleShort(KDFReadingType t)
{
    return QString::fromLatin1(Row(t).TitleShort);
}

QString ReadingTypeUnits(KDFReadingType t)
{
    return QString::fromLatin1(Row(t).Units);
}

QString ReadingTypeFormat(KDFReadingType t)
{
    return QString::fromLatin1(Row(t).Format);
}

KDFReadingEntryType ReadingTypeEntryType(KDFReadingType t)
{
    return Row(t).Entry;
}

bool ReadingTypeX10Entry(KDFReadingType t)
{
    return Row(t).X10Entry;
}

double ReadingTypeMajorUnit(KDFReadingType t)
{
    return Row(t).MajorUnit;
}

int32_t ReadingTypeNumPrefMultiplier(KDFReadingType t)
{
    return Row(t).NumPrefMultiplier;
}

QString ReadingTypeOnesNumPrefTitle(KDFReadingType t)
{
    return QString::fromLatin1(Row(t).OnesTitle);
}

QString ReadingTypeTensNumPrefTitle(KDFReadingType t)
{
    return QString::fromLatin1(Row(t).TensTitle);
}

QString FormatReadingTypeValue(KDFReadingType t, double value)
{
    // The decimals shown follow the format and not the entry type: FEF25 is entered as retFloat,
    // yet 312.6 is shown as "313".
    return Format(ReadingTypeFormat(t), {value});
}

KDFReadingType LowerCaseStringToReadingType(const QString& s)
{
    for (KDFReadingType t : EnumValues<KDFReadingType>()) {
        // Only the table's name is lower-cased; s is compared as given, so a caller holding mixed
        // case must lower it first.
        if (LowerCase(ReadingTypeName(t)) == s)
            return t;
    }
    throw Exception(QStringLiteral("Invalid type in LowerCaseStringToReadingType: ") + s);
}

void FillReadingTypeStrings(QStringList& list)
{
    // Starting from an empty list makes a name's position equal to its type's ordinal, so a
    // position in the list can be turned back into a type.
    list.clear();
    for (KDFReadingType t : EnumValues<KDFReadingType>())
        list.append(ReadingTypeName(t));
}
