/*
 * Translates the judgements on a record between enumeration values, texts and numeric codes. The
 * tables are indexed by ordinal, so the order of their entries must follow the enumerations. Most
 * conversions hand a table to the shared helpers of EnumTexts; the expert score has its own code
 * because it accepts two wordings and maps to ranks and DIF codes. Changing a text also changes
 * what the parsers accept, so texts saved earlier may stop being recognised.
 */
#include "record/AssessmentTexts.h"

#include "foundation/core/PlatformText.h"
#include "record/EnumTexts.h"

#include <algorithm>
#include <iterator>

namespace {

const QString ReadingStatusTexts[] = {QStringLiteral("Unchecked"), QStringLiteral("Checked and Good"),
    QStringLiteral("Checked and Suspect"), QStringLiteral("Checked and Bad")};
const QString ReadingStatusSentences[] = {QStringLiteral("has not been checked"),
    QStringLiteral("has been checked and is valid"), QStringLiteral("has been checked and is suspect"),
    QStringLiteral("has been checked and is not valid")};
// A status added to the enumeration without a text here stops the build instead of shifting or
// overrunning the table.
static_assert(std::size(ReadingStatusTexts) == EnumCount<KDFReadingCommentStatus>);

// The wording given out by ExpertScoreToString; StringToExpertScore accepts it as well.
const QString ExpertScoreTexts[] = {QStringLiteral("Inadequate / Too difficult to score"),
    QStringLiteral("No evidence of occupational asthma on this record"),
    QStringLiteral("Occupational asthma unlikely but may need more investigation"),
    QStringLiteral("50 Percent chance of occupational asthma"),
    QStringLiteral("Probable occupational asthma"), QStringLiteral("Definite occupational asthma"),
    QStringLiteral("No score entered")};
// Accepted when reading only. It differs from the current wording at ordinals 1 and 2:
// "Occupational asthma unlikely" is ordinal 1 here, while the current text that begins with the
// same words is ordinal 2.
const QString ExpertScoreOlderTexts[] = {QStringLiteral("Inadequate / Too difficult to score"),
    QStringLiteral("Occupational asthma unlikely"),
    QStringLiteral("Occupational asthma not definite but record inadequate to exclude it"),
    QStringLiteral("50 Percent chance of occupational asthma"),
    QStringLiteral("Probable occupational asthma"), QStringLiteral("Definite occupational asthma"),
    QStringLiteral("No score entered")};
// Indexed by ordinal. The last ordinal, no score entered, ranks 0, so it loses to any real score,
// even an inadequate one.
constexpr int32_t ExpertScoreRanks[] = {1, 2, 3, 4, 5, 6, 0};
// Indexed by ordinal, with the codes out of sequence: ordinals 3, 4 and 5 have codes 5, 3 and 4.
// The codes must stay distinct, because DIFCodeToExpertScore searches this table backwards.
constexpr int32_t ExpertScoreDIFCodes[] = {0, 1, 2, 5, 3, 4, 6};
static_assert(std::size(ExpertScoreTexts) == EnumCount<TExpertScore>);
static_assert(std::size(ExpertScoreOlderTexts) == EnumCount<TExpertScore>);

const QString ConfoundingTexts[] = {QStringLiteral("Not Checked"), QStringLiteral("None"),
    QStringLiteral("Probably None"), QStringLiteral("Present and excluded"), QStringLiteral("Present"),
    QStringLiteral("Various")};
static_assert(std::size(ConfoundingTexts) == EnumCount<TConfoundingfactors>);

// Adjacent literals join into one entry, so the commas alone separate the reasons. A comma lost
// between two entries would merge them, and the size check below would stop the build.
const QString PosGSTexts[] = {QStringLiteral("Not a positive gold standard"),
    QStringLiteral("Positive Bronchial Challenge"),
    QStringLiteral("A clear history of asthmatic symptoms related to work exposure which improved away from "
                   "work plus specific IgE to a relevant occupational allergen"),
    QStringLiteral(
        "A clear history of asthmatic symptoms related to work exposure which improved away from "
        "work plus a fourfold increase in specific bronchial responsiveness between periods at and "
        "away from work"),
    QStringLiteral("Positive Gold Standard but reason unknown"), QStringLiteral("Various")};
static_assert(std::size(PosGSTexts) == EnumCount<TPosGSReason>);

const QString NegGSTexts[] = {QStringLiteral("Not a negative gold standard"),
    QStringLiteral(
        "Records in patients with occupational asthma relocated away from exposure to the causative "
        "agent"),
    QStringLiteral("Asymptomatic workers"), QStringLiteral("Not at work"),
    QStringLiteral("Negative bronchial challenge and follow up"),
    QStringLiteral("Records in patients with controlled exposure (such as wearing an air fed helmet)"),
    QStringLiteral("Negative gold standard but reason unknown"), QStringLiteral("Various")};
static_assert(std::size(NegGSTexts) == EnumCount<TNegGSReason>);

} // namespace

