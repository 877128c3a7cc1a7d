/*
 * Compares, saves and loads timeline items that carry one number belonging to a custom timeline of
 * the record. In memory an item points to its timeline by position, but in XML by description, so
 * both saving and loading need the record's list of timelines. Loading raises an exception when
 * the item cannot be placed on a timeline, while lesser damage is reported and replaced by a
 * default. The containers fill the plain fields first and then hand them to the base container
 * with one read-only and one editable view.
 */
#include "record/SpirometryCustom.h"

#include "foundation/core/TellUser.h"
#include "record/CustomTimeline.h"
#include "record/KDFExceptions.h"
#include "record/SingleValues.h"

namespace {

// The fields are set directly because the views, with their setters, are only joined to this base
// when the container is constructed.
std::unique_ptr<TSpirometryCustomBase> CustomBase(TDateTime dateTime, int32_t customIndex, float value)
{
    auto base = std::make_unique<TSpirometryCustomBase>();
    base->FDateTime = dateTime;
    base->FCustomIndex = customIndex;
    base->FValue = value;
    return base;
}

} // namespace

bool TSpirometryCustomReadOnly::EqualValues(const TSpirometryItemReadOnly& other) const
{
    // An item of another kind makes the cast give null, so the answer is false and no exception is
    // raised. The values are compared exactly, without a tolerance.
    const auto* o = dynamic_cast<const TSpirometryCustomReadOnly*>(&other);
    return o && CustomIndex() == o->CustomIndex() && Value() == o->Value();
}

void TSpirometryCustomReadOnly::AddDescendantNodes(TXmlNode node, const ITimelineItemRecord& record) const
{
    // Writing the description instead of the index lets the item find its timeline again even if
    // the list has another order when the file is read.
    node.WriteText(
        "name", record.ItemCustomTimelines().getCustomTimelineReadOnly(CustomIndex()).Description());
    node.WriteFloat("value", Value());
}

void TSpirometryCustom::ReadDescendantFromXML(
    TXmlNode node, const ITimelineItemRecord& record, IProcessUserMessage* messages)
{
    const TCustomTimelineListReadOnly& timelines = record.ItemCustomTimelines();
    const TXmlNode name = node.FindNode("name");
    // A value with no timeline to belong to would stop every save and every
    // analysis of the record: it is not read.
    if (timelines.Count() == 0)
        throw EKDFException(QStringLiteral("The custom value at ") + MessageDateTime()
            + QStringLiteral(" was not read: the record has no custom timeline")
            + (name ? QStringLiteral(" \"") + name.Value() + u'"' : QString()) + u'.');
    // A value without its name is kept on the first custom timeline, as the message says.
    int32_t index = 0;
    if (!name) {
        TellUser(messages,
            QStringLiteral("InvalidXML: Name node missing under ") + node.Name() + QStringLiteral(" at ")
                + MessageDateTime()
                + QStringLiteral(" in kxf file. This will be put with the first type of custom data"));
    } else {
        index = timelines.IndexOfDescription(name.Value());
        // Using index 0 here would silently move the value to a timeline it does not belong to.
        // The exception comes before SetCustomIndex, so the item's index is still untouched.
        if (index < 0)
            throw EKDFException(QStringLiteral("The custom value at ") + MessageDateTime()
                + QStringLiteral(" was not read: the record has no custom timeline \"") + name.Value()
                + QStringLiteral("\"."));
    }
    SetCustomIndex(index);

    float value = 0;
    const TXmlNode valueNode = node.FindNode("value");
    if (!valueNode) {
        TellUser(messages,
            QStringLiteral("InvalidXML: Value node missing under ") + node.Name() + QStringLiteral(" at ")
                + MessageDateTime() + QStringLiteral(" in kxf file. A value of zero will be used."));
    } else {
        try {
            // There are two ways to end up with 0: ReadSingle answers without a value, or an
            // exception skips the assignment and leaves the initial 0 in place.
            value = ReadSingle(
                valueNode.ValueAsFloat(), QStringLiteral("the value at ") + MessageDateTime(), messages)
                        .value_or(0.0f);
        } catch (const Exception&) {
            TellUser(messages,
                QStringLiteral("InvalidXML: Cannot convert \"value\" to a number under") + node.Name()
                    + QStringLiteral(" at ") + MessageDateTime()
                    + QStringLiteral(" in kxf file. A value of zero will be used."));
        }
    }
    SetValue(value);
}

TSpirometryCustomContainer::TSpirometryCustomContainer()
    : TSpirometryCustomContainer(0, 0, 0)
{ }

TSpirometryCustomContainer::TSpirometryCustomContainer(TDateTime dateTime, int32_t customIndex, float value)
    : TSpirometryContainer(CustomBase(dateTime, customIndex, value),
        std::make_unique<TSpirometryCustomReadOnly>(), std::make_unique<TSpirometryCustom>())
{ }

// Copies the three values into a new base, so later edits of the copy do not reach v.
TSpirometryCustomContainer::TSpirometryCustomContainer(const TSpirometryCustomReadOnly& v)
    : TSpirometryCustomContainer(v.DateTime(), v.CustomIndex(), v.Value())
{ }
