/*
 * Compares, saves, loads and sorts the definitions of custom timelines. AddNodes writes the
 * elements that ReadFromXML reads back. When an end of a scale is refused on reading,
 * FallbackScale supplies a provisional scale and the definition's position is returned, so that
 * the caller can settle it with the recorded values. Those positions hold only while the list
 * keeps its order, so settle them before sorting or removing definitions.
 */
#include "record/CustomTimeline.h"

#include "foundation/core/NumberFormatting.h"
#include "foundation/core/PlatformText.h"
#include "foundation/core/TellUser.h"
#include "foundation/core/UserMessageProcessor.h"
#include "record/SingleValues.h"
#include "record/XmlDocument.h"

#include <algorithm>
#include <cmath>

bool TCustomTimelineReadOnly::EqualTo(const TCustomTimelineReadOnly& other) const
{
    return LowerCase(Description()) == LowerCase(other.Description()) && Min() == other.Min()
        && Max() == other.Max() && Colour() == other.Colour();
}

TCustomTimelineContainer::TCustomTimelineContainer(
    const QString& description, float min, float max, TColor colour)
{
    Fields().FDescription = description;
    Fields().FMin = min;
    Fields().FMax = max;
    Fields().FColour = colour;
}

int TCustomTimelineListReadOnly::IndexOfDescription(const QString& v, int firstIndex) const
{
    // A negative start is taken as 0, and a start past the end finds nothing.
    for (int i = qMax(firstIndex, 0); i < Count(); ++i)
        if (getCustomTimelineReadOnly(i).Description() == v)
            return i;
    return -1;
}

void TCustomTimelineListReadOnly::AddNodes(TXmlNode node) const
{
    if (Count() == 0)
        return;
    TXmlNode list = node.NodeNew("customtimelines");
    for (int i = 0; i < Count(); ++i) {
        const TCustomTimelineReadOnly& definition = getCustomTimelineReadOnly(i);
        TXmlNode item = list.NodeNew("customtimeline");
        item.WriteText("name", definition.Description());
        // Both ends are checked before either is written, with the element's path to identify the
        // number.
        CheckSavedNumber(definition.Min(), item.Path() + QStringLiteral("/min"));
        CheckSavedNumber(definition.Max(), item.Path() + QStringLiteral("/max"));
        item.WriteText("min", FloatToStr(definition.Min()));
        item.WriteText("max", FloatToStr(definition.Max()));
        item.WriteInteger("colour", definition.Colour());
    }
}

std::pair<float, float> FallbackScale(
    std::optional<float> min, std::optional<float> max, const std::vector<float>& values)
{
    // For an empty vector both iterators are the end, so the lines below test for emptiness before
    // dereferencing them.
    const auto [smallest, largest] = std::minmax_element(values.begin(), values.end());
    float lo = min ? *min : values.empty() ? 0.0f : *smallest;
    float hi = max ? *max : values.empty() ? 100.0f : *largest;
    // Written as a negation so that a NaN also counts as having no span.
    if (!(lo < hi)) {
        // A minimum of 120 with a refused maximum and a largest value of 90 gives 120 to 220.
        if (!max)
            hi = lo + 100;
        else if (!min)
            lo = hi - 100;
    }
    // Catches what the repair cannot: two given ends in the wrong order, or a number so large that
    // adding 100 is lost in float rounding.
    if (!(lo < hi) || !std::isfinite(lo) || !std::isfinite(hi))
        return {0.0f, 100.0f};
    return {lo, hi};
}

std::vector<TRefusedScale> TCustomTimelineList::ReadFromXML(
    TXmlNode node, bool merge, IProcessUserMessage* processor)
{
    std::vector<TRefusedScale> refused;
    for (const TXmlNode& child : node.Elements()) {
        if (!child.NameIs("customtimeline")) {
            TellUser(processor,
                QStringLiteral(
                    "Invalid XML: Only \"CustomTimeline\" nodes allowed under \"CustomTimelines\""));
            continue;
        }
        // Count grows with each definition added, so the default colour follows the position.
        const TColor defaultColour = DefaultWorkExposureColour(Count());
        const QString description = child.ReadText("name");
        const std::optional<float> min =
            ReadSingle(child.ReadFloat("min"), QStringLiteral("the minimum of ") + description, processor);
        const std::optional<float> max =
            ReadSingle(child.ReadFloat("max"), QStringLiteral("the maximum of ") + description, processor);
        const TColor colour = child.ReadInteger("colour", defaultColour);
        // Tested after the values are read, so a skipped duplicate can still report a bad number
        // or raise.
        if (merge && IndexOfDescription(description, 0) >= 0)
            continue;
        if (min && max) {
            Add(std::make_unique<TCustomTimelineContainer>(description, *min, *max, colour));
            continue;
        }
        // Must come before Add, while Count is still the position the new definition will take.
        refused.push_back({Count(), !min, !max});
        // No values are known yet: a minimum of 200 alone gives 200 to 300, and two refused ends
        // give 0 to 100.
        const auto [lo, hi] = FallbackScale(min, max, {});
        Add(std::make_unique<TCustomTimelineContainer>(description, lo, hi, colour));
    }
    return refused;
}

void TCustomTimelineList::DoSort()
{
    SortBy([](const TCustomTimelineReadOnly& a, const TCustomTimelineReadOnly& b) {
        return CompareText(a.Description(), b.Description());
    });
}
