/*
 * Keeps the data of a reading and gives it a read-only and an editable view, which the container
 * creates together. The blow list is made on demand, and reading it before then yields a shared
 * empty list. Setters change the fields inside a TVaskEditGuard and finish with Commit.
 * LinkChildLists hands the editable view to the data, which makes it the parent of the blow list
 * at once or when the list is made.
 */
#include "record/SpirometryReading.h"

#include "foundation/core/CheckedInt.h"
#include "foundation/core/PlatformText.h"
#include "foundation/core/TellUser.h"

#include <algorithm>

// ---------------------------------------------------------------- data

TSpirometryReadingBase::TSpirometryReadingBase() = default;

TSpirometryReadingBase::TSpirometryReadingBase(const TSpirometryReadingBase& other)
    : TSpirometryItemBase(other)
    , FStatus(other.FStatus)
    , FUserName(other.FUserName)
    , FComment(other.FComment)
    , FValues(other.FValues)
    , FMeterQuality(other.FMeterQuality)
    , FNBlows(other.FNBlows)
{
    // Testing FBlows keeps a copy of a reading without blows free of a list. FBlowsOwner stays
    // null here, so the new list has no parent until LinkBlows is called on the copy.
    if (other.FBlows)
        EditableBlows().Copy(other.Blows());
}

TSpirometryReadingBase& TSpirometryReadingBase::operator=(const TSpirometryReadingBase& other)
{
    if (this == &other)
        return *this;
    TSpirometryItemBase::operator=(other);
    FStatus = other.FStatus;
    FUserName = other.FUserName;
    FComment = other.FComment;
    FValues = other.FValues;
    FMeterQuality = other.FMeterQuality;
    FNBlows = other.FNBlows;
    // The target's own list matters too: when the source has none, copying its empty list clears
    // the old blows. When neither has one, none is made.
    if (FBlows || other.FBlows)
        EditableBlows().Copy(other.Blows());
    return *this;
}

namespace {

// The list a reading without a list of its own reads as.
const TSpirometryBlowListContainer& NoBlows()
{
    static const TSpirometryBlowListContainer none;
    return none;
}

} // namespace

// A reference taken while the reading has no list stays on the shared empty list, so fetch it
// again once EditableBlows has made a real one.
const TSpirometryBlowListReadOnly& TSpirometryReadingBase::Blows() const
{
    return (FBlows ? *FBlows : NoBlows()).Locked();
}

TSpirometryBlowList& TSpirometryReadingBase::EditableBlows()
{
    if (!FBlows) {
        FBlows = std::make_unique<TSpirometryBlowListContainer>();
        // A list made after LinkBlows gets its parent here; otherwise changes to its blows would
        // not count as edits of the reading.
        if (FBlowsOwner)
            FBlows->Editable().SetParentAccessListObject(FBlowsOwner);
    }
    return FBlows->Editable();
}

void TSpirometryReadingBase::LinkBlows(TVaskAccessListObject* owner)
{
    FBlowsOwner = owner;
    if (FBlows)
        FBlows->Editable().SetParentAccessListObject(owner);
}

// ---------------------------------------------------------------- read-only view

float TSpirometryReadingReadOnly::getValue(KDFReadingType readingType) const
{
    return Fields().FValues[ReadingValueIndex(readingType)];
}

T3S TSpirometryReadingReadOnly::getMeterQuality(KDFReadingType readingType) const
{
    return Fields().FMeterQuality[ReadingValueIndex(readingType)];
}

bool TSpirometryReadingReadOnly::SaveComment() const
{
    // A comment of blanks alone does not count, but a status other than rcsUnassigned is enough
    // without any text.
    return !Trim(Comment()).isEmpty() || Status() != rcsUnassigned;
}

bool TSpirometryReadingReadOnly::EqualValues(const TSpirometryItemReadOnly& other) const
{
    // The pointer cast yields null for an item of another kind, which makes the two unequal
    // instead of raising an exception.
    const auto* o = dynamic_cast<const TSpirometryReadingReadOnly*>(&other);
    if (!o)
        return false;
    const TSpirometryReadingBase& a = Fields();
    const TSpirometryReadingBase& b = o->Fields();
    // Date-times and values are compared exactly here, not in rounded milliseconds.
    return a.FDateTime == b.FDateTime && a.FValues == b.FValues && a.FMeterQuality == b.FMeterQuality
        && Blows().Equal(o->Blows()) && a.FComment == b.FComment && a.FUserName == b.FUserName
        && a.FStatus == b.FStatus && a.FNBlows == b.FNBlows;
}

// ---------------------------------------------------------------- editable view

