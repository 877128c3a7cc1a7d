#include "record/SpirometryCustom.h"

#include "foundation/core/TellUser.h"
#include "record/CustomTimeline.h"
#include "record/SingleValues.h"

namespace {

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
    const auto* o = dynamic_cast<const TSpirometryCustomReadOnly*>(&other);
    return o && CustomIndex() == o->CustomIndex() && Value() == o->Value();
}

void TSpirometryCustomReadOnly::AddDescendantNodes(TXmlNode node, const ITimelineItemRecord& record) const
{
    node.WriteText(
        "name", record.ItemCustomTimelines().getCustomTimelineReadOnly(CustomIndex()).Description());
    node.WriteFloat("value", Value());
}

void TSpirometryCustom::ReadDescendantFromXML(
    TXmlNode node, const ITimelineItemRecord& record, IProcessUserMessage* messages)
{
    const TXmlNode name = node.FindNode("name");
    if (!name) {
        TellUser(messages,
            QStringLiteral("InvalidXML: Name node missing under ") + node.Name() + QStringLiteral(" at ")
                + MessageDateTime()
                + QStringLiteral(" in kxf file. This will be put with the first type of custom data"));
        SetCustomIndex(0);
        return;
    }
    int32_t index = record.ItemCustomTimelines().IndexOfDescription(name.Value());
    if (index < 0) {
        index = 0;
        TellUser(messages,
            QStringLiteral("Invalid XML: Invalid Name Node ") + name.Value()
                + QStringLiteral(" in kxf file at ") + MessageDateTime()
                + QStringLiteral(".  This will be put with the first type of custom data"));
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

TSpirometryCustomContainer::TSpirometryCustomContainer(const TSpirometryCustomReadOnly& v)
    : TSpirometryCustomContainer(v.DateTime(), v.CustomIndex(), v.Value())
{ }
