/*
 * Pins down how enumeration values turn into texts, file codes and other facts, and back again. A
 * shared template checks the strict converters, which accept only the exact text and raise on
 * anything else, while tables of rows cover the rest. Some parsers are lenient and give an
 * "unknown" or "none" value where the strict ones would raise. Values and codes out of range raise
 * one common range error. The last tests turn to number formats, the linearising of readings,
 * day-first dates and sets of enumeration values.
 */
#include "record/AssessmentTexts.h"
#include "record/DMYDates.h"
#include "record/MeterTypes.h"
#include "record/PatientTexts.h"
#include "record/ReadingTypes.h"
#include "record/TimelineTexts.h"
#include "record/UIModeTexts.h"

#include "foundation/core/DateTime.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/Raised.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The class name and the message as ErrorOf joins them, so both are checked in one comparison.
const QString RangeError = QStringLiteral("ERangeError: Range check error");

// One row of a table: a value and its exact text in UTF-8.
template <class E> struct TextRow
{
    E value;
    const char* text;
};

// Every value of E turns into its text and back; a text that names no value
// raises the plain exception with failurePrefix; an ordinal past the end
// raises a range error. With fill given, the pick list is the texts in order
// and holds the last ("Various") only when asked.
template <class E>
void ExpectTexts(const std::vector<TextRow<E>>& rows, QString (*toText)(E), E (*fromText)(const QString&),
    const QString& failurePrefix, void (*fill)(QStringList&, bool) = nullptr)
{
    // A value added to the enumeration without a row here stops the check at this point. It also
    // makes sure that there is a first text to use further down.
    ASSERT_EQ(static_cast<int>(rows.size()), EnumCount<E>);
    QStringList all;
    for (const auto& row : rows) {
        EXPECT_EQ(toText(row.value), row.text);
        EXPECT_EQ(fromText(QString::fromUtf8(row.text)), row.value) << row.text;
        all.append(QString::fromUtf8(row.text));
    }
    EXPECT_EQ(ErrorOf([&] { fromText(QStringLiteral("X")); }), "Exception: " + failurePrefix + "X");
    // The first text in lower case must fail as well, which shows that case matters. This works
    // only because the first text of each table contains a capital letter.
    EXPECT_EQ(ErrorOf([&] { fromText(all.first().toLower()); }),
        "Exception: " + failurePrefix + all.first().toLower());
    // EnumCount is one past the last ordinal, so it is the smallest value that must be refused.
    EXPECT_EQ(ErrorOf([&] { toText(static_cast<E>(EnumCount<E>)); }), RangeError);
    // Types without a pick list, or with one that works differently, leave this pointer null.
    if (fill) {
        // The leftover entry shows that filling replaces the list and does not add to it.
        QStringList list = {QStringLiteral("left over")};
        fill(list, true);
        EXPECT_EQ(list, all);
        fill(list, false);
        // Without the last entry the list must be all the rows but the final one, so for types
        // with a pick list "Various" has to be the last row of the table.
        EXPECT_EQ(list, all.mid(0, all.size() - 1));
    }
}

} // namespace

