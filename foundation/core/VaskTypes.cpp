/*
 * Converts the three enums to and from display text, builds choice lists and combines three-state
 * answers. The text conversions rest on two helpers that mirror each other: one picks a text by
 * ordinal, the other searches the same list and returns the position found. The order in which a
 * conversion lists its texts must therefore equal the enum's ordinals. The fill functions add
 * their rows in that order too, so a row's index can serve as the ordinal.
 */
#include "foundation/core/VaskTypes.h"

#include "foundation/core/Exceptions.h"

#include <initializer_list>

const QString SexStrings[4] = {
    QStringLiteral("Unknown"), QStringLiteral("Male"), QStringLiteral("Female"), QStringLiteral("Various")};

namespace {

// The text at ordinal v of texts, or the "Error in <type> value" exception.
QString TextAt(unsigned v, std::initializer_list<const QString*> texts, const char* typeName)
{
    // v is unsigned, so this one test covers the whole range: with the three T3S texts 2 gives the
    // last one and 3 raises.
    if (v >= texts.size())
        throw Exception(QStringLiteral("Error in %1 value").arg(QLatin1String(typeName)));
    return *texts.begin()[v];
}

// The ordinal of the first of texts equal to s, or the "Error in <type> value" exception.
uint8_t OrdinalOf(const QString& s, std::initializer_list<const QString*> texts, const char* typeName)
{
    // Equal texts resolve to the lowest ordinal: if yes and no share one wording, it reads back as
    // 1 (yes).
    uint8_t ordinal = 0;
    for (const QString* text : texts) {
        if (s == *text)
            return ordinal;
        ++ordinal;
    }
    throw Exception(QStringLiteral("Error in %1 value").arg(QLatin1String(typeName)));
}

} // namespace

T3S BooleanToT3S(bool b)
{
    return b ? tsYes : tsNo;
}

bool T3SToBoolean(T3S v)
{
    switch (v) {
    case tsYes:
        return true;
    case tsNo:
        return false;
    case tsNotSure:
        break;
    }
    throw Exception(QStringLiteral("Cannot convert a value of \"Not Sure\" to a boolean value"));
}

T3S T3SAnd(T3S a, T3S b)
{
    // A certain no outweighs a doubt, so tsNo is tested first: tsNotSure with tsNo gives tsNo, not
    // tsNotSure.
    if (a == tsNo || b == tsNo)
        return tsNo;
    if (a == tsNotSure || b == tsNotSure)
        return tsNotSure;
    return tsYes;
}

QString T3SToText(T3S v, const QString& notSure, const QString& yes, const QString& no)
{
    return TextAt(v, {&notSure, &yes, &no}, "T3S");
}

T3S TextToT3S(const QString& s, const QString& notSure, const QString& yes, const QString& no)
{
    return static_cast<T3S>(OrdinalOf(s, {&notSure, &yes, &no}, "T3S"));
}

void FillT3SStrings(QStringList& strings, const QString& notSure, const QString& yes, const QString& no,
    const QString& various)
{
    strings.clear();
    strings << notSure << yes << no;
    if (!various.isEmpty())
        strings << various;
}

QString T4SToText(
    T4S v, const QString& notSure, const QString& yes, const QString& no, const QString& various)
{
    return TextAt(v, {&notSure, &yes, &no, &various}, "T4S");
}

T4S TextToT4S(
    const QString& s, const QString& notSure, const QString& yes, const QString& no, const QString& various)
{
    return static_cast<T4S>(OrdinalOf(s, {&notSure, &yes, &no, &various}, "T4S"));
}

QString SexToText(
    TSex v, const QString& unknown, const QString& male, const QString& female, const QString& various)
{
    return TextAt(v, {&unknown, &male, &female, &various}, "TSex");
}

TSex TextToSex(const QString& s, const QString& unknown, const QString& male, const QString& female,
    const QString& various)
{
    return static_cast<TSex>(OrdinalOf(s, {&unknown, &male, &female, &various}, "TSex"));
}

void FillSexStrings(QStringList& strings, bool withVarious)
{
    strings.clear();
    // tsVarious has the highest ordinal, so leaving it out moves no other row.
    strings << SexStrings[tsUnknown] << SexStrings[tsMale] << SexStrings[tsFemale];
    if (withVarious)
        strings << SexStrings[tsVarious];
}