QString ReadingStatusToString(KDFReadingCommentStatus s)
{
    return EnumText(s, ReadingStatusTexts);
}

KDFReadingCommentStatus StringToReadingStatus(const QString& s)
{
    // The last argument is the start of the error message for a text that is not in the table.
    return EnumFromText<KDFReadingCommentStatus>(
        s, ReadingStatusTexts, QStringLiteral("Cannot convert to a Reading Status: "));
}

QString ReadingStatusToSentence(KDFReadingCommentStatus s)
{
    return EnumText(s, ReadingStatusSentences);
}

QString ExpertScoreToString(TExpertScore e)
{
    return EnumText(e, ExpertScoreTexts);
}

TExpertScore StringToExpertScore(const QString& s)
{
    // Folded once, outside the loop, since it is compared with up to fourteen texts.
    const QString lower = LowerCase(s);
    for (TExpertScore e : EnumValues<TExpertScore>()) {
        // Whole texts are compared, not beginnings, which keeps the two "unlikely" wordings apart.
        // No text belongs to two different scores at present; if one were shared, the lower
        // ordinal would win.
        if (lower == LowerCase(ExpertScoreTexts[e]) || lower == LowerCase(ExpertScoreOlderTexts[e]))
            return e;
    }
    // The text "No score entered" gives the same result, so a caller cannot tell an unknown text
    // from a missing score.
    return esNone;
}

int32_t ExpertScoreRank(TExpertScore e)
{
    // A plain array does not check its index, so an ordinal outside the enumeration has to be
    // stopped before the lookup.
    CheckIndex(static_cast<int>(e), std::size(ExpertScoreRanks));
    return ExpertScoreRanks[e];
}

int32_t ExpertScoreToDIFCode(TExpertScore e)
{
    CheckIndex(static_cast<int>(e), std::size(ExpertScoreDIFCodes));
    return ExpertScoreDIFCodes[e];
}

TExpertScore DIFCodeToExpertScore(int32_t code)
{
    const auto found = std::find(std::begin(ExpertScoreDIFCodes), std::end(ExpertScoreDIFCodes), code);
    // Codes such as -1 or 7 are not in the table and end here.
    if (found == std::end(ExpertScoreDIFCodes))
        throw ERangeError();
    // The position in the table is the ordinal: code 5 is found at position 3, which is the 50
    // percent score.
    return static_cast<TExpertScore>(found - std::begin(ExpertScoreDIFCodes));
}

QString ConfoundingFactorsToString(TConfoundingfactors c)
{
    return EnumText(c, ConfoundingTexts);
}

TConfoundingfactors StringToConfoundingFactors(const QString& s)
{
    return EnumFromText<TConfoundingfactors>(
        s, ConfoundingTexts, QStringLiteral("Cannot convert to a Confounding Factor: "));
}

void FillConfoundingFactorsStrings(QStringList& list, bool withVarious)
{
    // "Various" is the last entry of the table; the flag is passed on to say whether it is wanted
    // in the list.
    FillEnumTexts(list, ConfoundingTexts, withVarious);
}

QString PosGSReasonToString(TPosGSReason r)
{
    return EnumText(r, PosGSTexts);
}

TPosGSReason StringToPosGSReason(const QString& s)
{
    return EnumFromText<TPosGSReason>(
        s, PosGSTexts, QStringLiteral("Cannot convert to a Positive Gold Standard Reason: "));
}

void FillPosGSReasonStrings(QStringList& list, bool withVarious)
{
    FillEnumTexts(list, PosGSTexts, withVarious);
}

QString NegGSReasonToString(TNegGSReason r)
{
    return EnumText(r, NegGSTexts);
}

TNegGSReason StringToNegGSReason(const QString& s)
{
    return EnumFromText<TNegGSReason>(
        s, NegGSTexts, QStringLiteral("Cannot convert to a negative Gold Standard Reason: "));
}

void FillNegGSReasonStrings(QStringList& list, bool withVarious)
{
    FillEnumTexts(list, NegGSTexts, withVarious);
}
