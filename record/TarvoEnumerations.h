#pragma once

#include "foundation/core/CheckedInt.h"
#include "record/EnumSet.h"

#include <QString>

#include <cstdint>

// The enumerations the record model, the analysis, the graphs, the editors
// and the record files share. Ordinals count from 0 in the order written and
// are part of the file formats (several files store a value as its ordinal),
// so values are never reordered or inserted. The "Various" members stand for
// a value summarised over several records; pick lists offer them only on request.

// User-interface level; see TTarvoOptions::GetUIMode.
enum TTarvoUIMode : uint8_t { uimBasic, uimAdvanced, uimResearch };

enum KDFReadingType : uint8_t {
    ortPEF,
    ortFEV1,
    ortFEV3,
    ortFEV6,
    ortFVC,
    ortFEF25,
    ortFEF50,
    ortFEF75,
    ortFEF2575,
    ortPIF
};

// How a reading type's values are typed in.
enum KDFReadingEntryType : uint8_t { retInteger, retFloat };

enum TarvoEventType : uint8_t {
    oeNothing,
    oeWakeUp,
    oeStartWork,
    oeEndWork,
    oeGoToBed,
    oeMedication,
    oeReading,
    oeInterpretedReading,
    oeDiscontinuity,
    oeCustom
};

enum TarvoShiftType : uint8_t { osBlank, osRest, osDay, osAfternoon, osNight, osGenericWork };

enum TarvoComplexType : uint8_t { ocRWR, ocWRW };

enum TarvoMeterType : uint8_t {
    omUnknown,
    omMiniWrightLinear,
    omMiniWrightNonLinear,
    omEasyOne,
    omPiko1,
    omVitalographDiary,
    omSpida5,
    omMiniWrightDigital,
    omAsma1,
    omOtherNonLinear,
    omOtherLinear,
    omVarious
};

enum KDFReadingCommentStatus : uint8_t { rcsUnassigned, rcsOK, rcsSuspect, rcsNotOK };

// The race used for predicted values.
enum TPredictedRace : uint8_t {
    orUnknown,
    orWhite,
    orAsian,
    orNorthAfrican,
    orBlackAfrican,
    orEastern,
    orAfroCaribbean,
    orHispanic,
    orOther,
    orVarious
};

enum TExpertScore : uint8_t { esInadequate, esNo, esPossible, es5050, esProbable, esYes, esNone };

enum TConfoundingfactors : uint8_t {
    cfNotChecked,
    cfNone,
    cfProbablyNone,
    cfPresentExcluded,
    cfPresent,
    cfVarious
};

enum TPosGSReason : uint8_t {
    pgsNot,
    pgsChallenge,
    pgsHistorySpecificIge,
    pgsHistory4FoldResponsiveness,
    pgsPosUnknown,
    pgsVarious
};

enum TNegGSReason : uint8_t {
    ngsNot,
    ngsRelocated,
    ngsAsymptomatic,
    ngsNotAtWork,
    ngsChallengeFollowUp,
    ngsControlledExposure,
    ngsNegUnknown,
    ngsVarious
};

enum TInstructionType : uint8_t {
    itUnknown,
    itPost,
    itTarvo,
    itSpecialist,
    itNurse,
    itPrevious,
    itOther,
    itVarious
};

enum TarvoSmoking : uint8_t { smkUnknown, smkCurrent, smkEx, SmkNever, SmkVarious };

enum TarvoChallengeResult : uint8_t { ocrNotDone, ocrNegative, ocrEarly, ocrLate, ocrDual, ocrPositive };

// --- Number of values of each enumeration --------------------------------
template <> inline constexpr int EnumCount<TTarvoUIMode> = 3;
template <> inline constexpr int EnumCount<KDFReadingType> = 10;
template <> inline constexpr int EnumCount<KDFReadingEntryType> = 2;
template <> inline constexpr int EnumCount<TarvoEventType> = 10;
template <> inline constexpr int EnumCount<TarvoShiftType> = 6;
template <> inline constexpr int EnumCount<TarvoComplexType> = 2;
template <> inline constexpr int EnumCount<TarvoMeterType> = 12;
template <> inline constexpr int EnumCount<KDFReadingCommentStatus> = 4;
template <> inline constexpr int EnumCount<TPredictedRace> = 10;
template <> inline constexpr int EnumCount<TExpertScore> = 7;
template <> inline constexpr int EnumCount<TConfoundingfactors> = 6;
template <> inline constexpr int EnumCount<TPosGSReason> = 6;
template <> inline constexpr int EnumCount<TNegGSReason> = 8;
template <> inline constexpr int EnumCount<TInstructionType> = 8;
template <> inline constexpr int EnumCount<TarvoSmoking> = 5;
template <> inline constexpr int EnumCount<TarvoChallengeResult> = 6;

// The value of an ordinal read from a file (the DIF code of the comment
// status, the confounding factors and the gold-standard reasons, the analysed
// reading type...). An ordinal outside the enumeration raises ERangeError
// "Range check error".
template <class E> E EnumFromOrdinal(int64_t ordinal)
{
    static_assert(EnumCount<E> > 0, "EnumFromOrdinal needs the enumeration's EnumCount");
    CheckIndex(ordinal, EnumCount<E>);
    return static_cast<E>(ordinal);
}

// Every value of an enumeration, in ordinal order: for (auto t : EnumValues<KDFReadingType>()).
template <class E> constexpr auto EnumValues()
{
    static_assert(EnumCount<E> > 0, "EnumValues needs the enumeration's EnumCount");
    return TEnumSet<E>::All();
}

// Sets of values for callers.
using KDFReadingTypes = TEnumSet<KDFReadingType>;
using TarvoEventTypes = TEnumSet<TarvoEventType>;
using TarvoShiftTypes = TEnumSet<TarvoShiftType>;

// The work-exposure name of a record that has none.
inline const QString UnknownExposureText = QStringLiteral("Unknown Exposure");

// The date-time pattern of a KDF item line.
inline const QString KDFItemDateTimeFormat = QStringLiteral("dd mm yyyy hh nn ss");
