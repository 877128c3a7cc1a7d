/*
 * Translates event, shift and complex types to the codes and texts of item lines and test scripts,
 * and codes back to types. Each translation is a table lookup: the enumeration value indexes the
 * forward tables, the code the reverse ones. The entries must therefore keep the enumeration's
 * order, and a forward table and its reverse must be changed together.
 */
#include "record/TimelineTexts.h"

#include "record/EnumTexts.h"

#include <iterator>

namespace {

// KDF item code per event type; -1 where the type has none.
constexpr int32_t EventCodes[] = {-1, 1, 0, 3, 2, 4, 5, 6, 7, -1};
// Stops the build when an event type is added without an entry here; it checks the number of
// entries, not their order.
static_assert(std::size(EventCodes) == EnumCount<TarvoEventType>);

// Event type per KDF item code 0 ... 8.
constexpr TarvoEventType EventsByCode[] = {oeStartWork, oeWakeUp, oeGoToBed, oeEndWork, oeMedication,
    oeReading, oeInterpretedReading, oeDiscontinuity, oeNothing};

const QString ShiftTexts[] = {QStringLiteral("No Data"), QStringLiteral("Rest"), QStringLiteral("Day"),
    QStringLiteral("Afternoon"), QStringLiteral("Night"), QStringLiteral("Work")};
const QString ShiftSentences[] = {QStringLiteral("Patient recorded no data"),
    QStringLiteral("Patient rested"), QStringLiteral("Patient worked a day shift"),
    QStringLiteral("Patient worked an afternoon shift"), QStringLiteral("Patient worked a night shift"),
    QStringLiteral("Patient worked")};
static_assert(std::size(ShiftTexts) == EnumCount<TarvoShiftType>);

// The inverse of the table below: osBlank, the first type, gives 4, and entry 4 there is osBlank
// again.
constexpr int32_t ShiftTestScriptCodes[] = {4, 0, 1, 2, 3, 5};
// Shift type per test-script code 0 ... 5.
constexpr TarvoShiftType ShiftsByTestScriptCode[] = {
    osRest, osDay, osAfternoon, osNight, osBlank, osGenericWork};

const QString ComplexTexts[] = {QStringLiteral("Rest-Work-Rest"), QStringLiteral("Work-Rest-Work")};

} // namespace

int32_t EventTypeToKDFCode(TarvoEventType t)
{
    CheckIndex(static_cast<int>(t), std::size(EventCodes));
    const int32_t code = EventCodes[t];
    // oeCustom has a table entry and so passes the index check; its -1 is caught here before it
    // can reach an item line.
    if (code < 0)
        throw ERangeError();
    return code;
}

TarvoEventType KDFCodeToEventType(int32_t code)
{
    CheckIndex(code, std::size(EventsByCode));
    return EventsByCode[code];
}

QString ShiftTypeToString(TarvoShiftType s)
{
    return EnumText(s, ShiftTexts);
}

QString ShiftTypeToSentence(TarvoShiftType s)
{
    return EnumText(s, ShiftSentences);
}

int32_t ShiftTypeToTestScriptCode(TarvoShiftType s)
{
    CheckIndex(static_cast<int>(s), std::size(ShiftTestScriptCodes));
    return ShiftTestScriptCodes[s];
}

TarvoShiftType TestScriptCodeToShiftType(int32_t code)
{
    CheckIndex(code, std::size(ShiftsByTestScriptCode));
    return ShiftsByTestScriptCode[code];
}

QString ComplexTypeToString(TarvoComplexType c)
{
    return EnumText(c, ComplexTexts);
}
