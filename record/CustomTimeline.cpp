#include "record/CustomTimeline.h"

#include "foundation/core/PlatformText.h"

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
    for (int i = qMax(firstIndex, 0); i < Count(); ++i)
        if (getCustomTimelineReadOnly(i).Description() == v)
            return i;
    return -1;
}

void TCustomTimelineList::DoSort()
{
    SortBy([](const TCustomTimelineReadOnly& a, const TCustomTimelineReadOnly& b) {
        return CompareText(a.Description(), b.Description());
    });
}