void TSpirometryReading::setValue(KDFReadingType readingType, float value)
{
    // The check comes before the guard, so a refused value never opens an edit.
    CheckReadingValue(value);
    const int i = ReadingValueIndex(readingType);
    // Setting the value already held returns before the guard and makes no edit.
    if (Fields().FValues[i] == value)
        return;
    TVaskEditGuard edit(*this);
    MutableFieldsAs<TSpirometryReadingBase>().FValues[i] = value;
    edit.Commit();
}

void TSpirometryReading::SetReadValue(KDFReadingType readingType, float value, IProcessUserMessage* messages)
{
    // Testing first keeps a bad value in the input from raising out of setValue. The message
    // quotes DateTime(), so that must be set beforehand.
    if (ReadingValueAllowed(value))
        setValue(readingType, value);
    else
        TellUser(messages, RefusedReadingValueText(readingType, QStringLiteral("the reading"), DateTime()));
}

void TSpirometryReading::setMeterQuality(KDFReadingType readingType, T3S value)
{
    const int i = ReadingValueIndex(readingType);
    if (Fields().FMeterQuality[i] == value)
        return;
    TVaskEditGuard edit(*this);
    MutableFieldsAs<TSpirometryReadingBase>().FMeterQuality[i] = value;
    edit.Commit();
}

void TSpirometryReading::SetStatus(KDFReadingCommentStatus value)
{
    SetWhenChanged(&TSpirometryReadingBase::FStatus, value);
}

void TSpirometryReading::SetNBlows(uint8_t value)
{
    SetWhenChanged(&TSpirometryReadingBase::FNBlows, value);
}

void TSpirometryReading::SetComment(
    KDFReadingCommentStatus status, const QString& userName, const QString& commentsText)
{
    // There is no comparison with the old values, so the same comment set again is still an edit.
    TVaskEditGuard edit(*this);
    TSpirometryReadingBase& fields = MutableFieldsAs<TSpirometryReadingBase>();
    fields.FStatus = status;
    fields.FUserName = userName;
    fields.FComment = commentsText;
    edit.Commit();
}

void TSpirometryReading::calculateAggregates()
{
    TReadingValues values{};
    // Going through Fields() picks the read-only list; this class's own Blows() would create a
    // list for a reading that has none.
    const TSpirometryBlowListReadOnly& blows = Fields().Blows();
    for (int i = 0; i < blows.Count(); ++i) {
        const TSpirometryBlowReadOnly& blow = blows.getReadOnly(i);
        if (blow.Good() == tsNo)
            continue;
        for (KDFReadingType t : EnumValues<KDFReadingType>())
            values[t] = std::max(values[t], blow.getValue(t));
    }
    TVaskEditGuard edit(*this);
    MutableFieldsAs<TSpirometryReadingBase>().FValues = values;
    edit.Commit();
}

// The reading's own values and NBlows stay as they are; call calculateAggregates afterwards for
// the values to reflect the new blow.
void TSpirometryReading::AddBlow(T3S goodBlow, const std::vector<float>& values,
    const std::vector<KDFReadingType>& readingTypes, std::unique_ptr<TSpirometryGraphContainer> fvLoop,
    std::unique_ptr<TSpirometryGraphContainer> vtGraph)
{
    // Surplus reading types are ignored: two values with three types set the first two, while
    // three values with two types raise.
    if (readingTypes.size() < values.size())
        throw ERangeError();
    auto blow = std::make_unique<TSpirometryBlowContainer>();
    TSpirometryBlow& b = blow->Editable();
    for (std::size_t k = 0; k < values.size(); ++k)
        b.setValue(readingTypes[k], values[k]);
    b.SetGood(goodBlow);
    b.SetFVLoop(std::move(fvLoop));
    b.SetVTGraph(std::move(vtGraph));
    // This Blows() is the editable one, so the first blow creates the list. The list takes
    // ownership of the blow.
    Blows().Add(std::move(blow));
}

void TSpirometryReading::LinkChildLists()
{
    // This works before there are any blows, because the data remembers the owner. It holds a
    // plain pointer, so this view must live as long as the data uses it.
    MutableFieldsAs<TSpirometryReadingBase>().LinkBlows(this);
}

// ---------------------------------------------------------------- container

TSpirometryReadingContainer::TSpirometryReadingContainer()
    : TSpirometryContainer(std::make_unique<TSpirometryReadingBase>(),
        std::make_unique<TSpirometryReadingReadOnly>(), std::make_unique<TSpirometryReading>())
{ }

TSpirometryReadingContainer::TSpirometryReadingContainer(const TSpirometryReadingReadOnly& v)
    : TSpirometryReadingContainer()
{
    Editable().Copy(v);
}