TEST(EnumerationTextsTest, EveryValueRoundTripsThroughItsText)
{
    // The type is named explicitly because the compiler can't deduce it from a braced list of
    // rows. The rows also stand in pick-list order wherever a fill function is passed.
    ExpectTexts<TTarvoUIMode>(
        {{uimBasic, "Basic Mode"}, {uimAdvanced, "Advanced Mode"}, {uimResearch, "Research Mode"}},
        UIModeToString, StringToUIMode, QStringLiteral("Cannot convert to an Tarvo User Interface Mode: "));
    ExpectTexts<TarvoMeterType>(
        {{omUnknown, "Unknown"}, {omMiniWrightLinear, "Mini-Wright Linear"},
            {omMiniWrightNonLinear, "Mini-Wright Non Linear"}, {omEasyOne, "EasyOne"},
            {omPiko1, "Ferraris Piko-1"}, {omVitalographDiary, "Vitalograph Diary"},
            {omSpida5, "MicroMedical Spida 5"}, {omMiniWrightDigital, "Mini-Wright Digital"},
            {omAsma1, "Asma1"}, {omOtherNonLinear, "Other Non Linear"}, {omOtherLinear, "Other Linear"},
            {omVarious, "Various"}},
        MeterTypeToString, StringToMeterType, QStringLiteral("Cannot convert to an Tarvo Meter type: "),
        FillMeterTypeStrings);
    ExpectTexts<KDFReadingCommentStatus>(
        {{rcsUnassigned, "Unchecked"}, {rcsOK, "Checked and Good"}, {rcsSuspect, "Checked and Suspect"},
            {rcsNotOK, "Checked and Bad"}},
        ReadingStatusToString, StringToReadingStatus, QStringLiteral("Cannot convert to a Reading Status: "));
    ExpectTexts<TConfoundingfactors>(
        {{cfNotChecked, "Not Checked"}, {cfNone, "None"}, {cfProbablyNone, "Probably None"},
            {cfPresentExcluded, "Present and excluded"}, {cfPresent, "Present"}, {cfVarious, "Various"}},
        ConfoundingFactorsToString, StringToConfoundingFactors,
        QStringLiteral("Cannot convert to a Confounding Factor: "), FillConfoundingFactorsStrings);
    // The long texts are split over several literals that the compiler joins, so the blank at the
    // end of each piece is part of the text.
    ExpectTexts<TPosGSReason>(
        {{pgsNot, "Not a positive gold standard"}, {pgsChallenge, "Positive Bronchial Challenge"},
            {pgsHistorySpecificIge,
                "A clear history of asthmatic symptoms related to work exposure which improved away from "
                "work plus "
                "specific IgE to a relevant occupational allergen"},
            {pgsHistory4FoldResponsiveness,
                "A clear history of asthmatic symptoms related to work exposure which improved away from "
                "work plus a "
                "fourfold increase in specific bronchial responsiveness between periods at and away from "
                "work"},
            {pgsPosUnknown, "Positive Gold Standard but reason unknown"}, {pgsVarious, "Various"}},
        PosGSReasonToString, StringToPosGSReason,
        QStringLiteral("Cannot convert to a Positive Gold Standard Reason: "), FillPosGSReasonStrings);
    ExpectTexts<TNegGSReason>(
        {{ngsNot, "Not a negative gold standard"},
            {ngsRelocated,
                "Records in patients with occupational asthma relocated away from exposure to the causative "
                "agent"},
            {ngsAsymptomatic, "Asymptomatic workers"}, {ngsNotAtWork, "Not at work"},
            {ngsChallengeFollowUp, "Negative bronchial challenge and follow up"},
            {ngsControlledExposure,
                "Records in patients with controlled exposure (such as wearing an air fed helmet)"},
            {ngsNegUnknown, "Negative gold standard but reason unknown"}, {ngsVarious, "Various"}},
        NegGSReasonToString, StringToNegGSReason,
        QStringLiteral("Cannot convert to a negative Gold Standard Reason: "), FillNegGSReasonStrings);
    ExpectTexts<TarvoSmoking>({{smkUnknown, "Unknown"}, {smkCurrent, "Current Smoker"}, {smkEx, "Ex-Smoker"},
                                  {SmkNever, "Never Smoked"}, {SmkVarious, "Various"}},
        SmokingToString, StringToSmoking, QStringLiteral("Cannot convert to a Smoking Type: "),
        FillSmokingStrings);
    ExpectTexts<TarvoChallengeResult>(
        {{ocrNotDone, "Not done"}, {ocrNegative, "Negative"}, {ocrEarly, "Early"}, {ocrLate, "Late"},
            {ocrDual, "Dual"}, {ocrPositive, "Positive"}},
        ChallengeResultToString, StringToChallengeResult,
        QStringLiteral("Cannot convert to a Challenge Result: "));
    ExpectTexts<TPredictedRace>({{orUnknown, "Unknown"}, {orWhite, "Caucasian"}, {orAsian, "Asian"},
                                    {orNorthAfrican, "North African"}, {orBlackAfrican, "Black African"},
                                    {orEastern, "Eastern"}, {orAfroCaribbean, "Afro Caribbean"},
                                    {orHispanic, "Hispanic"}, {orOther, "Other"}, {orVarious, "Various"}},
        RaceToString, StringToRace, QStringLiteral("Cannot convert to an Tarvo Race type: "),
        FillRaceStrings);

    // This fill function takes no flag, as the type has no "Various" to leave out. It doesn't fit
    // the template's parameter and is checked by hand.
    QStringList challenges;
    FillChallengeResultStrings(challenges);
    EXPECT_EQ(challenges, QStringList({"Not done", "Negative", "Early", "Late", "Dual", "Positive"}));
}

