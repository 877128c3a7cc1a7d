/*
 * Holds what the kinds of timeline item have in common: their names and codes, comparison,
 * copying, checked casts and the change of date. One table row per item type answers the name and
 * marker questions. Copying and casting go through checks that raise EInvalidCast, so the
 * unchecked static casts to a kind's data class are reached only with a matching item. SetDateTime
 * on the container checks the range first and then writes inside an edit.
 */
#include "record/SpirometryItem.h"

#include "foundation/core/CheckedInt.h"
#include "foundation/core/Exceptions.h"
#include "record/KDFExceptions.h"
#include "record/SpirometryCustom.h"
#include "record/SpirometryEvents.h"
#include "record/SpirometryInterpretedReading.h"
#include "record/SpirometryReading.h"

#include <iterator>

namespace {

struct TItemTypeRow
{
    const char* XMLName;
    const char* ShortDesc;
    const char* Desc; // null: not a marker
};

// In TarvoEventType order.
constexpr TItemTypeRow ItemTypeRows[] = {
    {nullptr, "n", nullptr},
    {"wakeup", "w", "Wake Up"},
    {"startwork", "s", "Start Work"},
    {"endwork", "e", "End Work"},
    {"gotobed", "b", "Go To Bed"},
    {"medication", "i", "Taken Medication"},
    {"reading", "r", nullptr},
    {"interpretedreading", "ir", nullptr},
    {"discontinuity", "d", "Discontinuity in Record"},
    {"custom", nullptr, nullptr},
};
// An item type added without a row stops the build. The order of the rows is not checked, and it
// matters because the type's ordinal is the index.
static_assert(std::size(ItemTypeRows) == EnumCount<TarvoEventType>);

const TItemTypeRow& ItemTypeRow(TarvoEventType t)
{
    // Guards the table against a value cast from an integer outside the enumeration.
    CheckIndex(static_cast<int>(t), std::size(ItemTypeRows));
    return ItemTypeRows[t];
}

[[noreturn]] void NotAnEventMarker(TarvoEventType t)
{
    throw EKDFException(QStringLiteral("Not an event marker: %1").arg(static_cast<int>(t)));
}

// Casting a pointer gives null on a mismatch, which becomes EInvalidCast; a reference cast would
// raise std::bad_cast instead.
template <class T> T& CheckedCast(auto& object)
{
    auto* result = dynamic_cast<T*>(&object);
    if (!result)
        throw EInvalidCast(QStringLiteral("Invalid class typecast"));
    return *result;
}

} // namespace

// ---------------------------------------------------------------- item type tables

QString EventTypeXMLName(TarvoEventType t)
{
    const TItemTypeRow& row = ItemTypeRow(t);
    if (!row.XMLName)
        throw ERangeError();
    return QString::fromLatin1(row.XMLName);
}

QString EventTypeDesc(TarvoEventType t)
{
    const TItemTypeRow& row = ItemTypeRow(t);
    if (!row.Desc)
        NotAnEventMarker(t);
    return QString::fromLatin1(row.Desc);
}

QString EventTypeShortDesc(TarvoEventType t)
{
    const TItemTypeRow& row = ItemTypeRow(t);
    if (!row.ShortDesc)
        NotAnEventMarker(t);
    return QString::fromLatin1(row.ShortDesc);
}

bool IsEventMarkerType(TarvoEventType t)
{
    // The display text doubles as the marker flag, so giving a row a Desc also makes its type a
    // marker.
    return ItemTypeRow(t).Desc != nullptr;
}

bool IsReadingType(TarvoEventType t)
{
    return t == oeReading || t == oeInterpretedReading;
}

// ---------------------------------------------------------------- read-only view of any item

bool TSpirometryItemReadOnly::EqualTo(const TSpirometryItemReadOnly& v) const
{
    // The types are compared first, so the EqualValues of v's class receives an item of its own
    // type.
    return ItemType() == v.ItemType() && v.EqualValues(*this);
}

