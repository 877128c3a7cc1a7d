#include "record/PatientTexts.h"

#include "foundation/core/PlatformText.h"
#include "record/EnumTexts.h"

#include <iterator>

namespace {

const QString RaceTexts[] = {QStringLiteral("Unknown"), QStringLiteral("Caucasian"), QStringLiteral("Asian"),
    QStringLiteral("North African"), QStringLiteral("Black African"), QStringLiteral("Eastern"),
    QStringLiteral("Afro Caribbean"), QStringLiteral("Hispanic"), QStringLiteral("Other"),
    QStringLiteral("Various")};
static_assert(std::size(RaceTexts) == EnumCount<TPredictedRace>);

// Ethnic-group names and codes of the hospital's patient database, and the
// race each stands for. A name or code appears in one row only.
struct TEthnicGroupRow
{
    const char* Name;
    const char* Code;
    const char* OtherCode;
    TPredictedRace Race;
};
constexpr TEthnicGroupRow EthnicGroups[] = {
    {"WHITE", "0", nullptr, orWhite},
    {"BLACK CARIBBEAN", "1", nullptr, orAfroCaribbean},
    {"BLACK AFRICAN", "2", nullptr, orBlackAfrican},
    {"BLACK - OTHER", "3", nullptr, orUnknown},
    {"INDIAN", "4", "H", orEastern},
    {"PAKISTANI", "5", "J", orEastern},
    {"BANGLADESHI", "6", "K", orEastern},
    {"CHINESE", "7", "R", orAsian},
    {"ANY OTHER ETHNIC GROUP", "8", nullptr, orUnknown},
    {"ANY OTHER ASIAN BACKGROUND", "L", nullptr, orAsian},
    {"BRITISH", "A", nullptr, orWhite},
    {"IRISH", "B", nullptr, orWhite},
    {"ANY OTHER WHITE BACKGROUND", "C", nullptr, orWhite},
    {"WHITE & BLACK CARIBBEAN", "D", nullptr, orUnknown},
    {"WHITE & BLACK AFRICAN", "E", nullptr, orUnknown},
    {"WHITE & ASIAN", "F", nullptr, orUnknown},
    {"ANY OTHER MIXED BACKGROUND", "G", nullptr, orUnknown},
    {"CARIBBEAN", "M", nullptr, orAfroCaribbean},
    {"AFRICAN", "N", nullptr, orNorthAfrican},
    {"ANY OTHER BLACK BACKGROUND", "P", nullptr, orUnknown},
};

const QString SmokingTexts[] = {QStringLiteral("Unknown"), QStringLiteral("Current Smoker"),
    QStringLiteral("Ex-Smoker"), QStringLiteral("Never Smoked"), QStringLiteral("Various")};
static_assert(std::size(SmokingTexts) == EnumCount<TarvoSmoking>);

const QString ChallengeResultTexts[] = {QStringLiteral("Not done"), QStringLiteral("Negative"),
    QStringLiteral("Early"), QStringLiteral("Late"), QStringLiteral("Dual"), QStringLiteral("Positive")};
static_assert(std::size(ChallengeResultTexts) == EnumCount<TarvoChallengeResult>);

const QString InstructionTexts[] = {QStringLiteral("Unknown"), QStringLiteral("Instructed by post"),
    QStringLiteral("Instructed by Tarvo scientist"),
    QStringLiteral("Instructed by a Occupational Asthma Specialist"), QStringLiteral("Instructed by nurse"),
    QStringLiteral("Instructed on a previous occasion"), QStringLiteral("Instructed by other"),
    QStringLiteral("Various")};
const QString InstructionSentences[] = {QStringLiteral("Unknown."),
    QStringLiteral("Patient instructed by post."), QStringLiteral("Patient instructed by Tarvo scientist."),
    QStringLiteral("Patient instructed by Occupational Asthma specialist."),
    QStringLiteral("Patient instructed by nurse."),
    QStringLiteral("Patient instructed on a previous occasion."),
    QStringLiteral("Patient instructed by other"), QStringLiteral("Various")};
static_assert(std::size(InstructionTexts) == EnumCount<TInstructionType>);
static_assert(std::size(InstructionSentences) == EnumCount<TInstructionType>);

} // namespace

QString RaceToString(TPredictedRace r)
{
    return EnumText(r, RaceTexts);
}

TPredictedRace StringToRace(const QString& s)
{
    return EnumFromText<TPredictedRace>(
        s, RaceTexts, QStringLiteral("Cannot convert to an Tarvo Race type: "));
}

void FillRaceStrings(QStringList& list, bool withVarious)
{
    FillEnumTexts(list, RaceTexts, withVarious);
}

TPredictedRace EthnicGroupToRace(const QString& s)
{
    const QString group = Trim(UpperCase(s));
    for (const TEthnicGroupRow& row : EthnicGroups) {
        if (group == QLatin1String(row.Name) || group == QLatin1String(row.Code)
            || (row.OtherCode && group == QLatin1String(row.OtherCode)))
            return row.Race;
    }
    return orUnknown;
}

QString SmokingToString(TarvoSmoking s)
{
    return EnumText(s, SmokingTexts);
}

TarvoSmoking StringToSmoking(const QString& s)
{
    return EnumFromText<TarvoSmoking>(s, SmokingTexts, QStringLiteral("Cannot convert to a Smoking Type: "));
}

void FillSmokingStrings(QStringList& list, bool withVarious)
{
    FillEnumTexts(list, SmokingTexts, withVarious);
}

QString ChallengeResultToString(TarvoChallengeResult c)
{
    return EnumText(c, ChallengeResultTexts);
}

TarvoChallengeResult StringToChallengeResult(const QString& s)
{
    return EnumFromText<TarvoChallengeResult>(
        s, ChallengeResultTexts, QStringLiteral("Cannot convert to a Challenge Result: "));
}

void FillChallengeResultStrings(QStringList& list)
{
    FillEnumTexts(list, ChallengeResultTexts);
}

QString InstructionTypeToString(TInstructionType t)
{
    return EnumText(t, InstructionTexts);
}

QString InstructionTypeToSentence(TInstructionType t)
{
    return EnumText(t, InstructionSentences);
}

TInstructionType StringToInstructionType(const QString& s)
{
    if (Trim(s).isEmpty())
        return itUnknown;
    for (TInstructionType t : EnumValues<TInstructionType>()) {
        if (s == InstructionTexts[t] || s == InstructionSentences[t])
            return t;
    }
    throw Exception(QStringLiteral("Cannot convert to an Instruction Type: ") + s);
}

void FillInstructionTypeStrings(QStringList& list, bool withVarious)
{
    FillEnumTexts(list, InstructionTexts, withVarious);
}