TEST(EnumerationTextsTest, DisplayOnlyTextsAndSentences)
{
    const struct
    {
        TarvoShiftType shift;
        const char* text;
        const char* sentence;
        int testScriptCode;
    } shifts[] = {{osBlank, "No Data", "Patient recorded no data", 4}, {osRest, "Rest", "Patient rested", 0},
        {osDay, "Day", "Patient worked a day shift", 1},
        {osAfternoon, "Afternoon", "Patient worked an afternoon shift", 2},
        {osNight, "Night", "Patient worked a night shift", 3}, {osGenericWork, "Work", "Patient worked", 5}};
    // Each row is checked from shift to code and from code to shift, so two shifts sharing a code
    // would fail here.
    for (const auto& c : shifts) {
        EXPECT_EQ(ShiftTypeToString(c.shift), c.text);
        EXPECT_EQ(ShiftTypeToSentence(c.shift), c.sentence);
        EXPECT_EQ(ShiftTypeToTestScriptCode(c.shift), c.testScriptCode);
        EXPECT_EQ(TestScriptCodeToShiftType(c.testScriptCode), c.shift);
    }
    // The six shifts use codes 0 to 5, which makes 6 the first code without a shift.
    EXPECT_EQ(ErrorOf([] { TestScriptCodeToShiftType(6); }), RangeError);
    EXPECT_EQ(ErrorOf([] { ShiftTypeToSentence(static_cast<TarvoShiftType>(6)); }), RangeError);

    EXPECT_EQ(ComplexTypeToString(ocRWR), "Rest-Work-Rest");
    EXPECT_EQ(ComplexTypeToString(ocWRW), "Work-Rest-Work");

    // Must stay in the order of the enumeration, since the loop below uses the value itself as the
    // index. The texts have no subject, unlike the shift sentences above.
    const char* sentences[] = {"has not been checked", "has been checked and is valid",
        "has been checked and is suspect", "has been checked and is not valid"};
    for (KDFReadingCommentStatus s : EnumValues<KDFReadingCommentStatus>())
        EXPECT_EQ(ReadingStatusToSentence(s), sentences[s]);
}

TEST(EnumerationTextsTest, FileCodesMapBothWays)
{
    const struct
    {
        TarvoMeterType meter;
        int code;
    } meters[] = {{omUnknown, 3}, {omMiniWrightLinear, 7}, {omMiniWrightNonLinear, 0}, {omEasyOne, 4},
        {omPiko1, 5}, {omVitalographDiary, 6}, {omSpida5, 9}, {omMiniWrightDigital, 10}, {omAsma1, 11},
        {omOtherNonLinear, 1}, {omOtherLinear, 2}, {omVarious, 8}};
    // The twelve meters use each code from 0 to 11 once, in an order of their own. The numbers
    // stand in files, so changing one would make an existing file read as another meter.
    for (const auto& c : meters) {
        EXPECT_EQ(MeterTypeToDIFCode(c.meter), c.code);
        EXPECT_EQ(DIFCodeToMeterType(c.code), c.meter);
    }

    const struct
    {
        TExpertScore score;
        int difCode;
        int rank;
    } scores[] = {{esInadequate, 0, 1}, {esNo, 1, 2}, {esPossible, 2, 3}, {es5050, 5, 4}, {esProbable, 3, 5},
        {esYes, 4, 6}, {esNone, 6, 0}};
    // The file code says nothing about strength; the rank does. es5050 has code 5 but rank 4,
    // between esPossible at 3 and esProbable at 5, and esNone has code 6, the highest, but rank 0,
    // the lowest. Code that compares scores has to use the rank.
    for (const auto& c : scores) {
        EXPECT_EQ(ExpertScoreToDIFCode(c.score), c.difCode);
        EXPECT_EQ(DIFCodeToExpertScore(c.difCode), c.score);
        EXPECT_EQ(ExpertScoreRank(c.score), c.rank);
    }

    const struct
    {
        TarvoEventType event;
        int code;
    } events[] = {{oeWakeUp, 1}, {oeStartWork, 0}, {oeEndWork, 3}, {oeGoToBed, 2}, {oeMedication, 4},
        {oeReading, 5}, {oeInterpretedReading, 6}, {oeDiscontinuity, 7}};
    // As with the meters, the codes follow no obvious order: waking up is 1 and starting work is
    // 0, so the mapping can't be replaced by counting.
    for (const auto& c : events) {
        EXPECT_EQ(EventTypeToKDFCode(c.event), c.code);
        EXPECT_EQ(KDFCodeToEventType(c.code), c.event);
    }
    // Code 8 is a known code without an item; the item factory refuses it.
    EXPECT_EQ(KDFCodeToEventType(8), oeNothing);

    // For each mapping, tries the values just outside its range: one below zero and one above the
    // highest known code.
    for (int bad : {-1, 12})
        EXPECT_EQ(ErrorOf([=] { DIFCodeToMeterType(bad); }), RangeError) << bad;
    for (int bad : {-1, 7})
        EXPECT_EQ(ErrorOf([=] { DIFCodeToExpertScore(bad); }), RangeError) << bad;
    // The limit here is 9 and not 8, because 8 still maps to oeNothing.
    for (int bad : {-1, 9})
        EXPECT_EQ(ErrorOf([=] { KDFCodeToEventType(bad); }), RangeError) << bad;
    // The mapping is not symmetrical. Code 8 gives oeNothing, but oeNothing has no code to go back
    // to, and neither has oeCustom, so writing either of them raises.
    for (TarvoEventType none : {oeNothing, oeCustom})
        EXPECT_EQ(ErrorOf([=] { EventTypeToKDFCode(none); }), RangeError) << none;

    // Ordinal codes (comment status, confounding factors, gold-standard reasons, reading type).
    EXPECT_EQ(EnumFromOrdinal<KDFReadingCommentStatus>(3), rcsNotOK);
    // The eight reasons have ordinals 0 to 7, so 7 is the last one and 8 is refused. A negative
    // ordinal is refused too and is not wrapped round.
    EXPECT_EQ(EnumFromOrdinal<TNegGSReason>(7), ngsVarious);
    EXPECT_EQ(ErrorOf([] { EnumFromOrdinal<TNegGSReason>(8); }), RangeError);
    EXPECT_EQ(ErrorOf([] { EnumFromOrdinal<KDFReadingType>(-1); }), RangeError);
}