bool TSpirometryItemReadOnly::EqualValues(const TSpirometryItemReadOnly& other) const
{
    return ItemType() == other.ItemType() && DateTime() == other.DateTime();
}

// AssignAs casts the result to its data class without a check and relies on this one. Comparing
// item types also keeps apart kinds that share a data class: a wake up cannot be assigned from a
// go to bed.
const TSpirometryItemReadOnly& TSpirometryItemReadOnly::CheckSameKind(
    const TVaskAccessListObject& other) const
{
    const auto& item = CheckedCast<const TSpirometryItemReadOnly>(other);
    if (item.ItemType() != ItemType())
        throw EInvalidCast(QStringLiteral("Invalid class typecast"));
    return item;
}

void TSpirometryItemReadOnly::AssignData(const TVaskAccessListObject& other)
{
    // Copies the date-time alone; a kind with more fields overrides this with its own data class,
    // as the interpreted reading does.
    AssignAs<TSpirometryItemBase>(other);
}

const TSpirometryReadingReadOnly& TSpirometryItemReadOnly::AsReading() const
{
    // The class of the view decides, so an editable view passes as well, being derived from the
    // read-only one.
    return CheckedCast<const TSpirometryReadingReadOnly>(*this);
}

const TSpirometryInterpretedReadingReadOnly& TSpirometryItemReadOnly::AsInterpretedReading() const
{
    return CheckedCast<const TSpirometryInterpretedReadingReadOnly>(*this);
}

const TSpirometryStartWorkReadOnly& TSpirometryItemReadOnly::AsStartWork() const
{
    return CheckedCast<const TSpirometryStartWorkReadOnly>(*this);
}

const TSpirometryEventReadOnly& TSpirometryItemReadOnly::AsEvent() const
{
    return CheckedCast<const TSpirometryEventReadOnly>(*this);
}

// ---------------------------------------------------------------- container of any item

TSpirometryContainer::TSpirometryContainer(std::unique_ptr<TSpirometryItemBase> base,
    std::unique_ptr<TSpirometryItemReadOnly> readOnly, std::unique_ptr<TSpirometryItemReadOnly> editable)
    : TVaskContainerListObject(std::move(base), std::move(readOnly), std::move(editable))
{ }

void TSpirometryContainer::SetDateTime(TDateTime value)
{
    // 1 January 10000: no record file can hold a date from then on.
    constexpr TDateTime FirstDayAfter9999 = 2958466;
    // Day 2 is 1 January 1900, so 1.5, noon on 31 December 1899, is refused while 2.0 is accepted.
    if (DateTimeToMSecs(value) < 2 * MSecsPerDay)
        throw Exception(QStringLiteral("Dates before 1900 are not allowed"));
    if (DateTimeToMSecs(value) >= DateTimeToMSecs(FirstDayAfter9999))
        throw Exception(QStringLiteral("Dates after 9999 are not allowed"));
    TSpirometryItemReadOnly& item = Editable();
    // Opened only after both range checks, so a refused date starts no edit. The field is written
    // directly, and the guard is what lets an owning timeline learn of the change and re-sort.
    TVaskEditGuard edit(item);
    static_cast<TSpirometryItemBase&>(*Base()).FDateTime = value;
    edit.Commit();
}

TSpirometryReadingContainer& TSpirometryContainer::AsReading()
{
    // Tests the container's class, unlike the view's AsReading, which tests the view's.
    return CheckedCast<TSpirometryReadingContainer>(*this);
}

TSpirometryInterpretedReadingContainer& TSpirometryContainer::AsInterpretedReading()
{
    return CheckedCast<TSpirometryInterpretedReadingContainer>(*this);
}

TSpirometryStartWorkContainer& TSpirometryContainer::AsStartWork()
{
    return CheckedCast<TSpirometryStartWorkContainer>(*this);
}

TSpirometryEventContainer& TSpirometryContainer::AsEvent()
{
    return CheckedCast<TSpirometryEventContainer>(*this);
}

TSpirometryCustomContainer& TSpirometryContainer::AsCustom()
{
    return CheckedCast<TSpirometryCustomContainer>(*this);
}