TEST(EnumerationTextsTest, LenientParsers)
{
    // Expert scores: either wording in any case; anything else is "no score".
    const struct
    {
        const char* text;
        TExpertScore score;
    } scores[] = {{"OCCUPATIONAL asthma Unlikely", esNo},
        {"No evidence of occupational asthma on this record", esNo},
        {"occupational asthma not definite but record inadequate to exclude it", esPossible},
        {"Occupational asthma unlikely but may need more investigation", esPossible},
        {"50 percent chance of occupational asthma", es5050}, {"definite occupational asthma", esYes},
        {"Inadequate / Too difficult to score", esInadequate}, {"", esNone}, {"Probable", esNone}};
    // "Probable" is part of a known wording but not a whole one, so it gives esNone, the same as
    // empty text. The caller can't tell a misspelt score from a missing one, as nothing is raised.
    for (const auto& c : scores)
        EXPECT_EQ(StringToExpertScore(QString::fromUtf8(c.text)), c.score) << c.text;
    // Several wordings can be read for a score, but only one is written. esNone has a text of its
    // own for display.
    EXPECT_EQ(ExpertScoreToString(esNo), "No evidence of occupational asthma on this record");
    EXPECT_EQ(ExpertScoreToString(esNone), "No score entered");

    // Instruction types: blank means unknown; short text or sentence, untrimmed.
    const struct
    {
        const char* text;
        TInstructionType type;
    } instructions[] = {{"   ", itUnknown}, {"", itUnknown}, {"Patient instructed by nurse.", itNurse},
        {"Instructed by nurse", itNurse}, {"Patient instructed by other", itOther},
        {"Instructed by a Occupational Asthma Specialist", itSpecialist},
        {"Patient instructed by Occupational Asthma specialist.", itSpecialist}, {"Various", itVarious},
        {"Unknown.", itUnknown}};
    // The full stop at the end is optional, and both the short text and the "Patient instructed"
    // sentence are understood.
    for (const auto& c : instructions)
        EXPECT_EQ(StringToInstructionType(QString::fromUtf8(c.text)), c.type) << c.text;
    // One trailing blank is enough to make a known text fail, although a text of nothing but
    // blanks is accepted as unknown. The message repeats the input with its blank.
    EXPECT_EQ(ErrorOf([] { StringToInstructionType(QStringLiteral("Instructed by nurse ")); }),
        "Exception: Cannot convert to an Instruction Type: Instructed by nurse ");
    EXPECT_EQ(InstructionTypeToString(itTarvo), "Instructed by Tarvo scientist");
    EXPECT_EQ(InstructionTypeToSentence(itPrevious), "Patient instructed on a previous occasion.");
    QStringList instructionList;
    // False leaves out "Various", so seven entries remain and "Instructed by other" comes last.
    FillInstructionTypeStrings(instructionList, false);
    EXPECT_EQ(instructionList.size(), 7);
    EXPECT_EQ(instructionList.last(), "Instructed by other");

    // Reading types: the lower-cased name only.
    EXPECT_EQ(LowerCaseStringToReadingType(QStringLiteral("fef2575")), ortFEF2575);
    EXPECT_EQ(LowerCaseStringToReadingType(QStringLiteral("fev1")), ortFEV1);
    // The parser does not change the case of its input, so the right name in capitals raises.
    // Callers have to lower the text first.
    EXPECT_EQ(ErrorOf([] { LowerCaseStringToReadingType(QStringLiteral("PEF")); }),
        "Exception: Invalid type in LowerCaseStringToReadingType: PEF");
}

// Either a one-character code or the full description is accepted, in any case and with blanks
// around it. The whole text must match: "AFRICAN" gives orNorthAfrican but "black african" gives
// orBlackAfrican, and "WHITE & ASIAN" gives orUnknown although it contains two known words.
// Nothing raises; whatever is not recognised becomes orUnknown.
TEST(EnumerationTextsTest, EthnicGroupsGiveTheirRace)
{
    const struct
    {
        const char* group;
        TPredictedRace race;
    } cases[] = {{" indian ", orEastern}, {"K", orEastern}, {"AFRICAN", orNorthAfrican}, {"Z", orUnknown},
        {"0", orWhite}, {"White", orWhite}, {"black african", orBlackAfrican}, {"2", orBlackAfrican},
        {"1", orAfroCaribbean}, {"M", orAfroCaribbean}, {"R", orAsian},
        {"any other asian background", orAsian}, {"C", orWhite}, {"WHITE & ASIAN", orUnknown},
        {"", orUnknown}, {"k ", orEastern}};
    for (const auto& c : cases)
        EXPECT_EQ(EthnicGroupToRace(QString::fromUtf8(c.group)), c.race) << c.group;
}

TEST(ReadingTypesTest, TableRowsOfEachKind)
{
    // The rows stand for the kinds of reading: a flow entered as a whole number, two volumes in
    // litres that differ in their major unit, and a flow entered as a decimal number that still
    // allows times-ten entry. The multiplier agrees with the titles: times 100, a volume of 3.46
    // becomes 346, whose last digit is the hundredths and the one before it the tenths.
    const struct
    {
        KDFReadingType type;
        const char* name;
        const char* title;
        const char* shortTitle;
        const char* units;
        KDFReadingEntryType entry;
        bool x10;
        double majorUnit;
        int multiplier;
        const char* ones;
        const char* tens;
    } rows[] = {
        {ortPEF, "PEF", "Peak Expiratory Flow (PEF) Litres / Minute", "PEF (L/Min)", "l/min", retInteger,
            true, 20, 1, "Ones Frequency", "Tens Frequency"},
        {ortFEV1, "FEV1", "Forced Expiratory Volume First Second (FEV1) Litres", "FEV1 (L)", "l", retFloat,
            false, 0.1, 100, "Hundredths Frequency", "Tenths Frequency"},
        {ortFVC, "FVC", "Forced Vital Capacity (FVC) Litres", "FVC (L)", "l", retFloat, false, 0.2, 100,
            "Hundredths Frequency", "Tenths Frequency"},
        {ortFEF2575, "FEF2575", "Forced Expiratory Flow 25% - 75% (FEF2575) Litres / Minute",
            "FEF2575 (L/Min)", "l/min", retFloat, true, 20, 1, "Ones Frequency", "Tens Frequency"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(ReadingTypeName(r.type), r.name);
        EXPECT_EQ(ReadingTypeTitle(r.type), r.title);
        EXPECT_EQ(ReadingTypeTitleShort(r.type), r.shortTitle);
        EXPECT_EQ(ReadingTypeUnits(r.type), r.units);
        EXPECT_EQ(ReadingTypeEntryType(r.type), r.entry);
        EXPECT_EQ(ReadingTypeX10Entry(r.type), r.x10);
        // Compared exactly, without a tolerance, so the table must hold the same number as the
        // literal here.
        EXPECT_EQ(ReadingTypeMajorUnit(r.type), r.majorUnit);
        EXPECT_EQ(ReadingTypeNumPrefMultiplier(r.type), r.multiplier);
        EXPECT_EQ(ReadingTypeOnesNumPrefTitle(r.type), r.ones);
        EXPECT_EQ(ReadingTypeTensNumPrefTitle(r.type), r.tens);
    }

    QStringList names;
    FillReadingTypeStrings(names);
    EXPECT_EQ(names,
        QStringList({"PEF", "FEV1", "FEV3", "FEV6", "FVC", "FEF25", "FEF50", "FEF75", "FEF2575", "PIF"}));
    // The list is in ordinal order, so a value can be its own index. Each lower-cased name must
    // lead back to that value.
    for (KDFReadingType t : EnumValues<KDFReadingType>())
        EXPECT_EQ(LowerCaseStringToReadingType(names[t].toLower()), t);
    EXPECT_EQ(ErrorOf([] { ReadingTypeName(static_cast<KDFReadingType>(10)); }), RangeError);
}

// PEF and the other flows tried here show no decimals and the volumes two, so 4 litres reads
// "4.00". Halves are rounded away from zero: 452.5 gives 453, where rounding to even would give
// 452, and -1.125 gives -1.13 and not -1.12.
TEST(ReadingTypesTest, ValuesFormatWithTheirTypesFormat)
{
    const struct
    {
        KDFReadingType type;
        double value;
        const char* text;
    } cases[] = {{ortPEF, 450, "450"}, {ortFEV1, 3.456, "3.46"}, {ortPEF, 452.5, "453"}, {ortFEF25, 0.4, "0"},
        {ortFVC, 4, "4.00"}, {ortFEV6, -1.125, "-1.13"}, {ortPIF, 99.5, "100"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatReadingTypeValue(c.type, c.value), c.text) << c.value;
}

// Only PEF from this one meter has a conversion. A reading of 400 comes down to 328.9968, but 0
// becomes 31.2 and does not stay 0. Another reading type gives 0, not its own value, while another
// meter raises even if it is linear, so callers must check the meter before the call.
TEST(MeterTypesTest, OnlyTheNonLinearMiniWrightIsLinearised)
{
    EXPECT_NEAR(LineariseReading(omMiniWrightNonLinear, ortPEF, 400), 328.9968, 1e-9);
    EXPECT_NEAR(LineariseReading(omMiniWrightNonLinear, ortPEF, 0), 31.2, 1e-12);
    EXPECT_EQ(LineariseReading(omMiniWrightNonLinear, ortFEV1, 3.5), 0);
    for (TarvoMeterType other : {omEasyOne, omMiniWrightLinear, omUnknown})
        EXPECT_EQ(ErrorOf([=] { LineariseReading(other, ortPEF, 400); }),
            "Exception: Cannot linearise this type of meter.")
            << other;
}

TEST(DMYDatesTest, DayFirstWhateverTheRegionalFormat)
{
    // Day 5 and month 3 could both be either, so a swapped order would show as 03/05/2019. The
    // single digits also show the padding with zeros.
    const TDateTime value = EncodeDateTime(2019, 3, 5, 7, 30, 9, 0);
    EXPECT_EQ(DateToDMYString(value), "05/03/2019");
    EXPECT_EQ(DateTimeToDMYString(value), "05/03/2019 07:30:09");
}

TEST(EnumSetTest, SetsHoldAndIterateInOrdinalOrder)
{
    // Built with the highest value first, to show that the order of insertion is not kept.
    KDFReadingTypes flows = {ortPIF, ortPEF, ortFEF25};
    EXPECT_TRUE(flows.Contains(ortPEF));
    EXPECT_FALSE(flows.Contains(ortFEV1));
    flows.Include(ortFEF50);
    flows.Exclude(ortPIF);
    std::vector<KDFReadingType> order(flows.begin(), flows.end());
    // Three values are left after one is added and one removed, and they come out in ordinal
    // order. The extra brackets are needed because the macro would take the commas inside the
    // braces as separators between its arguments.
    EXPECT_EQ(order, (std::vector<KDFReadingType>{ortPEF, ortFEF25, ortFEF50}));
    EXPECT_EQ(KDFReadingTypes::All().Count(), 10);
    // Taking the three flows from all ten types leaves seven. The set itself is not changed, so
    // the next line can still use it.
    EXPECT_EQ((KDFReadingTypes::All() - flows).Count(), 7);
    EXPECT_TRUE((flows & KDFReadingTypes{ortFEV1}).IsEmpty());
}
